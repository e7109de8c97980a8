// Opening the class overview on 30 learners with 500 drills each (results
// files and per-problem logs, 15,000 drills and 150,000 logged problems in
// all, and the everyone table) until its table has painted, against the floor
// of one learner's results window with its 100 records and log opened the
// same way. The results files keep the newest 100 records each, the
// archives the older ones.
//   bench_class_overview [rounds]

#include "bench/first_paint.h"
#include "bench/window_bench.h"
#include "core/shared_state.h"
#include "tests/support/class_fixture.h"
#include "tests/support/test_environment.h"
#include "windows/common/navigator.h"
#include "windows/results/frmkekka.h"

#include <QApplication>
#include <QTableWidget>

namespace {

QWidget *results_window(QWidget **last)
{
    auto &s = mkanji2::state();
    s.kojin_gakusyu = true;
    s.gakusyusya_mei = QStringLiteral("あおい");
    auto *window = new frmkekka;
    window->show();
    *last = window->Grid1->viewport();
    return window;
}

QWidget *class_overview(QWidget **last)
{
    QWidget *window = navigator::show(WindowKind::class_overview);
    *last = window->findChild<QWidget *>(QStringLiteral("grdkurasu"))->findChild<QWidget *>(
        QStringLiteral("qt_scrollarea_viewport"));
    return window;
}

} // namespace

int main(int argc, char **argv)
{
    WindowBench app(argc, argv);
    const int rounds = WindowBench::rounds(argc, argv);
    constexpr int drills = 500;

    TestEnvironment env;
    make_class_fixture(env.program_folder(), 30, drills, 100);
    for (int i = 0; i < 3; ++i) {
        time_to_first_paint(results_window);
        time_to_first_paint(class_overview);
    }
    std::vector<double> floor, overview;
    for (int i = 0; i < rounds; ++i) {
        floor.push_back(time_to_first_paint(results_window));
        overview.push_back(time_to_first_paint(class_overview));
    }
    const double floor_ms = median(floor);
    const double overview_ms = median(overview);
    std::printf("class overview, open to first paint (%d rounds)\n", rounds);
    std::printf("  floor, frmkekka with 100 records: %8.2f ms median\n", floor_ms);
    std::printf("  frmkurasu, 30 x %d drills:        %8.2f ms median\n", drills, overview_ms);
    std::printf("  ratio overview / results window:  %8.2f (goal 1.5)\n", overview_ms / floor_ms);
    return 0;
}
