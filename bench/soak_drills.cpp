// A school term in one run: drills, reading and writing in turn, through the
// real windows from the title screen with the results table on, two for
// everyone and then two for a learner chosen in the learner window, each one
// recorded through the score screen's results window and mostly looked at
// there, a table erased there whenever it holds 90 records. Resident
// memory is sampled every 50 drills; after every drill the title screen must
// be the only window left. The floor: as many bare windows, shown and deleted.
//   soak_drills [drills]

#include "app/register_windows.h"
#include "core/results_file.h"
#include "core/shared_state.h"
#include "tests/reading/drill_fixture.h"
#include "tests/results/results_tests.h"
#include "tests/support/strokes.h"
#include "tests/support/test_environment.h"
#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/reading/frmkanjiy1.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmsiyousya.h"
#include "windows/results/frmtokuten.h"
#include "windows/title/frmhyosi.h"
#include "windows/writing/drawing_canvas.h"
#include "windows/writing/frmtegaki.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <malloc.h>
#include <map>

namespace {

const QString learner = QStringLiteral("はなこ");
// A teacher erases a table long before it is full.
constexpr int erase_at = 90;
constexpr int sample_every = 50;

struct Memory {
    long resident_kb; // VmRSS
    long heap_kb;     // in use on the heap, which a leak adds to even where RSS hides it
};

Memory sample()
{
    Memory memory{-1, static_cast<long>(mallinfo2().uordblks / 1024)};
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                memory.resident_kb = line.mid(6).trimmed().split(' ').first().toLong();
    return memory;
}

// From the first sample to the last.
Memory growth(const std::map<int, Memory> &samples)
{
    if (samples.size() < 2)
        return {0, 0};
    const Memory first = samples.begin()->second;
    const Memory last = samples.rbegin()->second;
    return {last.resident_kb - first.resident_kb, last.heap_kb - first.heap_kb};
}

// The windows of their own (not menus or other popups of a window), by class.
std::map<QString, int> open_windows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::map<QString, int> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (!widget->parentWidget())
            ++windows[QString::fromLatin1(widget->metaObject()->className())];
    return windows;
}

QString describe(const std::map<QString, int> &windows)
{
    QStringList parts;
    for (const auto &[name, count] : windows)
        parts << QStringLiteral("%1 x%2").arg(name).arg(count);
    return parts.join(QStringLiteral(", "));
}

int count(const std::map<QString, int> &windows)
{
    int total = 0;
    for (const auto &entry : windows)
        total += entry.second;
    return total;
}

template <class Window> Window *window_named(const char *name)
{
    return qobject_cast<Window *>(find_window(QString::fromLatin1(name)));
}

} // namespace

class SoakDrills : public QObject {
    Q_OBJECT

public:
    explicit SoakDrills(int drills) : drills_(drills) {}

private slots:
    void initTestCase() { register_all_windows(); }
    void drills();
    void floor();
    void cleanupTestCase();

private:
    void choose_who(bool for_learner);
    void run_writing_drill(int right);
    void look_at_results(int drill);

    TestEnvironment *env_ = nullptr;
    int drills_;
    std::map<int, Memory> drill_memory_;
    std::map<int, Memory> floor_memory_;
    QStringList leaks_;
    int erasures_ = 0;
    // Records on file per results file, and the drills found recorded exactly once.
    std::map<QString, qsizetype> on_file_;
    int recorded_once_ = 0;
};

void SoakDrills::choose_who(bool for_learner)
{
    while_modal<frmsiyousya>(QStringLiteral("frmsiyousya"), [for_learner](frmsiyousya *learners) {
        if (!for_learner) {
            learners->Option1->click();
        } else if (learners->List1->count() == 0) {
            learners->Option3->click();
            type_text(learners->Text1, learner);
        }
        // With a learner on the list the window opens with her chosen.
        learners->Command2->click();
    });
    window_named<frmhyosi>("frmhyosi")->cmdsiyosya->click();
    QCOMPARE(mkanji2::state().kojin_gakusyu, for_learner);
}

