// Setting a class up: thirty learners put in at once (pasted, or from a class
// list file), the list in あいうえお order, and the title screen's question
// when nobody is chosen for a drill.

#include "app/register_windows.h"
#include "core/cp932.h"
#include "core/name_order.h"
#include "core/shared_state.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/results/frmmatomete.h"
#include "windows/results/frmsiyousya.h"
#include "windows/title/frmhyosi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>

namespace {

const QString bulk_title = QStringLiteral("まとめて いれる");

// Gives the texts in the order List1 shows them, so comparing the result checks the sorting as
// well as who is there.
QStringList listed(const frmsiyousya *window)
{
    QStringList names;
    for (int row = 0; row < window->List1->count(); ++row)
        names << window->List1->item(row)->text();
    return names;
}

// The names in the list file, as the next start reads them.
QStringList list_file(const TestEnvironment &env)
{
    // The decoded result is dereferenced at once, so the list file has to be valid CP932 here.
    const QString text = *cp932::decode(env.read_bytes(QStringLiteral("k3siyou.dat")));
    QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The first line is the count, not a name: " 2 ", あおい, かい becomes あおい, かい. SkipEmptyParts has
    // already dropped the empty piece after the last line break.
    lines.removeFirst();
    return lines;
}

// Opens the sheet from the learner window and lets fill answer it.
void put_in_at_once(frmsiyousya *window, const std::function<void(frmmatomete *)> &fill)
{
    bool seen = false;
    // The click below does not return while the modal sheet is open, so the answer has to be
    // queued before it. The timer fires inside the sheet's own event loop, where the sheet is the
    // active modal widget. The captured references hold because this function is still waiting in
    // click(). fill must end by closing the sheet, or click() would never return.
    QTimer::singleShot(0, [&] {
        auto *sheet = qobject_cast<frmmatomete *>(QApplication::activeModalWidget());
        seen = sheet;
        if (sheet)
            fill(sheet);
    });
    window->cmdmatomete->click();
    QVERIFY(seen);
}

frmsiyousya *learner_window()
{
    // Made without a parent and not deleted by the caller; cleanup() closes it after the test.
    auto *window = new frmsiyousya;
    window->show();
    return window;
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data: that one fills a table,
// and the test then runs once for each row.
class TestClassSetup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        init_test_application();
        register_all_windows();
    }
    // Runs after every test function and every data row, when the locals of the test are already
    // gone, so no window is carried into the next row.
    void cleanup() { close_all_windows(); }

    void a_class_pasted_at_once();
    void a_class_list_file_data();
    void a_class_list_file();
    void a_cancelled_sheet_adds_nobody();
    void aiueo_order_data();
    void aiueo_order();
    void nobody_chosen_for_a_drill_data();
    void nobody_chosen_for_a_drill();
};

