#include "core/name_import.h"

#include "core/cp932.h"
#include "core/csv.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace name_import {

namespace {

QString trimmed(const QString &name)
{
    static const QRegularExpression ends(QStringLiteral("^[\\s\\x{3000}]+|[\\s\\x{3000}]+$"));
    return QString(name).remove(ends);
}

std::optional<QString> decoded(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return cp932::decode(bytes);
}

} // namespace

QStringList names_from_text(const QString &text)
{
    QStringList names;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
        const QString name = trimmed(line);
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

std::optional<QStringList> names_from_file(const QByteArray &bytes, bool csv)
{
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    const auto text = decoded(body);
    if (!text)
        return std::nullopt;
    if (!csv)
        return names_from_text(*text);
    QStringList names;
    for (const QStringList &row : csv::rows(text->toUtf8()))
        if (const QString name = trimmed(row.value(0)); !name.isEmpty())
            names << name;
    return names;
}

} // namespace name_import