void SoakDrills::run_writing_drill(int right)
{
    auto *drill = window_named<frmtegaki>("frmtegaki");
    QVERIFY(drill);
    const QRect area = drill->pickotae->rect();
    const QPoint a = area.topLeft() + QPoint(area.width() / 8, area.height() / 8);
    const QPoint b = area.center();
    const QPoint c = area.bottomRight() - QPoint(area.width() / 8, area.height() / 8);
    for (int k = 0; k < 10; ++k) {
        mouse_stroke(drill->pickotae, {a, b, {b.x(), c.y()}});
        mouse_stroke(drill->pickotae, {{a.x(), c.y()}, c});
        drill->cmdtasikame->click();
        (k < right ? drill->cmdmaru : drill->cmdbatu)->click();
        if (k < 9)
            drill->cmdtugi->click();
    }
    env_->platform.expect_box(QStringLiteral("今までの答えを見ますか"), QStringLiteral("おわりです"),
                              MessageButtons::yes_no, MessageAnswer::yes);
    drill->cmdtugi->click();
    QApplication::processEvents();
    drill->cmdtugi->click();
    settle();
}

void SoakDrills::look_at_results(int drill)
{
    auto *score = window_named<frmtokuten>("frmtokuten");
    QVERIFY(score && score->cmdkekka->isVisible());
    // Recorded as the score shows, once: one record more than before the drill.
    const auto &s = mkanji2::state();
    const QString file = env_->file(results_file::name_for(s.kojin_gakusyu, s.gakusyusya_mei));
    const qsizetype before = on_file_[file];
    QCOMPARE(results_file::read(file).records.size(), before + 1);
    QVERIFY(!score->lblkiroku->isVisible());
    // Every third drill the pupil goes on without looking.
    bool erased = false;
    if (drill % 3 != 0) {
        while_modal<frmkekka>(QStringLiteral("frmkekka"), [this, drill, &erased](frmkekka *results) {
            if (results->kiroku_su >= erase_at) {
                env_->platform.expect_box(QStringLiteral("成績を消していいですか。"),
                                          QStringLiteral("えんぴつひろば"), MessageButtons::yes_no,
                                          MessageAnswer::yes);
                results->cmdkesu->click();
                erased = true;
                return;
            }
            if (!mkanji2::state().kojin_gakusyu) {
                results->txtnamae->clear();
                type_text(results->txtnamae, QStringLiteral("ゆうき"));
            }
            results->op1[static_cast<size_t>(drill % 6)]->click();
            results->cmdok->click();
        });
        score->cmdkekka->click();
    }
    const auto table = results_file::read(file);
    QVERIFY(!table.keep_old);
    if (erased) {
        ++erasures_;
        QCOMPARE(int(table.records.size()), 0);
    } else {
        // Looking at it and pressing OK adds nothing.
        QCOMPARE(table.records.size(), before + 1);
        QCOMPARE(table.records.last()[4], QString::number(score->result.points()) + QStringLiteral("点"));
    }
    on_file_[file] = table.records.size();
    ++recorded_once_;
    click(score->Command2);
    settle();
}

