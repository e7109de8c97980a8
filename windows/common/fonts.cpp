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

QFont fitted_font(QFont font, const QStringList &texts, int width)
{
    QStringList lines;
    for (const QString &text : texts)
        lines += text.split(u'\n');
    // A line's width at a smaller size is its width at the first size in
    // proportion, give or take the rounding of each advance to whole pixels:
    // a line well inside the width at that reckoning surely fits and is not
    // measured again. Each size measured costs a load of every glyph it
    // shows, which for a long list of Japanese names is most of the fitting.
    const double first_size = font.pointSizeF();
    QList<int> first_widths;
    // Advances do not shrink quite in proportion (hinting): step down until it fits.
    for (int tries = 0; tries < 20 && width > 0; ++tries) {
        const QFontMetrics metrics(font);
        const double ratio = font.pointSizeF() / first_size;
        int needed = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (tries > 0 && first_widths[i] * ratio * 1.05 + lines[i].size() < width)
                continue;
            const int line_width = metrics.horizontalAdvance(lines[i]);
            if (tries == 0)
                first_widths << line_width;
            needed = std::max(needed, line_width);
        }
        if (needed <= width || font.pointSizeF() <= 1)
            break;
        font.setPointSizeF(std::max(1.0, font.pointSizeF() * width / needed));
    }
    return font;
}

void fit_caption(QLabel *label)
{
    const int width = label->contentsRect().width() - 2 * label->margin();
    const QFont fitted = fitted_font(label->font(), {label->text()}, width);
    if (fitted != label->font())
        label->setFont(fitted);
}
