// The record reader over any text with every kind of target: each read either
// fails or moves on, and what was read comes back unchanged through the writer.

#include "core/cp932.h"
#include "core/record_file.h"
#include "tests/fuzz/fuzz_target.h"

#include <QList>
#include <utility>

namespace {

enum class Kind { text, integer, boolean, untyped };

// Files arrive as CP932; bytes that are not go in one character each, so that
// every quote, comma and line end still reaches the reader.
QString as_text(const QByteArray &input)
{
    if (const auto text = cp932::decode(input))
        return *text;
    return QString::fromLatin1(input);
}

bool read_one(RecordReader &reader, Kind kind, RecordValue &out)
{
    switch (kind) {
    case Kind::integer: {
        qint16 number = 0;
        const bool ok = reader.read_integer(number);
        out = number;
        return ok;
    }
    case Kind::boolean: {
        bool flag = false;
        const bool ok = reader.read_boolean(flag);
        out = flag;
        return ok;
    }
    case Kind::text:
    case Kind::untyped: {
        QString text;
        const bool ok = kind == Kind::text ? reader.read_text(text) : reader.read_untyped(text);
        out = text;
        return ok;
    }
    }
    return false;
}

using Read = std::pair<Kind, RecordValue>;

// Reads the kinds in turn, after the last starting again from `again`, until a read fails.
QList<Read> read_all(const QString &text, const QList<Kind> &kinds, qsizetype again)
{
    RecordReader reader(text);
    QList<Read> values;
    for (qsizetype i = 0;; i = i + 1 < kinds.size() ? i + 1 : again) {
        RecordValue value;
        if (!read_one(reader, kinds[i], value))
            break;
        values.append({kinds[i], value});
        // Every value read takes at least one character, so this ends.
        fuzz_require(values.size() <= text.size(), "each read moves on");
        if (values.size() > text.size())
            break;
    }
    return values;
}

bool holds_quote(const RecordValue &value)
{
    const auto *text = std::get_if<QString>(&value);
    return text && text->contains(u'"');
}

void check(const QString &text, const QList<Kind> &kinds, qsizetype again = 0)
{
    if (kinds.isEmpty())
        return;
    const QList<Read> values = read_all(text, kinds, again);
    // The quoted form has no escape for a double quote.
    for (const Read &read : values)
        if (holds_quote(read.second))
            return;
    QList<RecordValue> record;
    QList<Kind> read_kinds;
    for (const Read &read : values) {
        record.append(read.second);
        read_kinds.append(read.first);
    }
    RecordWriter writer;
    writer.quoted(record);
    RecordReader reader(writer.text());
    for (const Read &read : values) {
        RecordValue again_value;
        fuzz_require(read_one(reader, read.first, again_value), "a written record reads back");
        fuzz_require(again_value == read.second, "a written value reads back unchanged");
    }
}

void run(const QByteArray &input)
{
    const QString text = as_text(input);
    check(text, {Kind::text});
    check(text, {Kind::integer});
    check(text, {Kind::boolean});
    check(text, {Kind::untyped});
    check(text, {Kind::text, Kind::text, Kind::boolean, Kind::boolean});                   // yomisettei.dat
    check(text, {Kind::integer, Kind::text, Kind::text, Kind::integer, Kind::integer}, 1); // a problem set
    // And an order of kinds that the input itself chooses.
    QList<Kind> chosen;
    for (const char byte : input)
        chosen.append(static_cast<Kind>(static_cast<unsigned char>(byte) % 4));
    check(text, chosen);
}

const FuzzRegistration registration{"record_reader", run};

} // namespace
