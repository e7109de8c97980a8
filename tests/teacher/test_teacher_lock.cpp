// The teacher's PIN on the real windows: setting and taking it away from the
// title screen, every guarded command asking for it, the PIN file in the
// program folder (shared, moved from an older store, damaged, unwritable), and
// the PIN box of the Qt platform layer.

#include "app/register_windows.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/teacher_lock.h"
#include "core/text_file.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/common/qt_platform.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmsiyousya.h"
#include "windows/title/frmhyosi.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <functional>
#include <map>

namespace {

// Drives the real title, results and learner windows through a test platform that supplies queued
// PIN answers and clock time and records the boxes and font presets shown. A test creates a
// TestEnvironment, stores a PIN with teacher_lock::set or writes kagi.dat itself, queues the
// answers and expected boxes, and only then triggers a command, because the command asks for its
// answers as it runs. The outcome is read back from the recorded boxes, the stub list, the shared
// state, teacher_lock::check or the bytes of the PIN file. The last test leaves the recording
// platform aside and types into the dialog of QtPlatform.
const QString lock_title = QStringLiteral("せんせいのかぎ");
const QString ask_text = QStringLiteral("せんせいのかぎを入れてください。");
const QString wrong_text = QStringLiteral("かぎがちがいます。");
const QString locked_text = QStringLiteral("かぎを３回まちがえたので、\r１分間はつかえません。");
const QString pin = QStringLiteral("4711");

// The windows the title screen opens behind a guard, as stubs that say they came.
QList<WindowKind> opened;

// Stands in for a window kind by a factory that notes the kind in opened and returns a bare
// widget. The lambda holds kind by value because it runs long after this call has returned.
void register_stub(WindowKind kind)
{
    navigator::register_window(kind, [kind] {
        opened << kind;
        auto *stub = new QWidget;
        stub->setObjectName(QStringLiteral("stub"));
        // The zero timer closes the stub on the next turn of the event loop, after the caller has
        // received and shown it. With the stub as context object the timer lapses if the widget is
        // destroyed first.
        QTimer::singleShot(0, stub, &QWidget::close);
        return stub;
    });
}

// Shows the title window and returns it as its own type, so that tests can reach its buttons and
// menu actions.
frmhyosi *title_screen()
{
    // The flag is switched on before each use because the "results table off" command is judged by
    // its turning false. Left false by an earlier row, it would look as if the command had gone
    // ahead.
    mkanji2::state().seiseki_siyou = true;
    return qobject_cast<frmhyosi *>(navigator::show_title());
}

frmsiyousya *learners_window(TestEnvironment &env)
{
    // Written before the window is constructed, so that the learner file is there whenever the
    // window reads it.
    env.write_bytes(QStringLiteral("k3siyou.dat"), " 1 \r\n\x82\xcd\x82\xc8\x82\xb1\r\n");
    auto *window = new frmsiyousya;
    window->show();
    return window;
}

// A guarded command: how to give it, and whether it went ahead. A command that
// goes ahead shows its own first box, answered No so that nothing changes.
struct Guarded {
    std::function<void(TestEnvironment &)> give;
    std::function<bool(TestEnvironment &)> went_ahead;
};

// Builds the table once and returns the same map on each call. The data function takes the row
// names from its keys and the test looks the command up again by that name, so a key is also the
// name expect_the_command_box must recognise.
const std::map<QString, Guarded> &guarded()
{
    // A wrong PIN leaves a box of its own in boxes, so a non-empty list does not prove that a
    // command went ahead. The checks therefore look further: at the text or title of the last box,
    // the opened list, the font presets or the shared flag.
    static const std::map<QString, Guarded> commands{
        {QStringLiteral("editor"),
         {[](TestEnvironment &) { title_screen()->cmdmondai->click(); },
          [](TestEnvironment &) { return opened.contains(WindowKind::editor); }}},
        {QStringLiteral("editor from the menu"),
         {[](TestEnvironment &) { title_screen()->mnumondai->trigger(); },
          [](TestEnvironment &) { return opened.contains(WindowKind::editor); }}},
        {QStringLiteral("folder window"),
         {[](TestEnvironment &) { title_screen()->mnumondaihozon->trigger(); },
          [](TestEnvironment &env) { return !env.platform.boxes.isEmpty() && opened.contains(WindowKind::folder); }}},
        {QStringLiteral("font"),
         {[](TestEnvironment &) { title_screen()->mnufont->trigger(); },
          [](TestEnvironment &env) { return env.platform.font_presets.size() == 1; }}},
        {QStringLiteral("results table off"),
         {[](TestEnvironment &) { title_screen()->mnunosiyou->trigger(); },
          [](TestEnvironment &) { return !mkanji2::state().seiseki_siyou; }}},
        {QStringLiteral("erase results"),
         {[](TestEnvironment &) {
              auto *window = new frmkekka;
              window->show();
              window->cmdkesu->click();
          },
          [](TestEnvironment &env) {
              return !env.platform.boxes.isEmpty()
                     && env.platform.boxes.last().text == QStringLiteral("成績を消していいですか。");
          }}},
        {QStringLiteral("erase results from the menu"),
         {[](TestEnvironment &) {
              auto *window = new frmkekka;
              window->show();
              window->mnukesu->trigger();
          },
          [](TestEnvironment &env) {
              return !env.platform.boxes.isEmpty()
                     && env.platform.boxes.last().text == QStringLiteral("成績を消していいですか。");
          }}},
        {QStringLiteral("delete a learner"),
         {[](TestEnvironment &env) { learners_window(env)->cmddel->click(); },
          [](TestEnvironment &env) {
              return !env.platform.boxes.isEmpty() && env.platform.boxes.last().title == QStringLiteral("学習者の削除");
          }}},
        {QStringLiteral("delete all learners"),
         {[](TestEnvironment &env) { learners_window(env)->mnusubetekesu->trigger(); },
          [](TestEnvironment &env) {
              return !env.platform.boxes.isEmpty()
                     && env.platform.boxes.last().title == QStringLiteral("学習者をすべて削除");
          }}},
    };
    return commands;
}

// The box a command shows once it goes ahead, answered so that it changes nothing.
void expect_the_command_box(TestEnvironment &env, const QString &command)
{
    // The prefix covers both the button and the menu form of erasing results, which show the same
    // box. Commands without a branch here, such as the font and the editor, go ahead without a
    // message box, so nothing is queued for them.
    if (command.startsWith(QStringLiteral("erase results")))
        env.platform.expect_box(QStringLiteral("成績を消していいですか。"), QStringLiteral("えんぴつひろば"),
                                MessageButtons::yes_no, MessageAnswer::no);
    else if (command == QStringLiteral("delete a learner"))
        env.platform.expect_box(QStringLiteral("消していいですか。"), QStringLiteral("学習者の削除"),
                                MessageButtons::yes_no, MessageAnswer::no);
    else if (command == QStringLiteral("delete all learners"))
        env.platform.expect_box(QStringLiteral("消していいですか。"), QStringLiteral("学習者をすべて削除"),
                                MessageButtons::yes_no, MessageAnswer::no);
    else if (command == QStringLiteral("folder window"))
        env.platform.expect_box(QStringLiteral("ここで保存場所を変更すると、\r問題を選ぶ画面では、変更した\r"
                                               "フォルダの中の問題が、自動的に\r表示されるようになります。"),
                                QStringLiteral("保存場所の変更について"), MessageButtons::ok);
}

// kagi.dat as the program writes it, with these fields.
void write_lock_file(TestEnvironment &env, const QString &salt, const QString &hash, const QString &iterations)
{
    // The five quoted fields are salt, hash, iterations, wrong tries and the end of the lock. The
    // last two are written as 0, so a file made here starts with no wrong try counted and no lock
    // running.
    env.write_bytes(QStringLiteral("kagi.dat"),
                    QStringLiteral("\"%1\",\"%2\",\"%3\",\"0\",\"0\"\r\n").arg(salt, hash, iterations).toLatin1());
}

} // namespace

