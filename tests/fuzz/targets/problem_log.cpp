// The per-problem log reader over any file: the misses counted on the bytes
// agree with the lines read whole, every log is added to (repaired first when
// it is not UTF-8, its copy holding it as it was) and reads back with the new
// line last, and every row of comma-separated values written again reads back
// the same.

#include "core/csv.h"
#include "core/problem_log.h"
#include "core/text_file.h"
#include "tests/fuzz/fuzz_file.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

void run(const QByteArray &input)
{
    for (const QStringList &row : csv::rows(input))
        if (row != QStringList{QString()})
            fuzz_require(csv::rows(csv::line(row).toUtf8()) == QList<QStringList>{row},
                         "a row written again reads back the same");

    const QString path = fuzz_file(QStringLiteral("k3fuzz.csv"), input);
    const auto lines = problem_log::read(path);
    const auto misses = problem_log::misses(path);
    fuzz_require(lines.has_value() && misses.has_value(), "every file is read and its misses counted");
    QHash<QString, int> counted;
    for (const problem_log::Line &line : *lines)
        if (!line.right && !line.kanji.isEmpty())
            ++counted[line.kanji];
    fuzz_require(counted == *misses, "the misses counted on the bytes are those of the lines");

    const problem_log::Line added{QStringLiteral("2026-04-08 09:30"), QStringLiteral("かく,\"川\""), 3,
                                  QStringLiteral("川"),
                                  QStringLiteral("かわ"),
                                  true,
                                  false,
                                  CheckSaid::unsure,
                                  true};
    fuzz_require(problem_log::append(path, {added}), "every log is added to");
    const auto back = problem_log::read(path);
    fuzz_require(back && back->size() == lines->size() + 1 && back->last() == added,
                 "the added line reads back last");
    // A log that had to be repaired is kept as it was beside it.
    const QStringList kept = problem_log::kept_aside(path);
    fuzz_require(input.isValidUtf8() ? kept.isEmpty() : !kept.isEmpty() && text_file::read_bytes(kept[0]) == input,
                 "a repaired log's copy holds it as it was");
    fuzz_require(problem_log::remove(path), "the log and its copies are removed");
}

const FuzzRegistration registration{"problem_log", run};

} // namespace
