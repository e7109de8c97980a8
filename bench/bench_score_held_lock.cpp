// From a writing drill's end to its score screen painted, on a full everyone
// table (each drill moves the oldest record to the archive), with the results
// file's lock free and with it held by another holder (a thread of its own
// holding the FileLock, as another copy of the program would). The free case
// is the floor; the two take turns within each round, so that a busy machine
// slows them alike. Medians, quartiles and the ratio; the goal is the screen
// within 300 ms with the lock held. Every drill must be in afterwards.
//   bench_score_held_lock [rounds]

#include "bench/first_paint.h"
#include "bench/window_bench.h"
#include "core/file_lock.h"
#include "core/learner_records.h"
#include "core/pending_record.h"
#include "core/shared_state.h"
#include "tests/support/test_environment.h"
#include "windows/common/navigator.h"
#include "windows/results/frmtokuten.h"

#include <QLabel>
#include <QSemaphore>
#include <QThread>
#include <memory>

namespace {

DrillResult a_writing_drill()
{
    DrillResult drill{DrillMode::writing, QStringLiteral("かく,川"), 6, {}};
    for (qint16 k = 0; k < 10; ++k)
        drill.problems << ProblemResult{k, k < 6 ? Marked::right : Marked::wrong, k < 6, false, false,
                                        QStringLiteral("川"), QStringLiteral("かわ"), QString()};
    drill.ink = QImage(600, 300, QImage::Format_RGB32);
    drill.ink.fill(Qt::darkGreen);
    return drill;
}

// Another holder of the results file's lock, until let go.
class Holder {
public:
    explicit Holder(const QString &path)
        : thread_(QThread::create([this, path] {
              const FileLock lock(path);
              taken_.release();
              release_.acquire();
          }))
    {
        thread_->start();
        taken_.acquire();
    }
    ~Holder()
    {
        release_.release();
        thread_->wait();
    }

private:
    QSemaphore taken_;
    QSemaphore release_;
    std::unique_ptr<QThread> thread_;
};

QString last_line;

double score_screen(const DrillResult &drill)
{
    return time_to_first_paint([&drill](QWidget **last) {
        auto *score = qobject_cast<frmtokuten *>(navigator::show_score(drill));
        *last = score->Label2;
        last_line = score->lblkiroku->isHidden() ? QString() : score->lblkiroku->text();
        return score;
    });
}

double quartile(std::vector<double> values, int q)
{
    std::ranges::sort(values);
    return values[(values.size() - 1) * static_cast<size_t>(q) / 4];
}

void print(const char *what, const std::vector<double> &ms)
{
    std::printf("  %-28s median %7.2f ms  (quartiles %.2f .. %.2f, min %.2f, max %.2f)\n", what, median(ms),
                quartile(ms, 1), quartile(ms, 3), quartile(ms, 0), quartile(ms, 4));
}

} // namespace

int main(int argc, char **argv)
{
    WindowBench app(argc, argv);
    const int rounds = WindowBench::rounds(argc, argv, 21);

    TestEnvironment env;
    env.install_shipped_files();
    mkanji2::state().seiseki_siyou = true;
    const LearnerRecords records = LearnerRecords::everyone(env.program_folder());
    const DrillResult drill = a_writing_drill();
    for (int r = 0; r < 100; ++r)
        records.record(drill, QDateTime::currentDateTime());

    const auto held_round = [&] {
        double ms = 0;
        {
            const Holder holder(records.results_path());
            ms = score_screen(drill);
        }
        // The drill goes in once the lock is free.
        PendingRecord::finish_all();
        QCoreApplication::processEvents();
        return ms;
    };
    bool told = true;
    for (int i = 0; i < 2; ++i) {
        score_screen(drill);
        held_round();
    }
    std::vector<double> free, held, ratios;
    for (int i = 0; i < rounds; ++i) {
        free.push_back(score_screen(drill));
        held.push_back(held_round());
        told = told && last_line == QStringLiteral("きろくしています…");
        ratios.push_back(held.back() / free.back());
    }
    const History history = records.read();
    const qsizetype expected = 100 + 2 * (rounds + 2);
    std::printf("score screen from the drill's end to first paint, full table (%d rounds)\n", rounds);
    print("floor, lock free:", free);
    print("lock held by another:", held);
    std::printf("  ratio held / free: %.2f (median of per-round ratios %.2f)\n", median(held) / median(free),
                median(ratios));
    std::printf("  goal: held within 300 ms: %s\n", median(held) <= 300 ? "met" : "NOT met");
    std::printf("  held screens saying きろくしています…: %s\n", told ? "all" : "NOT all");
    std::printf("  drills kept: %lld of %lld (table %lld, archive %lld)\n",
                static_cast<long long>(history.table.size() + history.archive.size()),
                static_cast<long long>(expected), static_cast<long long>(history.table.size()),
                static_cast<long long>(history.archive.size()));
    return history.table.size() + history.archive.size() == expected ? 0 : 1;
}