// Qt Test runs the private slots as tests, initTestCase once at the start, and init and cleanup
// around each data row. A slot ending in _data fills the table for the slot of the same name
// without that ending.
class TestTeacherLock : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        init_test_application();
        register_all_windows();
        // Registered after the real windows so that the stubs take the place of the editor and
        // folder windows. In the other order the real ones would replace them and opened would
        // stay empty.
        register_stub(WindowKind::editor);
        register_stub(WindowKind::folder);
    }
    // Cleared before each row, since opened is shared by the whole file and an entry from an
    // earlier row would pass for a command that went ahead.
    void init() { opened.clear(); }
    // A failing QVERIFY or QCOMPARE returns from the test at once and skips a reset at its end.
    // Removing the write fault here keeps it from reaching the next test.
    void cleanup() { text_file::set_write_fault({}); }

    void each_guarded_command_asks_data();
    void each_guarded_command_asks();
    void three_wrong_pins_lock_for_a_minute();
    void setting_and_taking_away_the_pin();
    void a_pin_hashed_by_standard_pbkdf2_passes_data();
    void a_pin_hashed_by_standard_pbkdf2_passes();
    void the_pin_guards_every_account_on_the_folder();
    void a_pin_in_the_settings_store_moves_to_the_folder_once();
    void a_damaged_pin_file_opens_nothing_data();
    void a_damaged_pin_file_opens_nothing();
    void a_count_that_cannot_be_kept_says_so();
    void a_pin_that_cannot_be_taken_away_says_so();
    void a_new_pin_that_is_refused_data();
    void a_new_pin_that_is_refused();
    void the_qt_pin_box_data();
    void the_qt_pin_box();
};

