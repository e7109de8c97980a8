// The writing check: loading the stroke templates against reading the table's
// bytes, and one check of a recorded attempt (against the answer and every
// kanji within a stroke of it) against painting the same strokes into a
// QImage with QPainter alone, over the generated fixtures and the by-eye
// corpus. Medians, the 99th percentile and ratios, by the number of strokes;
// the goal is a median of 5 ms and a 99th percentile of 15 ms up to 18 strokes.
//
//   bench_check [runs]

#include "core/stroke_templates.h"
#include "core/writing_check.h"
#include "tests/check/attempt_file.h"
#include "tests/check/by_eye.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace {

double ms_of(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double at(std::vector<double> times, double share)
{
    std::sort(times.begin(), times.end());
    return times[std::min(times.size() - 1, size_t(share * times.size()))];
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const QString table = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/") +
                          StrokeTemplates::file_name();
    qsizetype sink = 0;

    std::vector<double> read, load;
    for (int i = 0; i < runs; ++i) {
        read.push_back(ms_of([&] {
            QFile file(table);
            sink += file.open(QIODevice::ReadOnly) ? file.readAll().size() : 0;
        }));
        load.push_back(ms_of([&] { sink += StrokeTemplates::load(table).has_value(); }));
    }
    std::printf("load: reading the table %.2f ms, loading the templates %.2f ms (%.1fx)\n", at(read, 0.5),
                at(load, 0.5), at(load, 0.5) / at(read, 0.5));

    const auto templates = StrokeTemplates::load(table);
    if (!templates) {
        std::fprintf(stderr, "no stroke table at %s\n", qPrintable(table));
        return 1;
    }
    const WritingCheck check(*templates, QFont(QStringLiteral("Klee One")));
    QList<RecordedAttempt> attempts;
    const QDir fixtures(QStringLiteral(FIXTURES));
    for (const QString &name : fixtures.entryList({QStringLiteral("*.txt")}))
        attempts += read_attempts(fixtures.filePath(name));
    for (const char *file : {"tuning.txt", "held_out.txt"})
        attempts += by_eye_attempts(read_by_eye(QStringLiteral(BY_EYE "/") + QLatin1String(file)));

    // Each attempt checked once per run, the painting floor beside it.
    std::vector<double> checks, paints;
    std::map<int, std::vector<double>> by_strokes;
    long most_work = 0;
    for (int run = 0; run < std::max(1, runs / 5); ++run) {
        for (const RecordedAttempt &a : attempts) {
            paints.push_back(ms_of([&] {
                QImage image(500, 380, QImage::Format_RGB32);
                image.fill(Qt::darkGreen);
                QPainter painter(&image);
                painter.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                for (const auto &stroke : a.strokes)
                    for (qsizetype i = 1; i < stroke.size(); ++i)
                        painter.drawLine(stroke[i - 1], stroke[i]);
            }));
            checks.push_back(ms_of([&] {
                const WritingCheckResult result = check.check(a.answer, a.strokes);
                sink += int(result.finding());
                most_work = std::max(most_work, result.work);
            }));
            by_strokes[std::min(int(a.strokes.size()), 19)].push_back(checks.back());
        }
    }
    for (const auto &[count, times] : by_strokes) {
        std::printf("  %2d%s strokes: %5zu checks, median %.2f ms, 99th percentile %.2f ms\n", count,
                    count == 19 ? "+" : " ", times.size(), at(times, 0.5), at(times, 0.99));
    }
    std::printf("most work in one check: %ld pairings (bound %ld)\n", most_work, WritingCheck::most_work);
    std::printf("check of %lld attempts: painting the strokes %.2f ms, one check median %.2f ms, 99th "
                "percentile %.2f ms (%.1fx the painting)\n",
                qlonglong(attempts.size()), at(paints, 0.5), at(checks, 0.5), at(checks, 0.99),
                at(checks, 0.5) / at(paints, 0.5));
    return sink == 0;
}
