// Loading the reading drill (its 90 keys and the first problem) until its
// first paint, against a bare window of 90 plain labels shown the same way.
//   bench_reading_load [rounds]

#include "bench/first_paint.h"
#include "bench/window_bench.h"
#include "core/shared_state.h"
#include "tests/support/test_environment.h"
#include "windows/common/navigator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QWidget *bare_window(QWidget **last)
{
    auto *window = new QWidget;
    window->resize(800, 600);
    for (int i = 0; i < 90; ++i) {
        auto *label = new QLabel(QStringLiteral("あ"), window);
        label->setGeometry(40 * (i % 18), 40 * (i / 18), 40, 40);
        *last = label;
    }
    window->show();
    return window;
}

QWidget *reading_drill(QWidget **last)
{
    QWidget *drill = navigator::show_reading_drill();
    *last = drill->findChild<QWidget *>(QStringLiteral("lbl1_89"));
    return drill;
}

void load_problems()
{
    auto &s = mkanji2::state();
    s.mondai_last = 9;
    for (int k = 0; k < 10; ++k) {
        s.mondai_bun[k] = QStringLiteral("えきまであるく");
        s.yomi_kanji[k] = QStringLiteral("駅");
        s.ichi[k] = 1;
        s.mojisu[k] = 2;
    }
    s.font_name = QStringLiteral("Klee One");
    s.oto_ari = true;
}

} // namespace

int main(int argc, char **argv)
{
    WindowBench app(argc, argv);
    const int rounds = WindowBench::rounds(argc, argv);

    TestEnvironment env;
    load_problems();
    const double cold = time_to_first_paint(reading_drill);
    for (int i = 0; i < 3; ++i) {
        time_to_first_paint(bare_window);
        time_to_first_paint(reading_drill);
    }
    std::vector<double> floor, drill;
    for (int i = 0; i < rounds; ++i) {
        floor.push_back(time_to_first_paint(bare_window));
        drill.push_back(time_to_first_paint(reading_drill));
    }
    const double floor_ms = median(floor);
    const double drill_ms = median(drill);
    std::printf("reading drill, load to first paint (%d rounds)\n", rounds);
    std::printf("  first load (fonts cold): %8.2f ms\n", cold);
    std::printf("  floor, 90 plain labels:  %8.2f ms median\n", floor_ms);
    std::printf("  frmkanjiy1, 90 keys:     %8.2f ms median\n", drill_ms);
    std::printf("  ratio drill / floor:     %8.2f\n", drill_ms / floor_ms);
    return 0;
}