// Makes four rows for each of the nine commands, 36 in all. In the typed column "-" stands for no
// PIN being set, which keeps it apart from the empty string.
void TestTeacherLock::each_guarded_command_asks_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("typed"); // "" cancels
    QTest::addColumn<bool>("goes_ahead");
    for (const auto &[command, how] : guarded()) {
        QTest::addRow("%s: no PIN set", qPrintable(command)) << command << QStringLiteral("-") << true;
        QTest::addRow("%s: cancelled", qPrintable(command)) << command << QString() << false;
        // Differs from the stored 4711 in the last digit only, so a comparison that stopped early
        // would let it through.
        QTest::addRow("%s: wrong", qPrintable(command)) << command << QStringLiteral("4712") << false;
        QTest::addRow("%s: right", qPrintable(command)) << command << pin << true;
    }
}

// Sets up the PIN and the answer for one row, gives the command, and checks three things: the
// boxes shown, the number of PIN questions, and whether the command went ahead.
void TestTeacherLock::each_guarded_command_asks()
{
    QFETCH(QString, command);
    QFETCH(QString, typed);
    QFETCH(bool, goes_ahead);
    TestEnvironment env;
    const bool pin_set = typed != QStringLiteral("-");
    if (pin_set) {
        QVERIFY(teacher_lock::set(pin, 1000));
        // An empty optional is what the platform returns for a cancelled PIN box. A cancelled row
        // expects no message at all, neither the wrong-PIN box nor the command's own.
        env.platform.pin_answers.enqueue(typed.isEmpty() ? std::nullopt : std::optional<QString>(typed));
    }
    if (typed == QStringLiteral("4712"))
        env.platform.expect_box(wrong_text, lock_title, MessageButtons::ok);
    // The command's own box is expected only when it goes ahead. With 4712 typed the wrong-PIN box
    // is the only one queued.
    if (goes_ahead)
        expect_the_command_box(env, command);
    const Guarded &how = guarded().at(command);
    how.give(env);
    env.platform.verify_all_boxes_shown();
    QCOMPARE(env.platform.pin_boxes.size(), pin_set ? 1 : 0);
    // Rows without a PIN have no PIN box to look at. value(0) yields an empty entry if the list is
    // unexpectedly empty, so the comparison fails instead of reading past the end.
    if (pin_set)
        QCOMPARE(env.platform.pin_boxes.value(0).text, ask_text);
    QCOMPARE(how.went_ahead(env), goes_ahead);
}

