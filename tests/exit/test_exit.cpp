// The real program, started on a private X server with sounds on, ends within
// two seconds of its last window being closed the way a window manager closes
// it (WM_DELETE_WINDOW: the close box or Alt+F4), trial after trial.

#include "tests/exit/xvfb_display.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// X keysyms.
constexpr std::uint32_t key_tab = 0xff09;
constexpr std::uint32_t key_return = 0xff0d;
constexpr std::uint32_t key_down = 0xff54;

const QString title_caption = QStringLiteral("ふでまる。３年 Ver 1.31");
const QString drill_caption = QStringLiteral("ことばのたび　３ねん");
const QString score_caption = QStringLiteral("ふでまる　３年　得点");

// Slow under the sanitizers, and on a busy machine.
constexpr int window_wait_ms = 30000;
// Longer than the reading drill's pause after a marking.
constexpr int after_marking_ms = 1200;
constexpr int ending_ms = 2000;

enum class Route {
    drill_close_box, // two answers marked, then the drill's close box
    title_close_box, // a whole drill, ちがうもんだいをする, then the title's close box
};

} // namespace

Q_DECLARE_METATYPE(Route)

class TestExit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void closing_the_last_window_ends_the_process_data();
    void closing_the_last_window_ends_the_process();

private:
    // One run of the program; empty when it ended in time, else what went wrong.
    QString run_once(Route route);
    std::uint32_t wait_for_window(const QProcess &program, const QString &caption);
    void mark_answers(std::uint32_t drill, int count);

    XvfbDisplay display_;
    QTemporaryDir root_;
    QString program_;
    QProcessEnvironment environment_;
};

void TestExit::initTestCase()
{
    QString error;
    QVERIFY2(display_.start(&error), qPrintable(error));
    QVERIFY(root_.isValid());

    // A copy of the built program folder, so that the runs touch nothing of the build's.
    const QDir built(qEnvironmentVariable("FUDEMARU_PROGRAM_FOLDER"));
    QVERIFY2(QFileInfo::exists(built.filePath(QStringLiteral("fudemaru"))), qPrintable(built.path()));
    const QDir folder(root_.filePath(QStringLiteral("program")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    for (const QFileInfo &file : built.entryInfoList(QDir::Files)) {
        const QString copy = folder.filePath(file.fileName());
        QVERIFY2(QFile::copy(file.filePath(), copy), qPrintable(file.fileName()));
        QFile::setPermissions(copy, file.permissions());
    }
    program_ = folder.filePath(QStringLiteral("fudemaru"));

    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert(QStringLiteral("DISPLAY"), display_.name());
    environment_.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment_.remove(QStringLiteral("WAYLAND_DISPLAY"));
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = root_.filePath(QString::fromLatin1(name));
        QVERIFY(QDir().mkpath(path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment_.insert(QString::fromLatin1(name), path);
    }
}

std::uint32_t TestExit::wait_for_window(const QProcess &program, const QString &caption)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < window_wait_ms && program.state() == QProcess::Running) {
        if (const std::uint32_t window = display_.find_window(program.processId(), caption))
            return window;
        QTest::qWait(50);
    }
    return 0;
}

void TestExit::mark_answers(std::uint32_t drill, int count)
{
    // The answer box has the focus; Enter marks what it holds (here nothing: ×).
    for (int i = 0; i < count; ++i) {
        display_.press_key(drill, key_return);
        QTest::qWait(after_marking_ms);
    }
}

QString TestExit::run_once(Route route)
{
    QProcess program;
    program.setProcessEnvironment(environment_);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(program_, {});
    if (!program.waitForStarted())
        return QStringLiteral("did not start");
    const auto fail = [&program](const QString &what) {
        program.kill();
        program.waitForFinished();
        return what + QStringLiteral("; its output: ") + QString::fromLocal8Bit(program.readAll());
    };

    // The title screen: よみかた has the focus and is chosen; Tab leaves the mode
    // buttons for the list, Down picks the first set, Enter starts the drill.
    const std::uint32_t title = wait_for_window(program, title_caption);
    if (!title)
        return fail(QStringLiteral("no title screen"));
    display_.focus(title);
    QTest::qWait(200);
    for (const std::uint32_t key : {key_tab, key_down, key_return})
        display_.press_key(title, key);
    const std::uint32_t drill = wait_for_window(program, drill_caption);
    if (!drill)
        return fail(QStringLiteral("no reading drill"));
    display_.focus(drill);
    QTest::qWait(200);

    std::uint32_t last = drill;
    if (route == Route::drill_close_box) {
        mark_answers(drill, 2);
    } else {
        mark_answers(drill, 10);
        const std::uint32_t score = wait_for_window(program, score_caption);
        if (!score)
            return fail(QStringLiteral("no score screen"));
        display_.focus(score);
        QTest::qWait(200);
        // もういちどする has the focus; the next button is ちがうもんだいをする.
        display_.press_key(score, key_tab);
        display_.press_key(score, key_return);
        last = wait_for_window(program, title_caption);
        if (!last)
            return fail(QStringLiteral("no title screen after the score screen"));
        QTest::qWait(200);
    }

    display_.request_close(last);
    QElapsedTimer ending;
    ending.start();
    if (!program.waitForFinished(ending_ms))
        return fail(QStringLiteral("still running %1 ms after its last window closed").arg(ending.elapsed()));
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
        return QStringLiteral("ended with status %1, code %2; its output: %3")
            .arg(program.exitStatus())
            .arg(program.exitCode())
            .arg(QString::fromLocal8Bit(program.readAll()));
    return {};
}

void TestExit::closing_the_last_window_ends_the_process_data()
{
    // Twenty trials of the drill's close box in four rows of five, so that CTest
    // can run the rows side by side (each on an X server of its own).
    QTest::addColumn<Route>("route");
    QTest::addColumn<int>("trials");
    for (int row = 1; row <= 4; ++row)
        QTest::addRow("drill close box %d", row) << Route::drill_close_box << 5;
    QTest::newRow("title close box") << Route::title_close_box << 2;
}

void TestExit::closing_the_last_window_ends_the_process()
{
    QFETCH(Route, route);
    QFETCH(int, trials);
    QStringList faults;
    for (int trial = 1; trial <= trials; ++trial) {
        const QString fault = run_once(route);
        if (!fault.isEmpty())
            faults << QStringLiteral("trial %1: %2").arg(trial).arg(fault);
    }
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 of %2 trials:\n").arg(faults.size()).arg(trials) + faults.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestExit)
#include "test_exit.moc"
