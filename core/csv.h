#pragma once
// Comma-separated values as spreadsheet programs write them: a field holding
// a comma, a double quote or a line end goes in double quotes, its quotes
// doubled. Lines end in CR LF. A field a spreadsheet would run as a formula
// (beginning with = + - @, a tab or a CR) is written after an apostrophe, and
// read back without it.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <functional>
#include <optional>

namespace csv {

// One line, line end included.
QString line(const QStringList &fields);

// A field as it stands in the UTF-8 text, without its outer quotes.
struct Field {
    QByteArrayView text;
    bool quoted = false;
    // The field's value: doubled quotes made single again; nothing when
    // its bytes are not UTF-8.
    std::optional<QString> value() const;
    // Whether the field holds exactly that UTF-8 text, without making a string.
    bool is(QByteArrayView utf8) const { return !quoted && text == utf8; }
};
using Fields = QVarLengthArray<Field, 16>;

// Every line's fields in turn, looked at in place in UTF-8 text (the
// separators are ASCII, so no character is split); a quoted field may run
// over line ends. An empty line gives no row. True when the text ends inside
// a quote that was never closed (it then runs to the end).
bool for_each_row(QByteArrayView utf8, const std::function<void(const Fields &)> &row);

// Every line's values; a field that is not UTF-8 comes out empty.
QList<QStringList> rows(QByteArrayView utf8);

} // namespace csv
