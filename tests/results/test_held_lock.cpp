// The score screen while another copy of the program holds the results
// file's lock: it is up at once saying the drill is being recorded, the drill
// goes in once the lock is free, closing the program meanwhile keeps it, and
// a drill that could not go in is saved later with all that belongs to it.

#include "app/register_windows.h"
#include "core/learner_records.h"
#include "core/shared_state.h"
#include "core/text_file.h"
#include "tests/results/results_tests.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmtokuten.h"

#include <QLabel>
#include <QLockFile>
#include <QPushButton>
#include <QTest>
#include <QScopeGuard>
#include <QThread>
#include <QThreadPool>

namespace {

DrillResult a_writing_drill()
{
    DrillResult drill{DrillMode::writing, QStringLiteral("かく,川"), 6, {}};
    drill.problems = {ProblemResult{0, Marked::wrong, false, false, false, QStringLiteral("川"),
                                    QStringLiteral("かわ"), QString()}};
    drill.ink = QImage(100, 50, QImage::Format_RGB32);
    drill.ink.fill(Qt::darkGreen);
    return drill;
}

// Another copy of the program, holding the lock of the everyone table.
struct HeldLock {
    explicit HeldLock(const TestEnvironment &env) : lock(env.file(QStringLiteral("kanji23.dat.lock")))
    {
        lock.tryLock(0);
    }
    QLockFile lock;
};

const QByteArray empty_table = "0\r\n";

} // namespace

class TestHeldLock : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_all_windows(); }
    void the_drill_goes_in_when_the_lock_is_free();
    void the_results_window_shows_it_once_in();
    void the_screen_paints_while_it_waits();
    void closing_the_program_keeps_it();
    void a_drill_saved_later_has_its_log_and_ink();
};

void TestHeldLock::the_drill_goes_in_when_the_lock_is_free()
{
    TestEnvironment env;
    env.install_shipped_files();
    mkanji2::state().seiseki_siyou = true;
    HeldLock held(env);
    auto *score = qobject_cast<frmtokuten *>(navigator::show_score(a_writing_drill()));
    QVERIFY(score->isVisible());
    QCOMPARE(score->lblkiroku->text(), QStringLiteral("きろくしています…"));
    QVERIFY(!score->lblkiroku->isHidden());
    QVERIFY(!score->recorded());
    QCOMPARE(env.read_bytes("kanji23.dat"), empty_table);
    held.lock.unlock();
    QTRY_VERIFY(score->recorded() == RecordsChange::saved);
    QVERIFY(score->lblkiroku->isHidden());
    QCOMPARE(LearnerRecords::everyone(env.program_folder()).read().table.size(), 1);
    QCOMPARE(env.platform.boxes.size(), 0);
}

// Qt's painter hands its larger fills to the global thread pool, which the
// program keeps to one thread: a drill waiting for the lock must not stand in
// their way, or the screen would stay unpainted until the record gave up.
void TestHeldLock::the_screen_paints_while_it_waits()
{
    QThreadPool &painters = *QThreadPool::globalInstance();
    const auto as_before = qScopeGuard([&painters, was = painters.maxThreadCount()] { painters.setMaxThreadCount(was); });
    painters.setMaxThreadCount(1);
    TestEnvironment env;
    env.install_shipped_files();
    mkanji2::state().seiseki_siyou = true;
    HeldLock held(env);
    auto *score = qobject_cast<frmtokuten *>(navigator::show_score(a_writing_drill()));
    QVERIFY(!score->grab().isNull());
    QCoreApplication::processEvents();
    QVERIFY(!score->recorded());
    held.lock.unlock();
    QTRY_VERIFY(score->recorded() == RecordsChange::saved);
}

void TestHeldLock::the_results_window_shows_it_once_in()
{
    TestEnvironment env;
    env.install_shipped_files();
    mkanji2::state().seiseki_siyou = true;
    HeldLock held(env);
    auto *score = qobject_cast<frmtokuten *>(navigator::show_score(a_writing_drill()));
    bool shown = false;
    while_modal<frmkekka>(QStringLiteral("frmkekka"), [&](frmkekka *results) {
        QCOMPARE(results->kiroku_su, 0);
        held.lock.unlock();
        QTRY_COMPARE(results->kiroku_su, 1);
        QCOMPARE(results->cell(1, 5), QStringLiteral("60点"));
        shown = true;
    });
    score->cmdkekka->click();
    QVERIFY(shown);
}

void TestHeldLock::closing_the_program_keeps_it()
{
    TestEnvironment env;
    env.install_shipped_files();
    mkanji2::state().seiseki_siyou = true;
    HeldLock held(env);
    auto *score = qobject_cast<frmtokuten *>(navigator::show_score(a_writing_drill()));
    QVERIFY(!score->recorded());
    // The other copy lets go while this one is ending.
    QScopedPointer<QThread> other(QThread::create([&held] {
        QThread::msleep(500);
        held.lock.unlock();
    }));
    other->start();
    score->Command3->click();
    other->wait();
    QVERIFY(env.platform.ended);
    QCOMPARE(LearnerRecords::everyone(env.program_folder()).read().table.size(), 1);
    QCOMPARE(env.platform.boxes.size(), 0);
}

// Recording failed; the results window's OK saves the drill later: its log
// lines and ink go with it, and the score screen no longer says it failed.
void TestHeldLock::a_drill_saved_later_has_its_log_and_ink()
{
    TestEnvironment env;
    env.install_shipped_files();
    mkanji2::state().seiseki_siyou = true;
    text_file::set_write_fault([](const QString &path) { return path.endsWith(QStringLiteral("kanji23.dat")); });
    env.platform.expect_box(QStringLiteral("保存できませんでした。"), QStringLiteral("エラー"), MessageButtons::ok);
    auto *score = qobject_cast<frmtokuten *>(navigator::show_score(a_writing_drill()));
    text_file::set_write_fault({});
    env.platform.verify_all_boxes_shown();
    QVERIFY(score->recorded() == RecordsChange::failed);
    QCOMPARE(score->lblkiroku->text(), QStringLiteral("せいせきを きろくできませんでした。せんせいに いってね。"));
    while_modal<frmkekka>(QStringLiteral("frmkekka"), [](frmkekka *results) {
        QCOMPARE(results->kiroku_su, 1);
        results->cmdok->click();
    });
    score->cmdkekka->click();
    const LearnerRecords records = LearnerRecords::everyone(env.program_folder());
    const History history = records.read();
    QCOMPARE(history.table.size(), 1);
    QCOMPARE(problem_log::read(records.log_path())->size(), 1);
    QVERIFY(records.ink(history.table[0], 1).has_value());
    QVERIFY(score->lblkiroku->isHidden());
    QVERIFY(score->recorded() == RecordsChange::saved);
}

REGISTER_TEST(TestHeldLock)
#include "test_held_lock.moc"
