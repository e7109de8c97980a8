#include "windows/common/typed_text.h"

#include "core/cp932.h"

#include <algorithm>

QString with_wide_quotes(QString typed) { return typed.replace(u'"', QChar(0xFF02)); }

TypedText::TypedText(QObject *parent, int limit) : QValidator(parent), limit_(limit) {}

QValidator::State TypedText::validate(QString &input, int &pos) const
{
    input = with_wide_quotes(input);
    const qsizetype cut = std::min<qsizetype>(input.size() - limit_, pos);
    if (cut > 0) {
        input.remove(pos - cut, cut);
        pos -= static_cast<int>(cut);
    }
    return input.size() <= limit_ && cp932::can_store(input) ? Acceptable : Invalid;
}
