#include "core/csv.h"

#include <QStringDecoder>

namespace csv {

namespace {

bool starts_formula(QStringView text)
{
    static const QString formula_starts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && formula_starts.contains(text.front());
}

// A field that begins as a formula would, or as an apostrophe before one (so
// that reading back takes off exactly the apostrophe writing put on).
bool needs_apostrophe(const QString &field)
{
    return starts_formula(field) || (field.startsWith(u'\'') && starts_formula(QStringView(field).mid(1)));
}

} // namespace

QString line(const QStringList &fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString &plain : fields) {
        const QString field = needs_apostrophe(plain) ? u'\'' + plain : plain;
        const bool quote = field.contains(u',') || field.contains(u'"') || field.contains(u'\r')
                           || field.contains(u'\n');
        out << (quote ? u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"' : field);
    }
    return out.join(u',') + QStringLiteral("\r\n");
}

std::optional<QString> Field::value() const
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString out = utf8(text);
    if (utf8.hasError())
        return std::nullopt;
    if (quoted)
        out.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    if (out.startsWith(u'\'') && needs_apostrophe(out.mid(1)))
        out.remove(0, 1);
    return out;
}

bool for_each_row(QByteArrayView text, const std::function<void(const Fields &)> &row)
{
    const qsizetype n = text.size();
    bool unclosed = false;
    const auto line_end = [](char c) { return c == '\r' || c == '\n'; };
    Fields fields;
    qsizetype i = 0;
    while (i < n) {
        if (line_end(text[i])) {
            ++i;
            continue;
        }
        fields.clear();
        for (;;) {
            if (i < n && text[i] == '"') {
                const qsizetype start = ++i;
                qsizetype close = text.indexOf('"', i);
                while (close >= 0 && close + 1 < n && text[close + 1] == '"')
                    close = text.indexOf('"', close + 2);
                // An unclosed quote runs to the end of the text.
                unclosed = close < 0;
                const qsizetype end = close < 0 ? n : close;
                fields.append({text.sliced(start, end - start), true});
                i = close < 0 ? n : close + 1;
                // Anything between the closing quote and the separator is not part of a field.
                while (i < n && text[i] != ',' && !line_end(text[i]))
                    ++i;
            } else {
                const qsizetype start = i;
                while (i < n && text[i] != ',' && !line_end(text[i]))
                    ++i;
                fields.append({text.sliced(start, i - start), false});
            }
            if (i < n && text[i] == ',') {
                ++i;
                continue;
            }
            break;
        }
        row(fields);
    }
    return unclosed;
}

QList<QStringList> rows(QByteArrayView text)
{
    QList<QStringList> result;
    for_each_row(text, [&result](const Fields &fields) {
        QStringList values;
        values.reserve(fields.size());
        for (const Field &field : fields)
            values << field.value().value_or(QString());
        result << values;
    });
    return result;
}

} // namespace csv