void TestTeacherLock::three_wrong_pins_lock_for_a_minute()
{
    TestEnvironment env;
    QVERIFY(teacher_lock::set(pin, 1000));
    frmhyosi *title = title_screen();
    // The first two wrong tries get the plain message. The third, below, already gets the lock
    // message, so the count reaches its limit with that try and not with the one after it.
    for (const char *typed : {"1111", "2222"}) {
        env.platform.pin_answers.enqueue(QString::fromLatin1(typed));
        env.platform.expect_box(wrong_text, lock_title, MessageButtons::ok);
        title->mnufont->trigger();
    }
    env.platform.pin_answers.enqueue(QStringLiteral("3333"));
    env.platform.expect_box(locked_text, lock_title, MessageButtons::ok);
    title->mnufont->trigger();
    // Locked: not even asked, and the right PIN would not help.
    env.platform.clock = env.platform.clock.addSecs(59);
    // At 59 seconds the minute is not yet over. The command is now the editor instead of the font,
    // which shows that the lock holds for the PIN as a whole and not for the command that was
    // refused.
    env.platform.expect_box(locked_text, lock_title, MessageButtons::ok);
    title->cmdmondai->click();
    env.platform.verify_all_boxes_shown();
    // Three questions for four commands: the fourth met the lock message without a PIN box.
    QCOMPARE(env.platform.pin_boxes.size(), 3);
    QVERIFY(env.platform.font_presets.isEmpty());
    QVERIFY(opened.isEmpty());
    // A minute after the third wrong one, the right PIN passes.
    env.platform.clock = env.platform.clock.addSecs(1);
    // The clock now stands exactly 60 seconds after the third wrong try. The lock is over at that
    // moment and not one second later, so the right PIN is asked for and accepted.
    env.platform.pin_answers.enqueue(pin);
    title->mnufont->trigger();
    QCOMPARE(env.platform.font_presets.size(), 1);
}

// Follows the menu item through its whole cycle: setting with two equal entries, keeping on No,
// taking away on Yes, and finally a guarded command that no longer asks.
void TestTeacherLock::setting_and_taking_away_the_pin()
{
    TestEnvironment env;
    frmhyosi *title = title_screen();
    QCOMPARE(title->mnukagi->text(), QStringLiteral("せんせいのかぎ"));
    // Setting asks twice, so two equal answers are queued. They have eight digits, the longest a
    // PIN may be.
    env.platform.pin_answers << QStringLiteral("20260408") << QStringLiteral("20260408");
    env.platform.expect_box(QStringLiteral("せんせいのかぎをかけました。"), lock_title, MessageButtons::ok);
    title->mnukagi->trigger();
    env.platform.verify_all_boxes_shown();
    QCOMPARE(env.platform.pin_boxes.size(), 2);
    QCOMPARE(env.platform.pin_boxes[0].text, QStringLiteral("新しいかぎを、４けたから８けたの数字で入れてください。"));
    QCOMPARE(env.platform.pin_boxes[1].text, QStringLiteral("たしかめのため、もういちど入れてください。"));
    QVERIFY(teacher_lock::is_set());
    // Goes past the windows to teacher_lock itself, to show that the PIN stored is the one typed
    // and not merely that some PIN is set.
    QCOMPARE(teacher_lock::check(QStringLiteral("20260408"), env.platform.clock), teacher_lock::Check::passed);

    // With a PIN set the menu asks for it, then offers to take it away: No keeps it.
    env.platform.pin_answers << QStringLiteral("20260408");
    env.platform.expect_box(QStringLiteral("せんせいのかぎをはずしますか。"), lock_title, MessageButtons::yes_no,
                            MessageAnswer::no);
    title->mnukagi->trigger();
    QVERIFY(teacher_lock::is_set());
    env.platform.pin_answers << QStringLiteral("20260408");
    env.platform.expect_box(QStringLiteral("せんせいのかぎをはずしますか。"), lock_title, MessageButtons::yes_no,
                            MessageAnswer::yes);
    env.platform.expect_box(QStringLiteral("せんせいのかぎをはずしました。"), lock_title, MessageButtons::ok);
    title->mnukagi->trigger();
    env.platform.verify_all_boxes_shown();
    QVERIFY(!teacher_lock::is_set());
    // No PIN: the guarded commands ask nothing.
    title->mnufont->trigger();
    // Two boxes for setting, one for the attempt answered No and one for the attempt answered Yes
    // make four. The font command just before adds none.
    QCOMPARE(env.platform.pin_boxes.size(), 4);
}

