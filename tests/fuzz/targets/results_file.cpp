// The results-file reader over any file: never more records than a file may
// hold, and what was read whole is written and read back the same.

#include "core/results_file.h"
#include "tests/fuzz/fuzz_file.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

bool holds_quote(const QList<results_file::Record> &records)
{
    for (const auto &record : records)
        for (const QString &field : record)
            if (field.contains(u'"'))
                return true;
    return false;
}

void run(const QByteArray &input)
{
    const results_file::Table table = results_file::read(fuzz_file(QStringLiteral("kanji23.dat"), input));
    fuzz_require(table.records.size() <= results_file::most_records, "at most 100 records");
    if (table.keep_old || holds_quote(table.records))
        return; // the quoted form cannot hold a double quote
    const QString again = fuzz_file(QStringLiteral("again.dat"), {});
    bool keep_old = false;
    fuzz_require(results_file::write(again, table.records, keep_old), "a table read whole is written");
    const results_file::Table back = results_file::read(again);
    fuzz_require(!back.keep_old && back.records == table.records, "a written table reads back the same");
}

const FuzzRegistration registration{"results_file", run};

} // namespace