void TestClassSetup::a_class_pasted_at_once()
{
    TestEnvironment env;
    env.install_shipped_files();
    // Thirty lines pasted in no order, three of them names that cannot be
    // learners, with a blank line and spaces at the ends as pasting leaves them.
    QStringList good;
    // Steps down two code points at a time, from ぶ (U+3076) for i = 0 to あ (U+3042) for i = 26.
    // That gives 27 different names in falling order, so an unsorted list could not pass.
    for (int i = 0; i < 27; ++i)
        good << QStringLiteral("せいと%1").arg(QChar(char16_t(u'ぶ' - 2 * i)));
    const std::map<QString, QString> refused{
        {QStringLiteral("せいと/あ"), QStringLiteral("この名前は使えません。")},
        {QStringLiteral("みんな"), QStringLiteral("この名前は使えません。")},
        {QStringLiteral("キム한"), QStringLiteral("「한」の字はファイルに書けないので、この名前は使えません。")}};
    QStringList pasted = good;
    pasted.insert(5, QStringLiteral("せいと/あ"));
    pasted.insert(11, QStringLiteral("みんな"));
    pasted.insert(20, QStringLiteral("  キム한\u3000"));
    pasted.insert(25, QString());
    QString told = QStringLiteral("27人を入れました。\r入れなかった名前：");
    // Walks the pasted lines rather than the map, because the message names the refused in pasted
    // order while the map is sorted by key. Spaces are stripped before the lookup, so "  キム한" with
    // its wide space is still found; the blank line matches nothing and is not reported.
    for (const QString &line : pasted)
        if (const auto it = refused.find(line.trimmed().remove(u'\u3000')); it != refused.end())
            told += QStringLiteral("\r・%1　%2").arg(it->first, it->second);

    frmsiyousya *window = learner_window();
    QCOMPARE(window->cmdmatomete->text(), bulk_title);
    QVERIFY(window->cmdmatomete->isVisible());
    // Expected before the sheet opens, since the box comes up while put_in_at_once() is still
    // running.
    env.platform.expect_box(told, bulk_title, MessageButtons::ok);
    put_in_at_once(window, [&](frmmatomete *sheet) {
        QCOMPARE(sheet->windowTitle(), bulk_title);
        // What to do is said above the box, not under it.
        QVERIFY(sheet->lblsetumei->isVisible());
        QVERIFY(sheet->lblsetumei->geometry().bottom() < sheet->txtnamae->geometry().top());
        QCOMPARE(sheet->txtnamae->accessibleName(), QStringLiteral("新しい学習者の名前"));
        sheet->txtnamae->setPlainText(pasted.join(u'\n'));
        sheet->cmdok->click();
    });
    env.platform.verify_all_boxes_shown();
    QStringList expected = good;
    // Plain code order is enough for these names: they differ only in the last hiragana, where it
    // agrees with あいうえお order.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(listed(window), expected);
    QCOMPARE(list_file(env), expected);
    // Each accepted learner also gets a file of their own, which starts with a zero count line.
    for (const QString &name : expected)
        QCOMPARE(env.read_bytes(QStringLiteral("k3%1.dat").arg(name)), QByteArray(" 0 \r\n"));
    QVERIFY(!QFile::exists(env.file(QStringLiteral("k3みんな.dat"))));
    // The window stays, in choose mode over the class.
    QVERIFY(window->isVisible());
    QVERIFY(window->Option2->isVisible() && window->Option2->isChecked());
    QVERIFY(window->List1->isVisible());
    QCOMPARE(window->List1->currentRow(), 0);

    // The same names again: each one is listed already.
    QString again = QStringLiteral("0人を入れました。\r入れなかった名前：");
    // Takes せいとぶ and せいとぴ, the first two pasted before. Both are refused, so the count is 0 and
    // the list file must stay as it was.
    for (const QString &name : good.mid(0, 2))
        again += QStringLiteral("\r・%1　同じ名前はだめです。").arg(name);
    env.platform.expect_box(again, bulk_title, MessageButtons::ok);
    put_in_at_once(window, [&](frmmatomete *sheet) {
        sheet->txtnamae->setPlainText(good.mid(0, 2).join(u'\n'));
        sheet->cmdok->click();
    });
    env.platform.verify_all_boxes_shown();
    QCOMPARE(list_file(env), expected);
}

void TestClassSetup::a_class_list_file_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names"); // empty: the file cannot be read
    // In the order the window lists them, kana before kanji, which is not the order in either file
    // below.
    const QStringList three{QStringLiteral("あおい"), QStringLiteral("かい"), QStringLiteral("佐藤")};
    // Only the first column is a name, and the quotes round かい must go. The mark is joined on as
    // raw bytes, ahead of the encoded text.
    QTest::newRow("UTF-8 CSV with a byte-order mark")
        << "meibo.csv" << QByteArray("\xEF\xBB\xBF") + QStringLiteral("佐藤,1\r\n\"かい\",2\r\nあおい,3\r\n").toUtf8()
        << three;
    QTest::newRow("CP932 text") << "meibo.txt" << *cp932::encode(QStringLiteral("かい\r\n\r\n佐藤\r\n　あおい\r\n"))
                                << three;
    // The byte 0xFF never occurs in UTF-8, and this row expects the CP932 reading to fail as well.
    QTest::newRow("neither") << "meibo.txt" << QByteArray("\x82\xA0\xFF\xFF\r\n") << QStringList{};
}

void TestClassSetup::a_class_list_file()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    TestEnvironment env;
    env.install_shipped_files();
    env.write_bytes(env.file(file), bytes);
    env.platform.open_answer = env.file(file);
    // An unreadable file brings two boxes: this one from cmdfile, then the count of 0 when cmdok
    // is clicked on a sheet that is still empty.
    if (names.isEmpty())
        env.platform.expect_box(QStringLiteral("このファイルは読めません。"), bulk_title, MessageButtons::ok);
    env.platform.expect_box(QStringLiteral("%1人を入れました。").arg(names.size()), bulk_title, MessageButtons::ok);
    frmsiyousya *window = learner_window();
    put_in_at_once(window, [&](frmmatomete *sheet) {
        sheet->cmdfile->click();
        sheet->cmdok->click();
    });
    env.platform.verify_all_boxes_shown();
    QCOMPARE(env.platform.open_calls.size(), 1);
    QCOMPARE(listed(window), names);
    // With nobody listed there is no one to choose, so the choose option stays hidden.
    QCOMPARE(window->Option2->isVisible(), !names.isEmpty());
}

void TestClassSetup::a_cancelled_sheet_adds_nobody()
{
    TestEnvironment env;
    env.install_shipped_files();
    frmsiyousya *window = learner_window();
    put_in_at_once(window, [](frmmatomete *sheet) {
        sheet->txtnamae->setPlainText(QStringLiteral("あおい"));
        sheet->cmdcancel->click();
    });
    QCOMPARE(listed(window), QStringList());
    // Only the zero count line is in the file: the typed name reached neither the window nor the
    // disk.
    QCOMPARE(env.read_bytes(QStringLiteral("k3siyou.dat")), QByteArray(" 0 \r\n"));
    QCOMPARE(env.platform.boxes.size(), 0);
}

