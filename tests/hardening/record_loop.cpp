// A second copy of the program recording drills into one results file, as
// fast as it can, through the program's own code.
//   record_loop recorder PATH COUNT TAG   the results recorder (100 records at most)
//   record_loop update PATH COUNT TAG     the locked change under it, without that limit
// Record n of the run carries TAG and n in its learned content. Prints one
// line per drill: "recorded", "full" or "failed".

#include "core/drill_result.h"
#include "core/results_file.h"
#include "core/results_recorder.h"

#include <QCoreApplication>
#include <QDateTime>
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
            const auto recording = results_recorder::record(drill, path, tag, QDateTime::currentDateTime());
            said = recording.outcome == results_recorder::Outcome::recorded     ? "recorded"
                   : recording.outcome == results_recorder::Outcome::table_full ? "full"
                                                                                : "failed";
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
