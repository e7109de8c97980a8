// A second copy of the program recording drills into one results file, as
// fast as it can, through the program's own code.
//   record_loop recorder PATH COUNT TAG   the learner's records (the oldest archived past 100)
//   record_loop update PATH COUNT TAG     the locked change under it, without that limit
//   record_loop log PATH COUNT TAG        a line of the results file's log, with no other lock
// Record n of the run carries TAG and n in its learned content. Prints one
// line per drill: "recorded" or "failed".

#include "core/drill_result.h"
#include "core/results_file.h"
#include "core/learner_records.h"
#include "core/problem_log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 5)
        return 2;
    const QByteArray mode = argv[1];
    const QString path = QString::fromLocal8Bit(argv[2]);
    const long long count = QByteArray(argv[3]).toLongLong();
    const QString tag = QString::fromLocal8Bit(argv[4]);
    constexpr int unlimited = 32767;
    for (long long n = 0; n < count; ++n) {
        const QString content = QStringLiteral("よむ,%1-%2").arg(tag).arg(n);
        const char *said = "failed";
        if (mode == "recorder") {
            const DrillResult drill{DrillMode::reading, content, 7, {}};
            const QFileInfo file(path);
            const LearnerRecords records = file.fileName() == QStringLiteral("kanji23.dat")
                                               ? LearnerRecords::everyone(file.path())
                                               : LearnerRecords::of_learner(file.path(), file.completeBaseName().mid(2));
            if (records.record(drill, QDateTime::currentDateTime()).saved())
                said = "recorded";
        } else if (mode == "log") {
            const problem_log::Line line{QStringLiteral("2026-04-08 09:30"), content, 1, QStringLiteral("川"),
                                         QStringLiteral("かわ"), false, false};
            if (problem_log::append(problem_log::path_for(path), {line}))
                said = "recorded";
        } else {
            const results_file::Record record{tag, QStringLiteral("26/04/08"), QStringLiteral("３年"), content,
                                              QStringLiteral("70点")};
            const LockedChange outcome = results_file::update(
                path,
                [&](QList<results_file::Record> &records) {
                    records << record;
                    return true;
                },
                unlimited);
            if (outcome == LockedChange::written)
                said = "recorded";
        }
        std::puts(said);
        std::fflush(stdout);
    }
}
