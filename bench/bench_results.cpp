// Recording a drill on a full table and loading the results window on that
// record, as the score screen does (read 100 records, append one, keep the
// file, show the 101 rows), against a floor: a bare
// table widget of the same size filled with the same texts, with no file.
// Both are built hidden, in one process (offscreen platform), many times; the
// medians and their ratio are printed.
//
//   bench_results [runs]

#include "core/cp932.h"
#include "core/platform.h"
#include "core/program_folder.h"
#include "core/learner_records.h"
#include "windows/common/application_setup.h"
#include "windows/common/qt_platform.h"
#include "windows/results/frmkekka.h"

#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

QString record_text(int r)
{
    return QStringLiteral("\"はなこ\"\r\n\"26/04/%1\"\r\n\"３年\"\r\n\"よむ,はるのうた\"\r\n\"%2点\"\r\n")
        .arg(1 + r % 28, 2, 10, QChar(u'0'))
        .arg(10 * (r % 11));
}

template <typename Build> double median_ms(int runs, Build build)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        build();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    set_up_application(app);
    install_platform(std::make_unique<QtPlatform>());
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 51;

    QTemporaryDir folder;
    program_folder::use(folder.path());
    QString text = QStringLiteral("100\r\n");
    for (int r = 0; r < 100; ++r)
        text += record_text(r);
    QFile file(folder.filePath(QStringLiteral("kanji23.dat")));
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(cp932::encode(text).value());
    file.close();
    const DrillResult drill{DrillMode::reading, QStringLiteral("よむ,はるのうた"), 7, {}};

    const double floor = median_ms(runs, [] {
        auto *grid = new QTableWidget(103, 5);
        for (int r = 0; r < 101; ++r) {
            grid->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1) + QStringLiteral("回目")));
            for (int c = 0; c < 5; ++c)
                grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("よむ,はるのうた")));
        }
        grid->deleteLater();
    });
    const double window = median_ms(runs, [&drill] {
        const LearnerRecords records = LearnerRecords::in_use();
        const Recording recording = records.record(drill, platform().now());
        auto *results = new frmkekka(records, &recording);
        results->deleteLater();
    });
    std::printf("runs %d (medians)\n", runs);
    std::printf("record and load with a full table: bare grid %.2f ms, frmkekka %.2f ms; frmkekka/grid %.2f\n",
                floor, window, window / floor);
    return 0;
}
