// The title screen of a learner with 2,000 logged problems (200 drills of the
// library's sets over 100 days, about one answer in five wrong): the review
// schedule, the weak kanji and the set list's marks are worked out before its
// list first paints. As a pupil meets it: before each showing a drill is
// recorded through the program's recorder, as when the pupil comes back from
// one. Against the floor of the same title for a learner with no drills yet
// (nothing to schedule or mark), and the title with no learner chosen (none
// of it done), each also shown after a drill recorded. Medians and ratios,
// and the first showing apart (the log read whole).
//   bench_title_practice [rounds]      (FUDEMARU_PROGRAM_FOLDER = build/bin)

#include "bench/first_paint.h"
#include "bench/window_bench.h"
#include "core/learner_practice.h"
#include "core/problem_set_file.h"
#include "core/program_folder.h"
#include "core/learner_records.h"
#include "core/shared_state.h"
#include "tests/support/practice_fixture.h"
#include "tests/support/scramble.h"
#include "tests/support/test_environment.h"
#include "windows/common/navigator.h"
#include "windows/title/frmhyosi.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString learner = QStringLiteral("はなこ");
const QString newcomer = QStringLiteral("たろう");

QList<PracticeDrill> two_hundred_drills(const QStringList &sets, QDate today)
{
    QList<PracticeDrill> drills;
    for (int d = 0; d < 200; ++d) {
        PracticeDrill drill{sets[(d / 2) % sets.size()], d % 3 == 2, today.addDays(-100 + d / 2), {}};
        for (int k = 1; k <= 10; ++k)
            if (scramble(static_cast<unsigned>(d * 16 + k)) % 5 == 0)
                drill.missed << k;
        drills << drill;
    }
    return drills;
}

// One drill of a set, recorded and logged as the score screen does it.
void record_drill(const QString &folder, const QString &set_name, int round, const QDateTime &now)
{
    ProblemSet set;
    read_problem_set(QDir(folder).filePath(set_name + QStringLiteral(".ka3")), set, AnswerTarget::kotae);
    DrillResult drill{DrillMode::reading, QStringLiteral("よむ,") + set_name};
    for (qint16 k = 0; k < 10; ++k) {
        const bool right = scramble(static_cast<unsigned>(round * 31 + k)) % 5 != 0;
        drill.seikai_su = static_cast<qint16>(drill.seikai_su + (right ? 1 : 0));
        drill.problems << ProblemResult{k, right ? Marked::right : Marked::wrong, right, false, false, set.kotae[k],
                                        set.mondai_bun[k].mid(set.ichi[k] - 1, set.mojisu[k]), QString()};
    }
    LearnerRecords::in_use().record(drill, now);
}

QWidget *title(const QString &name, QWidget **last)
{
    auto &s = mkanji2::state();
    s.kojin_gakusyu = !name.isEmpty();
    s.gakusyusya_mei = name;
    auto *window = qobject_cast<frmhyosi *>(navigator::show_title());
    *last = window->File1->viewport();
    return window;
}

} // namespace

int main(int argc, char **argv)
{
    WindowBench app(argc, argv);
    const int rounds = WindowBench::rounds(argc, argv);

    TestEnvironment env;
    env.copy_built_program_folder();
    const QStringList sets = program_folder_sets(env.program_folder());
    // Room in the table for the drills recorded while measuring.
    write_practice(env.program_folder(), learner, two_hundred_drills(sets, env.platform.clock.date()), 10);
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    s.seiseki_siyou = true;

    const auto nobody_title = [](QWidget **last) { return title(QString(), last); };
    const auto newcomer_title = [](QWidget **last) { return title(newcomer, last); };
    const auto learner_title = [](QWidget **last) { return title(learner, last); };
    int drills = 0;
    // A drill of the learner recorded, as just before the pupil comes back to the title.
    const auto after_a_drill = [&] {
        s.kojin_gakusyu = true;
        s.gakusyusya_mei = learner;
        record_drill(env.program_folder(), sets[drills % sets.size()], drills, env.platform.clock);
        ++drills;
    };
    // The caches of the floors warm; then the learner's first showing, its log read whole.
    for (int i = 0; i < 3; ++i) {
        time_to_first_paint(nobody_title);
        time_to_first_paint(newcomer_title);
    }
    const double first_ms = time_to_first_paint(learner_title);
    // What the learner's title shows, so that the figures are of the real thing.
    {
        QWidget *last = nullptr;
        auto *shown = qobject_cast<frmhyosi *>(title(learner, &last));
        std::printf("learner's title: \"%s\", weak kanji %s\n", qPrintable(shown->cmdfukusyu->text()),
                    shown->cmdnigate->isVisibleTo(shown) ? "shown" : "hidden");
        delete shown;
    }
    for (int i = 0; i < 2; ++i) {
        after_a_drill();
        time_to_first_paint(learner_title);
    }
    std::vector<double> nobody, fresh, practice, reading;
    for (int i = 0; i < rounds; ++i) {
        after_a_drill();
        nobody.push_back(time_to_first_paint(nobody_title));
        after_a_drill();
        fresh.push_back(time_to_first_paint(newcomer_title));
        after_a_drill();
        practice.push_back(time_to_first_paint(learner_title));
        // The reading alone: the files, the schedule and the picks, without the window.
        after_a_drill();
        QElapsedTimer clock;
        clock.start();
        learner_practice::read(LearnerRecords::in_use().results_path(), DrillMode::reading, env.platform.clock.date(),
                               {program_folder::path()});
        reading.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    const double nobody_ms = median(nobody);
    const double fresh_ms = median(fresh);
    const double practice_ms = median(practice);
    std::printf("title screen, load to the list's first paint, each after a drill recorded (%d rounds)\n", rounds);
    std::printf("  floor, a learner with no drills yet:        %8.2f ms median\n", fresh_ms);
    std::printf("  floor, no learner chosen:                   %8.2f ms median\n", nobody_ms);
    std::printf("  learner with 2,000 logged problems:         %8.2f ms median\n", practice_ms);
    std::printf("  of which the files, schedule and picks:     %8.2f ms median\n", median(reading));
    std::printf("  ratio to the learner with no drills:        %8.2f (goal 1.2)\n", practice_ms / fresh_ms);
    std::printf("  ratio to no learner:                        %8.2f\n", practice_ms / nobody_ms);
    std::printf("  learner's first showing (log read whole):   %8.2f ms, %.2f x the first floor\n", first_ms,
                first_ms / fresh_ms);
    return 0;
}
