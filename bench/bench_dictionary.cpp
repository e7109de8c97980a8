// Loading kanjidic and edict for the editor's mark proposal, against the floor
// of reading the same two files' bytes; and one proposal against one search of
// the question for a fixed kana. Medians and ratios are printed.
//
//   bench_dictionary [runs]

#include "core/dictionary.h"
#include "core/mark_proposal.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const QString folder = QStringLiteral("/usr/share/edict");

double median_ms(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

qsizetype read_bytes(const QString &name)
{
    QFile file(folder + u'/' + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll().size() : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    qsizetype sink = 0;

    const double floor_load = median_ms(runs, [&] { sink += read_bytes("kanjidic") + read_bytes("edict"); });
    const double load = median_ms(runs, [&] { sink += Dictionary(folder).has_words(); });
    std::printf("load: reading the files %.1f ms, loading the dictionary %.1f ms (%.1fx)\n", floor_load, load,
                load / floor_load);

    const Dictionary dictionary(folder);
    const QString question = QStringLiteral("おにがしまへむかう");
    const double floor_search = median_ms(runs, [&] {
        for (int i = 0; i < 1000; ++i)
            sink += question.indexOf(QStringLiteral("むか"));
    });
    const double propose = median_ms(runs, [&] {
        for (int i = 0; i < 1000; ++i)
            sink += propose_mark(question, QStringLiteral("向"), dictionary).has_value();
    });
    std::printf("proposal: one search %.2f us, one proposal %.2f us (%.1fx)\n", floor_search, propose,
                propose / floor_search);
    return sink == 0;
}