// Hashes made elsewhere (Python's hashlib.pbkdf2_hmac, SHA-256, 32 bytes,
// salt 00 01 ... 0f): a PIN stored before keeps working; a stored hash that
// differs in any byte does not.
void TestTeacherLock::a_pin_hashed_by_standard_pbkdf2_passes_data()
{
    QTest::addColumn<QString>("stored_pin");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<bool>("passes");
    QTest::newRow("one iteration") << "1234" << 1 << "i/F57D1qcIBBiv5AzlKB8LqqXqCNwubIJuZH8P6K1uI=" << true;
    QTest::newRow("two iterations") << "1234" << 2 << "oNCs4eO5peWpZXM8MGUdRebd/Uv8TI0RC7CQ7Ngh0N4=" << true;
    QTest::newRow("eight digits, 1000 iterations")
        << "20260408" << 1000 << "TFaWsR+3CdpdrsdBk3BE7JcN2a2Vt7Sbi9teDYLHuUw=" << true;
    // Only the second character differs from the good hash in the first row. Length and alphabet
    // stay valid, so the file is not damaged and the answer must be wrong, not damaged.
    QTest::newRow("first byte of the hash changed")
        << "1234" << 1 << "ivF57D1qcIBBiv5AzlKB8LqqXqCNwubIJuZH8P6K1uI=" << false;
}

void TestTeacherLock::a_pin_hashed_by_standard_pbkdf2_passes()
{
    QFETCH(QString, stored_pin);
    QFETCH(int, iterations);
    QFETCH(QString, hash);
    QFETCH(bool, passes);
    TestEnvironment env;
    // Written straight to disk, so the test rests on the stored format and not on what
    // teacher_lock::set would produce.
    write_lock_file(env, QStringLiteral("AAECAwQFBgcICQoLDA0ODw=="), hash, QString::number(iterations));
    QCOMPARE(teacher_lock::check(stored_pin, env.platform.clock),
             passes ? teacher_lock::Check::passed : teacher_lock::Check::wrong);
    // One extra digit must fail even right after a pass. In the row that fails anyway this is the
    // second wrong try, still one short of the three that lock, so wrong is expected here too.
    QCOMPARE(teacher_lock::check(stored_pin + QStringLiteral("0"), env.platform.clock), teacher_lock::Check::wrong);
}

// The PIN lives in the program folder: another account (another settings
// store) on the same folder is asked for it too, and a PIN an older version
// kept in the store moves there once.
void TestTeacherLock::the_pin_guards_every_account_on_the_folder()
{
    TestEnvironment env;
    QVERIFY(teacher_lock::set(pin, 1000));
    QTemporaryDir other_account;
    // The path is global to the process and applies to QSettings objects made from now on. It
    // points at an empty directory, so a PIN found after this line can only have come from the
    // program folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, other_account.path());
    env.platform.pin_answers.enqueue(QStringLiteral("0000"));
    env.platform.expect_box(wrong_text, lock_title, MessageButtons::ok);
    auto *results = new frmkekka;
    results->show();
    results->cmdkesu->click();
    env.platform.verify_all_boxes_shown();
    QCOMPARE(env.platform.pin_boxes.size(), 1);
}

