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
    std::vector<double> floor, overview, ratios;
    for (int i = 0; i < rounds; ++i) {
        floor.push_back(time_to_first_paint(results_window));
        overview.push_back(time_to_first_paint(class_overview));
        ratios.push_back(overview.back() / floor.back());
    }
    const Quartiles f = quartiles(floor), o = quartiles(overview), r = quartiles(ratios);
    std::printf("class overview, open to first paint (%d rounds): median [quartiles]\n", rounds);
    std::printf("  floor, frmkekka with 100 records:  %8.2f ms [%.2f .. %.2f]\n", f.median, f.low, f.high);
    std::printf("  frmkurasu, 30 x %d drills:         %8.2f ms [%.2f .. %.2f]\n", drills, o.median, o.low, o.high);
    std::printf("  ratio of the medians:               %8.2f (goal 1.5)\n", o.median / f.median);
    std::printf("  ratio round by round:               %8.2f [%.2f .. %.2f]\n", r.median, r.low, r.high);
    return 0;
}
