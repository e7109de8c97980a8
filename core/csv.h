#pragma once
// Comma-separated values as spreadsheet programs write them: a field holding
// a comma, a double quote or a line end goes in double quotes, its quotes
// doubled. Lines end in CR LF.

#include <QList>
#include <QString>
#include <QStringList>

namespace csv {

// One line, line end included.
QString line(const QStringList &fields);

// Every line's fields; a quoted field may run over line ends. An empty line
// gives no row.
QList<QStringList> rows(const QString &text);

} // namespace csv