// Puts a PIN under the old keys of the settings store, lets the first teacher_lock call move it,
// and then checks the new file, the emptied store, the count carried over and that clearing is
// final.
void TestTeacherLock::a_pin_in_the_settings_store_moves_to_the_folder_once()
{
    TestEnvironment env;
    {
        // The block ends the life of the store before teacher_lock looks at it, and QSettings
        // writes out pending changes when it is destroyed.
        QSettings store = mkanji2::settings_store();
        // A neighbouring key that has nothing to do with the PIN. It is read again below to show
        // that the move removes the teacher group and nothing else.
        store.setValue(QStringLiteral("password/seiseki_siyou"), QStringLiteral("True"));
        store.setValue(QStringLiteral("teacher/pin_salt"), QStringLiteral("AAECAwQFBgcICQoLDA0ODw=="));
        store.setValue(QStringLiteral("teacher/pin_hash"), QStringLiteral("TFaWsR+3CdpdrsdBk3BE7JcN2a2Vt7Sbi9teDYLHuUw="));
        store.setValue(QStringLiteral("teacher/pin_iterations"), 1000);
        store.setValue(QStringLiteral("teacher/wrong_tries"), 1);
    }
    // This question is the first teacher_lock call of the test and is enough to set off the move;
    // the file is compared directly after it.
    QVERIFY(teacher_lock::is_set());
    // The four stored values arrive unchanged, including the one wrong try. The store held no lock
    // end, so the fifth field becomes 0.
    QCOMPARE(env.read_bytes(QStringLiteral("kagi.dat")),
             QByteArray("\"AAECAwQFBgcICQoLDA0ODw==\",\"TFaWsR+3CdpdrsdBk3BE7JcN2a2Vt7Sbi9teDYLHuUw=\","
                        "\"1000\",\"1\",\"0\"\r\n"));
    {
        const QSettings store = mkanji2::settings_store();
        QVERIFY(!store.childGroups().contains(QStringLiteral("teacher")));
        QCOMPARE(store.value(QStringLiteral("password/seiseki_siyou")).toString(), QStringLiteral("True"));
    }
    // The wrong try it brought counts: two more lock.
    QCOMPARE(teacher_lock::check(QStringLiteral("1111"), env.platform.clock), teacher_lock::Check::wrong);
    // The second wrong try here is the third in all: one brought from the store and two made now.
    QCOMPARE(teacher_lock::check(QStringLiteral("1111"), env.platform.clock), teacher_lock::Check::locked);
    QCOMPARE(teacher_lock::check(QStringLiteral("20260408"), env.platform.clock.addSecs(60)),
             teacher_lock::Check::passed);
    // Once: taken away in the folder, it does not come back from the store.
    QVERIFY(teacher_lock::clear());
    // If the old values were still in the store, this question would move them to the folder again
    // and answer true.
    QVERIFY(!teacher_lock::is_set());
    QVERIFY(!QFile::exists(env.file(QStringLiteral("kagi.dat"))));
}

// Each row spoils one thing in an otherwise good file, or leaves no usable record at all. The rows
// differ in the kind of damage but all expect the same answer.
void TestTeacherLock::a_damaged_pin_file_opens_nothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray salt = "\"AAECAwQFBgcICQoLDA0ODw==\",";
    // This hash belongs to PIN 1234 with the salt above and one iteration. Rows that keep all
    // three would let 1234 pass if their damage went unnoticed, so a damaged answer shows that it
    // was seen.
    const QByteArray hash = "\"i/F57D1qcIBBiv5AzlKB8LqqXqCNwubIJuZH8P6K1uI=\",";
    // The number still fits a 32-bit int, so it has to be refused for its size and not because
    // reading it fails. Hashing with that many rounds would hold up the window for a long time.
    QTest::newRow("a count of two thousand million") << salt + hash + "\"2000000000\",\"0\",\"0\"\r\n";
    QTest::newRow("a count past the bound") << salt + hash + "\"1000001\",\"0\",\"0\"\r\n";
    QTest::newRow("a count that is no number") << salt + hash + "\"many\",\"0\",\"0\"\r\n";
    QTest::newRow("a count of nothing") << salt + hash + "\"0\",\"0\",\"0\"\r\n";
    QTest::newRow("no salt") << "\"\"," + hash + "\"1\",\"0\",\"0\"\r\n";
    // The field is not empty, yet it decodes to no bytes, so testing the text for emptiness would
    // not catch it.
    QTest::newRow("a salt of padding only") << "\"==\"," + hash + "\"1\",\"0\",\"0\"\r\n";
    QTest::newRow("an empty hash") << salt + "\"\",\"1\",\"0\",\"0\"\r\n";
    // Valid base64, but eight characters give only 6 bytes where a SHA-256 hash has 32.
    QTest::newRow("a short hash") << salt + "\"i/F57D1q\",\"1\",\"0\",\"0\"\r\n";
    // As long as the good hash, with one character outside the base64 alphabet. Qt's default
    // decoding skips such characters silently, so they have to be looked for.
    QTest::newRow("a hash that is no base64") << salt + "\"i/F57D1qcIBBiv5AzlKB8LqqXqCNwubIJuZH8P6K1u*=\",\"1\",\"0\",\"0\"\r\n";
    QTest::newRow("wrong tries that are no number") << salt + hash + "\"1\",\"x\",\"0\"\r\n";
    QTest::newRow("a lock end that is no number") << salt + hash + "\"1\",\"0\",\"soon\"\r\n";
    QTest::newRow("a field missing") << salt + hash + "\"1\",\"0\"\r\n";
    QTest::newRow("a field too many") << salt + hash + "\"1\",\"0\",\"0\",\"0\"\r\n";
    // A file that exists but holds nothing counts as damaged. Only a missing file means that no
    // PIN is set; otherwise emptying the file would unlock everything.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not code page 932") << QByteArray("\x82\xff\x81");
}

