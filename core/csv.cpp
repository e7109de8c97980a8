#include "core/csv.h"

namespace csv {

QString line(const QStringList &fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString &field : fields) {
        const bool quote = field.contains(u',') || field.contains(u'"') || field.contains(u'\r')
                           || field.contains(u'\n');
        out << (quote ? u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"' : field);
    }
    return out.join(u',') + QStringLiteral("\r\n");
}

QList<QStringList> rows(const QString &text)
{
    QList<QStringList> result;
    QStringList row;
    QString field;
    bool quoted = false;
    bool row_started = false;
    const auto end_row = [&] {
        if (row_started) {
            row << field;
            result << row;
        }
        row.clear();
        field.clear();
        row_started = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else
                quoted = false;
            continue;
        }
        if (c == u'"') {
            quoted = true;
            row_started = true;
        } else if (c == u',') {
            row << field;
            field.clear();
            row_started = true;
        } else if (c == u'\r' || c == u'\n') {
            end_row();
        } else {
            field += c;
            row_started = true;
        }
    }
    end_row();
    return result;
}

} // namespace csv
