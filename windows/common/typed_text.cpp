#include "windows/common/typed_text.h"

#include "core/cp932.h"

#include <QToolTip>
#include <QWidget>
#include <algorithm>

QString with_wide_quotes(QString typed) { return typed.replace(u'"', QChar(0xFF02)); }

void tell_character_refused(QWidget *box)
{
    // A tip, not a box: typing goes on at once, and a child sees why nothing appeared.
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), character_refused, box);
}

TypedText::TypedText(QObject *parent, int limit) : QValidator(parent), limit_(limit) {}

QValidator::State TypedText::validate(QString &input, int &pos) const
{
    input = with_wide_quotes(input);
    const qsizetype cut = std::min<qsizetype>(input.size() - limit_, pos);
    if (cut > 0) {
        input.remove(pos - cut, cut);
        pos -= static_cast<int>(cut);
    }
    if (!cp932::can_store(input)) {
        if (auto *box = qobject_cast<QWidget *>(parent()))
            tell_character_refused(box);
        return Invalid;
    }
    return input.size() <= limit_ ? Acceptable : Invalid;
}