// Never unlocked and never a wrong try: the adult is told how to start afresh.
void TestTeacherLock::a_damaged_pin_file_opens_nothing()
{
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    env.write_bytes(QStringLiteral("kagi.dat"), bytes);
    const QString damaged = QStringLiteral("せんせいのかぎのファイルがこわれています。\r"
                                           "おとなの方が、つぎのファイルを消してから、\r"
                                           "かぎをかけなおしてください。\r")
                            + QDir::toNativeSeparators(env.file(QStringLiteral("kagi.dat")));
    frmhyosi *title = title_screen();
    env.platform.expect_box(damaged, lock_title, MessageButtons::ok);
    // A guarded command and the PIN's own menu item are both tried, and both must stop at the
    // message without asking for a PIN.
    title->mnufont->trigger();
    env.platform.expect_box(damaged, lock_title, MessageButtons::ok);
    title->mnukagi->trigger();
    env.platform.verify_all_boxes_shown();
    QVERIFY(env.platform.pin_boxes.isEmpty());
    QVERIFY(env.platform.font_presets.isEmpty());
    QCOMPARE(teacher_lock::check(QStringLiteral("1234"), env.platform.clock), teacher_lock::Check::damaged);
    // The damaged file stays byte for byte as it was. Neither the commands nor the check repairs,
    // resets or deletes it.
    QCOMPARE(env.read_bytes(QStringLiteral("kagi.dat")), bytes);
}

// A folder whose PIN file takes no write cannot keep the three-wrong-tries
// lock: a wrong PIN says so; the right one still passes.
void TestTeacherLock::a_count_that_cannot_be_kept_says_so()
{
    TestEnvironment env;
    QVERIFY(teacher_lock::set(pin, 1000));
    const QByteArray stored = env.read_bytes(QStringLiteral("kagi.dat"));
    // Makes writes fail for paths ending in kagi.dat only. It is set after the PIN has been
    // stored, since that write has to succeed.
    text_file::set_write_fault([](const QString &path) { return path.endsWith(QStringLiteral("kagi.dat")); });
    const QString not_counted = QStringLiteral("かぎがちがいます。\r"
                                               "まちがえた回数を保存できないので、\r"
                                               "３回まちがえても止まりません。\r"
                                               "おとなの方は、つぎのファイルに書きこめるようにしてください。\r")
                                + QDir::toNativeSeparators(env.file(QStringLiteral("kagi.dat")));
    frmhyosi *title = title_screen();
    // Three wrong tries would normally lock. Here each gets the same message and the third is
    // treated like the first, because no count could be stored.
    for (int i = 0; i < 3; ++i) {
        env.platform.pin_answers.enqueue(QStringLiteral("1111"));
        env.platform.expect_box(not_counted, lock_title, MessageButtons::ok);
        title->mnufont->trigger();
    }
    env.platform.pin_answers.enqueue(pin);
    title->mnufont->trigger();
    text_file::set_write_fault({});
    env.platform.verify_all_boxes_shown();
    QCOMPARE(env.platform.font_presets.size(), 1);
    // The failed writes left the stored PIN intact, with no wrong try added and nothing cut short.
    QCOMPARE(env.read_bytes(QStringLiteral("kagi.dat")), stored);
}