void TestClassSetup::aiueo_order_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");
    // Hiragana, katakana and half-width katakana are mixed by sound. By code alone カイ would come
    // after たろう; here its い puts it before かえで.
    QTest::newRow("kana by their reading")
        << QStringList{"たろう", "カイ", "あおい", "がく", "ｻｸﾗ", "かえで", "きら"}
        << QStringList{"あおい", "カイ", "かえで", "がく", "きら", "ｻｸﾗ", "たろう"};
    // Ken has lower codes than any kana and still comes after them, so the groups are ordered
    // first and codes count only within the later ones.
    QTest::newRow("kanji after kana, by code")
        << QStringList{"鈴木", "Ken", "さとう", "佐藤", "ケン"} << QStringList{"ケン", "さとう", "Ken", "佐藤", "鈴木"};
}

void TestClassSetup::aiueo_order()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    QCOMPARE(name_order::sorted(names), sorted);
}

void TestClassSetup::nobody_chosen_for_a_drill_data()
{
    QTest::addColumn<bool>("results_table");
    QTest::addColumn<bool>("chosen");      // a learner chosen before
    QTest::addColumn<int>("answer");       // to the question; -1: not asked
    QTest::addColumn<QString>("picked");   // in the learner window; empty: closed
    QTest::addColumn<bool>("drill");
    QTest::newRow("no results table") << false << false << -1 << QString() << true;
    QTest::newRow("a learner chosen") << true << true << -1 << QString() << true;
    QTest::newRow("together as everyone") << true << false << int(MessageAnswer::no) << QString() << true;
    QTest::newRow("choose, then chosen") << true << false << int(MessageAnswer::yes) << QStringLiteral("かい") << true;
    QTest::newRow("choose, then closed") << true << false << int(MessageAnswer::yes) << QString() << false;
}

void TestClassSetup::nobody_chosen_for_a_drill()
{
    QFETCH(bool, results_table);
    QFETCH(bool, chosen);
    QFETCH(int, answer);
    QFETCH(QString, picked);
    QFETCH(bool, drill);
    TestEnvironment env;
    env.copy_built_program_folder();
    env.write_bytes(QStringLiteral("k3siyou.dat"), *cp932::encode(QStringLiteral(" 2 \r\nあおい\r\nかい\r\n")));
    // This state is shared by the whole program, so every row sets all four fields, and does so
    // before the title screen opens.
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    s.seiseki_siyou = results_table;
    s.kojin_gakusyu = chosen;
    s.gakusyusya_mei = chosen ? QStringLiteral("あおい") : QString();
    auto *title = qobject_cast<frmhyosi *>(navigator::show_title());
    title->File1->setCurrentRow(0);
    // Rows with -1 expect no box at all.
    if (answer >= 0)
        env.platform.expect_box(QStringLiteral("だれが がくしゅうするか えらんでね。"), QStringLiteral("学習する人"),
                                MessageButtons::learner_or_everyone, MessageAnswer(answer));
    bool learners_shown = false;
    // Rows that never open the learner window leave the timer pending: it must die with this row.
    QObject row_scope;
    // Queued before the click for the same reason as in put_in_at_once(). With row_scope as its
    // context, the call is dropped when that object is destroyed, so it cannot touch this row's
    // locals later.
    QTimer::singleShot(0, &row_scope, [&] {
        auto *learners = qobject_cast<frmsiyousya *>(find_window(QStringLiteral("frmsiyousya")));
        learners_shown = learners;
        if (!learners)
            return;
        if (!picked.isEmpty()) {
            learners->List1->setCurrentRow(listed(learners).indexOf(picked));
            learners->Command2->click();
        } else {
            learners->close();
        }
    });
    title->cmdok->click();
    env.platform.verify_all_boxes_shown();
    // Windows waiting for deferred deletion could still be found below, as the test does not
    // return to the event loop. Only that event type is sent, so a timer call still pending is not
    // run here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(learners_shown, answer == int(MessageAnswer::yes));
    QCOMPARE(bool(find_window(QStringLiteral("frmkanjiy1"))), drill);
    // Exactly one of the two is open at the end: the drill replaces the title screen, and closing
    // the learner window without a choice leaves the title where it was.
    QCOMPARE(bool(find_window(QStringLiteral("frmhyosi"))), !drill);
    // A learner chosen earlier is kept. Otherwise the name is what was picked: かい in one row, and
    // empty both for everyone together and for a closed window.
    QCOMPARE(s.gakusyusya_mei, chosen ? QStringLiteral("あおい") : picked);
}

REGISTER_TEST(TestClassSetup)
#include "test_class_setup.moc"