void SoakDrills::drills()
{
    TestEnvironment env;
    env_ = &env;
    env.install_shipped_files();
    write_sample_set(env);
    mkanji2::state().hozon_basyo = QStringLiteral("app_path");
    navigator::show_title();
    env.platform.expect_box(
        QStringLiteral("成績表を使用すると、学習した人ごとに成績が記録されます。\r成績表を使用しますか。"),
        QStringLiteral("成績表について"), MessageButtons::yes_no, MessageAnswer::yes);
    window_named<frmhyosi>("frmhyosi")->mnuonsiyou->trigger();

    for (int drill = 1; drill <= drills_; ++drill) {
        const bool writing = drill % 2 == 0;
        const bool for_learner = (drill - 1) / 2 % 2 == 1;
        const int right = drill % 11;
        choose_who(for_learner);
        auto *title = window_named<frmhyosi>("frmhyosi");
        QVERIFY(title);
        (writing ? title->opkaki : title->opyomi)->click();
        title->File1->setCurrentRow(0);
        click(title->cmdok);
        settle();
        if (writing) {
            run_writing_drill(right);
        } else {
            auto *reading = window_named<frmkanjiy1>("frmkanjiy1");
            QVERIFY(reading);
            answer_problems(reading, right);
        }
        QCOMPARE(int(window_named<frmtokuten>("frmtokuten")->result.seikai_su), right);
        look_at_results(drill);
        env.platform.verify_all_boxes_shown();
        if (QTest::currentTestFailed()) {
            std::printf("stopped at drill %d\n", drill);
            break;
        }
        // What the scripted platform records is the tool's, not the program's.
        env.platform.boxes.clear();
        env.platform.sounds.clear();

        const auto windows = open_windows();
        if (count(windows) != 1 || !windows.contains(QStringLiteral("frmhyosi"))) {
            leaks_ << QStringLiteral("after drill %1: %2").arg(drill).arg(describe(windows));
            // Go on from a clean title screen, so that one leak is told once.
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (!widget->parentWidget() && widget->objectName() != QStringLiteral("frmhyosi"))
                    widget->deleteLater();
        }
        if (drill % sample_every == 0)
            drill_memory_[drill] = sample();
    }
    env_ = nullptr;
}

void SoakDrills::floor()
{
    // Bare windows holding as many controls as a drill, shown and deleted.
    for (int round = 1; round <= drills_; ++round) {
        for (int window = 0; window < 4; ++window) {
            auto *bare = new QWidget;
            bare->resize(800, 600);
            for (int i = 0; i < 90; ++i)
                (new QLabel(QStringLiteral("あ"), bare))->setGeometry(40 * (i % 18), 40 * (i / 18), 40, 40);
            bare->show();
            settle();
            delete bare;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (round % sample_every == 0)
            floor_memory_[round] = sample();
    }
}

void SoakDrills::cleanupTestCase()
{
    std::printf("\nmemory every %d drills (kB): resident (VmRSS) and heap in use\n", sample_every);
    std::printf("  %6s %10s %10s   %10s %10s\n", "drill", "resident", "heap", "floor res.", "floor heap");
    for (const auto &[drill, memory] : drill_memory_) {
        const Memory floor = floor_memory_.contains(drill) ? floor_memory_[drill] : Memory{-1, -1};
        std::printf("  %6d %10ld %10ld   %10ld %10ld\n", drill, memory.resident_kb, memory.heap_kb,
                    floor.resident_kb, floor.heap_kb);
    }
    if (drill_memory_.size() >= 2) {
        const Memory drills = growth(drill_memory_);
        const Memory floor = growth(floor_memory_);
        std::printf("growth from drill %d to drill %d: resident %ld kB, heap %ld kB (goal: under 2048 kB)\n",
                    drill_memory_.begin()->first, drill_memory_.rbegin()->first, drills.resident_kb,
                    drills.heap_kb);
        std::printf("floor over as many rounds: resident %ld kB, heap %ld kB\n", floor.resident_kb, floor.heap_kb);
    }
    std::printf("drills recorded exactly once: %d of %d\n", recorded_once_, drills_);
    std::printf("tables erased from the results window: %d\n", erasures_);
    std::printf("windows left after a drill: %s\n",
                leaks_.isEmpty() ? "none" : qPrintable(leaks_.join(QStringLiteral("; "))));
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    set_up_application(app);
    init_test_application();
    const int drills = argc > 1 ? std::max(sample_every, std::atoi(argv[1])) : 500;
    SoakDrills soak(drills);
    // The drill count is ours; QTest is told only to keep quiet.
    char silent[] = "-silent";
    char *test_argv[] = {argv[0], silent};
    return QTest::qExec(&soak, 2, test_argv);
}

#include "soak_drills.moc"