// The PIN file's lock cannot be taken (something else stands in its place):
// taking the PIN away says it was not saved, and the PIN stays.
void TestTeacherLock::a_pin_that_cannot_be_taken_away_says_so()
{
    TestEnvironment env;
    QVERIFY(teacher_lock::set(pin, 1000));
    // Made after the PIN has been set, so that only the later steps meet the blocked lock.
    QVERIFY(QDir(env.program_folder()).mkdir(QStringLiteral("kagi.dat.lock")));
    frmhyosi *title = title_screen();
    env.platform.pin_answers << pin;
    env.platform.expect_box(QStringLiteral("せんせいのかぎをはずしますか。"), lock_title, MessageButtons::yes_no,
                            MessageAnswer::yes);
    env.platform.expect_box(QStringLiteral("保存できませんでした。"), QStringLiteral("エラー"), MessageButtons::ok);
    title->mnukagi->trigger();
    env.platform.verify_all_boxes_shown();
    // The offer and the error make two boxes; the message that the PIN was taken away must not
    // follow.
    QCOMPARE(env.platform.boxes.size(), 2);
    QVERIFY(teacher_lock::is_set());
}

// Each row lists the answers typed in turn, an empty one meaning cancel. An empty message means
// that the attempt ends silently.
void TestTeacherLock::a_new_pin_that_is_refused_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("too short") << QStringList{"123"} << QStringLiteral("かぎは、４けたから８けたの数字にしてください。");
    QTest::newRow("not digits") << QStringList{"12ab"} << QStringLiteral("かぎは、４けたから８けたの数字にしてください。");
    // Both entries are valid PINs with the same digits in another order, so only comparing the two
    // can refuse them.
    QTest::newRow("second differs") << QStringList{"1234", "1243"}
                                    << QStringLiteral("２回の入力がちがいます。\rかぎはかけていません。");
    QTest::newRow("cancelled") << QStringList{""} << QString();
    QTest::newRow("second cancelled") << QStringList{"1234", ""} << QString();
}

// Queues the answers, uses the menu item with no PIN set, and checks that no PIN is set
// afterwards, whatever the reason for stopping.
void TestTeacherLock::a_new_pin_that_is_refused()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    TestEnvironment env;
    frmhyosi *title = title_screen();
    for (const QString &answer : typed)
        env.platform.pin_answers.enqueue(answer.isEmpty() ? std::nullopt : std::optional<QString>(answer));
    if (!message.isEmpty())
        env.platform.expect_box(message, lock_title, MessageButtons::ok);
    title->mnukagi->trigger();
    env.platform.verify_all_boxes_shown();
    QVERIFY(!teacher_lock::is_set());
}

void TestTeacherLock::the_qt_pin_box_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("result"); // "-" for nothing
    QTest::newRow("digits") << "2468" << true << "2468";
    // The field drops the letters one by one and keeps the digits around them, so 2a4b6 becomes
    // 246. A minimum length is not enforced by the box, which returns these three digits as they
    // are.
    QTest::newRow("letters are not taken") << "2a4b6" << true << "246";
    QTest::newRow("at most eight") << "1234567890" << true << "12345678";
    QTest::newRow("cancel") << "2468" << false << "-";
}

void TestTeacherLock::the_qt_pin_box()
{
    QFETCH(QString, keys);
    QFETCH(bool, accept);
    QFETCH(QString, result);
    TestEnvironment env;
    QtPlatform qt;
    QString shown_title, echo;
    // ask_pin blocks until its dialog closes, so the typing is scheduled beforehand and runs
    // inside the dialog's own event loop. Capturing by reference is sound because the locals
    // outlive that call.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown_title = dialog->windowTitle();
        auto *box = dialog->findChild<QLineEdit *>();
        // Sends single key presses, so the field's limits apply as they do to a person typing.
        // Setting the text directly would bypass a validator.
        QTest::keyClicks(box, keys);
        // Read while the dialog is still open and kept as text, because the line edit may be gone
        // once ask_pin has returned.
        echo = box->echoMode() == QLineEdit::Password ? QStringLiteral("dots") : QStringLiteral("shown");
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
    const auto typed = qt.ask_pin(ask_text, lock_title);
    QCOMPARE(shown_title, lock_title);
    QCOMPARE(echo, QStringLiteral("dots"));
    // A cancelled box returns an empty optional, which value_or turns into the "-" of the table.
    // An accepted but empty entry would stay distinguishable from it.
    QCOMPARE(typed.value_or(QStringLiteral("-")), result);
}

REGISTER_TEST(TestTeacherLock)
#include "test_teacher_lock.moc"
