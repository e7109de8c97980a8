#include "windows/common/fonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <algorithm>

void install_font_substitutions()
{
    QFont::insertSubstitutions(gothic, QStringList{QStringLiteral("BIZ UDGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitutions(p_gothic, QStringList{QStringLiteral("BIZ UDPGothic"), QStringLiteral("Noto Sans CJK JP")});
    QFont::insertSubstitutions(mincho, QStringList{QStringLiteral("BIZ UDMincho"), QStringLiteral("Noto Serif CJK JP")});
    QFont::insertSubstitutions(p_mincho, QStringList{QStringLiteral("BIZ UDPMincho"), QStringLiteral("Noto Serif CJK JP")});
    // Whatever face a pupil's settings name, Japanese text must still show.
    QFont::insertSubstitutions(QStringLiteral("Klee One"), QStringList{QStringLiteral("Noto Sans CJK JP")});
}

QFont make_font(const QString &face, double points, bool bold, bool italic)
{
    QFont font(face);
    font.setPointSizeF(points > 0 ? points : 1.0);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont enlarged_font(QFont font, double factor)
{
    font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

void fit_caption(QLabel *label)
{
    QFont font = label->font();
    const int needed = QFontMetrics(font).horizontalAdvance(label->text());
    if (needed > label->width()) {
        font.setPointSizeF(font.pointSizeF() * label->width() / needed);
        label->setFont(font);
    }
}
