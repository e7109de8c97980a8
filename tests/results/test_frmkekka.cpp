// The results window on its own: loading, recording a drill, the full table,
// OK, erasing, the menus, and what happens when the file cannot be saved.

#include "core/platform.h"
#include "core/learner_records.h"
#include "core/shared_state.h"
#include "tests/results/results_tests.h"
#include "tests/support/test_registry.h"
#include "windows/results/frmkekka.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// The drill just finished, recorded as the score screen records it.
Recording finish_drill(const QString &content, int right)
{
    // The content text goes in as given, while the mode stays reading even for contents that begin
    // with かく. The score is ten points a right answer: 7 right is stored as 70点, 10 as 100点. The
    // record is written to disk here, before a results window exists, so a test that checks a
    // failed save can look at the returned outcome.
    const DrillResult drill{DrillMode::reading, content, static_cast<qint16>(right), {}};
    return LearnerRecords::in_use().record(drill, platform().now());
}

// Has to run before finish_drill and before the window is made, because both then work on the
// table of the learner chosen here, such as k3はなこ.dat in place of kanji23.dat.
void choose_learner(const QString &name)
{
    mkanji2::state().kojin_gakusyu = true;
    mkanji2::state().gakusyusya_mei = name;
}

// Another copy of the program on the same program folder records a drill
// for the learner tag; its learned content is "よむ,tag-0".
void other_copy_records(const QString &path, const QString &tag)
{
    // A real second process, so nothing in this process's memory can know of the new record. The
    // window under test can find it only by reading the file again.
    QProcess copy;
    copy.start(QStringLiteral(RECORD_LOOP_PATH), {QStringLiteral("recorder"), path, QStringLiteral("1"), tag});
    // False both when the copy does not finish within 60 seconds and when it could not be started.
    // A failed QVERIFY returns from this helper only, so the calling test runs on with the failure
    // already counted.
    QVERIFY(copy.waitForFinished(60000));
    QCOMPARE(copy.readAllStandardOutput(), QByteArray("recorded\n"));
}

// Reads with the default limit, which is enough for a table of at most 100 records. The archive
// grows past that, so the tests read it with results_file::unlimited.
QList<results_file::Record> records_in(const TestEnvironment &env, const QString &name)
{
    return results_file::read(env.file(name)).records;
}

// Another copy of the program erases the table.
void empty_elsewhere(const QString &path)
{
    // The change goes through results_file::update rather than a plain write, so the file ends as
    // a proper empty table, "0\r\n". The lambda returns true to have the cleared list written, and
    // the outcome must then be written.
    QCOMPARE(results_file::update(path,
                                  [](QList<results_file::Record> &records) {
                                      records.clear();
                                      return true;
                                  }),
             LockedChange::written);
}

// Tells whether the window has really been destroyed, not just hidden. A widget released with
// deleteLater lives until its DeferredDelete event is delivered, normally by the event loop, so
// the pending ones are delivered here and the QPointer then reads null. Used negated, it proves
// that no deletion was waiting.
bool unloaded(const QPointer<frmkekka> &window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the rows for the slot
// of the same name without the ending. Each test makes its own TestEnvironment first, since the
// files, the clock behind 26/04/08 and the expected message boxes all come from it. The class
// needs moc because of Q_OBJECT, and being defined in a .cpp file it includes the moc output at
// the end.
class TestFrmkekka : public QObject {
    Q_OBJECT

private slots:
    void first_drill_on_an_empty_table();
    void newest_grade_carries_over_data();
    void newest_grade_carries_over();
    void grid_head_and_row_labels();
    void every_drill_kept_past_100_data();
    void every_drill_kept_past_100();
    void ok_without_a_drill_rewrites_the_same_records();
    void erase_all_for_a_named_learner();
    void menus_and_shortcuts();
    void a_failed_save_keeps_the_window();
    void an_unreadable_file_is_kept_beside_it();
    void name_box_refuses_what_the_file_cannot_hold();
    void close_box_keeps_only_the_record_saved_at_load();
    void ok_after_another_copy_recorded_keeps_both();
    void erasing_over_a_newer_record_is_refused();
    void erasing_a_table_emptied_elsewhere();
    void ok_over_a_table_filled_elsewhere_data();
    void ok_over_a_table_filled_elsewhere();
    void an_erase_that_fails_part_way_data();
    void an_erase_that_fails_part_way();
    void a_name_over_a_table_erased_elsewhere_is_refused();
};

void TestFrmkekka::first_drill_on_an_empty_table()
{
    TestEnvironment env;
    env.install_shipped_files();
    // The drill is on disk before the window is built. The window gets the recording only to show
    // and complete it; the count line below stays at 1, so the constructor does not add it a
    // second time.
    const Recording recording = finish_drill(QStringLiteral("よむ,はるのうた"), 7);
    QPointer<frmkekka> window = new frmkekka(LearnerRecords::in_use(), &recording);
    // A third-grade program: the grade starts at 3.
    const QByteArray record_1 = one_record("", "26/04/08", "３年", "よむ,はるのうた", "70点");
    // The file is a count line followed by five fields for each record, in the order name, date,
    // grade, content, score. The name is empty until the child types one.
    QCOMPARE(env.read_bytes("kanji23.dat"), "1\r\n" + record_1);
    QCOMPARE(window->kiroku_su, 1);
    // Row 0 and column 0 of cell() are the headings, so the first record is row 1. A field's
    // column is its place in the file plus one: the content is field 3 in the file and column 4
    // here.
    QCOMPARE(window->cell(1, 0), QStringLiteral("1回目"));
    QCOMPARE(window->cell(1, 4), QStringLiteral("よむ,はるのうた"));
    QCOMPARE(window->txtnamae->text(), QString());
    QCOMPARE(window->lblnamae->text(), QStringLiteral("あなたの名前をかいてね。"));
    // The grade buttons count from 0, so op1[2] is ３年 and op1[1], clicked further down, is ２年.
    QVERIFY(window->op1[2]->isChecked());
    QCOMPARE(window->windowTitle(), QStringLiteral("ふでまる　３ねん　せいせきだよ"));
    QCOMPARE(window->size(), QSize(640, 480));
    // The constructor leaves the window hidden; whoever creates it has to show it.
    QVERIFY(window->isHidden());

    window->show();
    type_text(window->txtnamae, QStringLiteral("はなこ"));
    window->op1[1]->click();
    // A click changes the grade in the window at once, while the file keeps the old one until OK.
    QCOMPARE(window->gakunen, QStringLiteral("２年"));
    // OK is the default button.
    QTest::keyClick(window->txtnamae, Qt::Key_Return);
    // Still one record: OK fills the name and grade into the record already saved, and leaves
    // date, content and score alone.
    QCOMPARE(env.read_bytes("kanji23.dat"),
             "1\r\n" + one_record("はなこ", "26/04/08", "２年", "よむ,はるのうた", "70点"));
    QVERIFY(unloaded(window));
}

void TestFrmkekka::newest_grade_carries_over_data()
{
    QTest::addColumn<QString>("grade");
    // Index of the button expected to be checked, one less than the grade: ４年 is button 3.
    QTest::addColumn<int>("button");
    QTest::newRow("４年") << QStringLiteral("４年") << 3;
    QTest::newRow("６年") << QStringLiteral("６年") << 5;
    QTest::newRow("１年") << QStringLiteral("１年") << 0;
    // No button has it: the starting grade stays chosen and the text is kept as read.
    QTest::newRow("unknown") << QStringLiteral("7年") << 2;
}

void TestFrmkekka::newest_grade_carries_over()
{
    QFETCH(QString, grade);
    QFETCH(int, button);
    TestEnvironment env;
    env.write_bytes("kanji23.dat", table_bytes(1, grade));
    // The new record takes its grade from the newest one on file. That happens while recording, so
    // the table has to be written before this line.
    const Recording recording = finish_drill(QStringLiteral("かく,川"), 10);
    auto *window = new frmkekka(LearnerRecords::in_use(), &recording);
    QVERIFY(window->op1[button]->isChecked());
    // The box offers the name of the record before, n1, although the drill's own record is saved
    // with an empty name until OK is pressed.
    QCOMPARE(window->txtnamae->text(), QStringLiteral("n1"));
    QCOMPARE(window->cell(2, 3), grade);
    QCOMPARE(window->cell(2, 5), QStringLiteral("100点"));
    // mid(3) cuts the old count line "1\r\n", three bytes, so that a new count of 2 can stand
    // before the old record. The old record must come through byte for byte, followed by the
    // drill.
    QCOMPARE(env.read_bytes("kanji23.dat"),
             sjis(QStringLiteral("2\r\n")) + table_bytes(1, grade).mid(3)
                 + one_record("", "26/04/08", grade, "かく,川", "100点"));
}

void TestFrmkekka::grid_head_and_row_labels()
{
    TestEnvironment env;
    auto *window = new frmkekka;
    QTableWidget *grid = window->Grid1;
    // The window counts its heading row and heading column as part of the grid, but QTableWidget
    // keeps them in separate headers. Its own counts are therefore one less each way.
    QCOMPARE(grid->rowCount() + 1, frmkekka::grid_rows);
    QCOMPARE(grid->columnCount() + 1, frmkekka::grid_columns);
    QCOMPARE(grid->geometry(), QRect(30, 80, 580, 260));
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QStringList headers{"回　数　", "　　名　　　　前　　　", "学習した日 ", "学  年  ",
                              "    学 習 し た 内 容 　　   ", "得　点   "};
    const QFontMetrics metrics(grid->font());
    for (int c = 0; c < frmkekka::grid_columns; ++c) {
        QCOMPARE(window->cell(0, c), headers[c]);
        // Column 0 is the vertical header and has its own width; column c of the window is column
        // c - 1 of the widget, so the score in column 5 is columnWidth(4). The widths are held
        // against the font in use, not fixed numbers, because the fonts differ between machines.
        const int width = c == 0 ? grid->verticalHeader()->width() : grid->columnWidth(c - 1);
        QVERIFY2(width >= metrics.horizontalAdvance(headers[c]), qPrintable(headers[c]));
    }
    // Only the score column is right-aligned.
    for (int c = 1; c < frmkekka::grid_columns; ++c) {
        const Qt::Alignment expected = c == 5 ? Qt::AlignRight : Qt::AlignHCenter;
        // textAlignment also carries the vertical part, so the mask keeps only the horizontal
        // flags for the comparison.
        QCOMPARE(Qt::Alignment(grid->horizontalHeaderItem(c - 1)->textAlignment()) & Qt::AlignHorizontal_Mask,
                 expected);
    }
    // The row labels do not depend on the records: they are there on an empty table, as far as row
    // 101.
    QCOMPARE(window->cell(1, 0), QStringLiteral("1回目"));
    QCOMPARE(window->cell(101, 0), QStringLiteral("101回目"));
    QCOMPARE(window->cell(102, 0), QString());
    QCOMPARE(window->cell(103, 0), QString());
    // Section 101 of the model is row 102 of the window. QTableWidget numbers a header section
    // that has no item by itself, which would show 102 there, so the model is asked as well as
    // cell().
    QCOMPARE(grid->model()->headerData(101, Qt::Vertical).toString(), QString());
    QCOMPARE(window->kiroku_su, 0);
    QCOMPARE(window->gakunen, QStringLiteral("３年"));
    // Six buttons in one line without gaps: each is 50 wide and starts 50 after the last, from x =
    // 50 for the first to x = 300 for the sixth.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(window->op1[i]->geometry(), QRect(50 + 50 * i, 50, 50, 20));
    QCOMPARE(window->op1[3]->text(), QStringLiteral("４年"));
}

void TestFrmkekka::every_drill_kept_past_100_data()
{
    // Records in the table before the drill. With 99 the drill makes 100 and they all fit; with
    // 100 it would make 101, so one has to move to the archive.
    QTest::addColumn<int>("on_file");
    QTest::addColumn<int>("archived"); // records in the archive before the drill
    QTest::newRow("99 records: no archive yet") << 99 << 0;
    QTest::newRow("100 records: the oldest moves") << 100 << 0;
    QTest::newRow("100 records and an archive") << 100 << 3;
}

void TestFrmkekka::every_drill_kept_past_100()
{
    QFETCH(int, on_file);
    QFETCH(int, archived);
    TestEnvironment env;
    env.write_bytes("kanji23.dat", table_bytes(on_file));
    // The folder for the archive is made by the test so that an archive can be put there before
    // the drill is recorded.
    QVERIFY(QDir(env.program_folder()).mkpath(QStringLiteral("kiroku")));
    if (archived)
        env.write_bytes("kiroku/kanji23.old.dat", table_bytes(archived, QStringLiteral("１年")));
    const Recording recording = finish_drill(QStringLiteral("よむ,山"), 3);
    QPointer<frmkekka> window = new frmkekka(LearnerRecords::in_use(), &recording);
    // The table shows the newest 100 at most, the drill last.
    const int shown = std::min(on_file + 1, 100);
    QCOMPARE(window->kiroku_su, shown);
    QCOMPARE(window->cell(shown, 5), QStringLiteral("30点"));
    // With 100 on file, n1 has left for the archive and the table begins at n2. With 99 nothing
    // has moved and n1 is still first.
    QCOMPARE(window->cell(1, 1), on_file == 100 ? QStringLiteral("n2") : QStringLiteral("n1"));
    const QList<Record> table = records_in(env, "kanji23.dat");
    QCOMPARE(table.size(), shown);
    QCOMPARE(table.last()[3], QStringLiteral("よむ,山"));
    // Read before OK is pressed and kept, so that the end of the test can show that OK left the
    // archive alone.
    const QList<Record> archive =
        results_file::read(env.file("kiroku/kanji23.old.dat"), results_file::unlimited).records;
    // The moved record is added at the end of the archive and the old ones stay. With 3 there
    // before, n1 to n3, it holds 4, and the last is the n1 that came from the table.
    QCOMPARE(archive.size(), archived + (on_file == 100 ? 1 : 0));
    if (on_file == 100)
        QCOMPARE(archive.last()[0], QStringLiteral("n1"));
    // cmdmae can be used exactly when the archive holds a record.
    QCOMPARE(window->cmdmae->isEnabled(), !archive.isEmpty());
    // No table is full any more: nothing to warn of.
    window->show();
    // Lets the events queued by show() run, so that a box put up just after opening would have
    // appeared before the check for none.
    QTest::qWait(1);
    QCOMPARE(env.platform.boxes.size(), 0);
    // The box opens with the name of an earlier record in it. Without clearing, the typed x would
    // be added to that name.
    window->txtnamae->clear();
    type_text(window->txtnamae, QStringLiteral("x"));
    window->cmdok->click();
    QCOMPARE(records_in(env, "kanji23.dat").last()[0], QStringLiteral("x"));
    QCOMPARE(results_file::read(env.file("kiroku/kanji23.old.dat"), results_file::unlimited).records, archive);
    QVERIFY(unloaded(window));
}

void TestFrmkekka::ok_without_a_drill_rewrites_the_same_records()
{
    TestEnvironment env;
    // Both tables are on disk in both halves of the test, so a save that went to the wrong one
    // would show.
    env.write_bytes("kanji23.dat", table_bytes(3));
    env.write_bytes("k3はなこ.dat", table_bytes(2));
    (new frmkekka)->cmdok->click();
    // The box holds the newest record's own name, n3, and the grade comes from that record too, so
    // OK writes back the bytes it read.
    QCOMPARE(env.read_bytes("kanji23.dat"), table_bytes(3));
    // A learner's own table: the newest record takes the learner's name.
    choose_learner(QStringLiteral("はなこ"));
    auto *window = new frmkekka;
    QCOMPARE(window->txtnamae->text(), QStringLiteral("はなこ"));
    window->cmdok->click();
    // The quotes are part of the replaced text, so only a whole name field of n2 can match. The
    // other record and the count must be unchanged.
    QCOMPARE(env.read_bytes("k3はなこ.dat"), table_bytes(2).replace(sjis("\"n2\""), sjis("\"はなこ\"")));
    QCOMPARE(env.read_bytes("kanji23.dat"), table_bytes(3));
}

void TestFrmkekka::erase_all_for_a_named_learner()
{
    TestEnvironment env;
    env.write_bytes("kanji23.dat", table_bytes(3));
    env.write_bytes("k3はなこ.dat", table_bytes(2));
    choose_learner(QStringLiteral("はなこ"));
    // Comes after choose_learner, so the drill goes into k3はなこ.dat and makes 3 of its 2 records.
    const Recording recording = finish_drill(QStringLiteral("よむ,山"), 5);
    QPointer<frmkekka> window = new frmkekka(LearnerRecords::in_use(), &recording);
    window->show();
    const QString ask = QStringLiteral("成績を消していいですか。");
    const QString title = QStringLiteral("えんぴつひろば");
    // The answer has to be arranged before the click, because the box is asked and answered while
    // click() is still running.
    env.platform.expect_box(ask, title, MessageButtons::yes_no, MessageAnswer::no);
    window->cmdkesu->click();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->kiroku_su, 3);
    QCOMPARE(env.read_bytes("k3はなこ.dat").left(3), QByteArray("3\r\n"));

    env.platform.expect_box(ask, title, MessageButtons::yes_no, MessageAnswer::yes);
    window->cmdkesu->click();
    env.platform.verify_all_boxes_shown();
    // Erasing leaves the file in place with a count of 0; it does not remove it.
    QCOMPARE(env.read_bytes("k3はなこ.dat"), QByteArray("0\r\n"));
    QCOMPARE(env.read_bytes("kanji23.dat"), table_bytes(3));
    QVERIFY(unloaded(window));
}

void TestFrmkekka::menus_and_shortcuts()
{
    TestEnvironment env;
    env.write_bytes("kanji23.dat", table_bytes(1));
    QPointer<frmkekka> window = new frmkekka;
    window->show();
    // Qt delivers a shortcut only in the active window, so the key presses below would do nothing
    // if sent before this.
    QVERIFY(QTest::qWaitForWindowActive(window));
    env.platform.expect_box(QStringLiteral("成績は１００回まで記録できます\r成績を部分的に消すことはできません。"),
                            QStringLiteral("成績について"), MessageButtons::ok);
    window->mnutukaikata->trigger();
    QCOMPARE(window->mnutukaikata->text(), QStringLiteral("つかいかた(&H)"));

    env.platform.expect_box(QStringLiteral("成績を消していいですか。"), QStringLiteral("えんぴつひろば"),
                            MessageButtons::yes_no, MessageAnswer::no);
    // The focus is put on the grid, away from the name box, to show that the shortcuts work from
    // there as well.
    window->Grid1->setFocus();
    QTest::keyClick(window->Grid1, Qt::Key_K, Qt::ControlModifier);
    env.platform.verify_all_boxes_shown();
    // Escape must not close the window; Ctrl+X does.
    QTest::keyClick(window->Grid1, Qt::Key_Escape);
    QVERIFY(window->isVisible());
    QTest::keyClick(window->Grid1, Qt::Key_X, Qt::ControlModifier);
    QVERIFY(unloaded(window));
    QCOMPARE(env.read_bytes("kanji23.dat"), table_bytes(1));
}

void TestFrmkekka::a_failed_save_keeps_the_window()
{
    TestEnvironment env;
    // A folder where the file should be: it can be neither read nor replaced.
    QVERIFY(QDir(env.program_folder()).mkdir("kanji23.dat"));
    const QString failed = QStringLiteral("保存できませんでした。");
    const Recording recording = finish_drill(QStringLiteral("かく,川"), 4);
    // The recording still carries its record when the save failed. That is how the window below
    // can show one drill although nothing is on disk.
    QCOMPARE(recording.outcome, RecordsChange::failed);
    QPointer<frmkekka> window = new frmkekka(LearnerRecords::in_use(), &recording);
    QCOMPARE(window->kiroku_su, 1);
    window->show();
    type_text(window->txtnamae, QStringLiteral("じろう"));
    env.platform.expect_box(failed, QStringLiteral("エラー"), MessageButtons::ok);
    window->cmdok->click();
    env.platform.verify_all_boxes_shown();
    // Being visible would not be enough here, since a window waiting for deletion could pass.
    // Running the pending deletions first shows that it is to stay.
    QVERIFY(!unloaded(window));
    QVERIFY(window->isVisible());
    // The typed name is already in the grid although the save failed, so the child can press OK
    // again without typing it a second time.
    QCOMPARE(window->cell(1, 1), QStringLiteral("じろう"));
    QCOMPARE(window->cell(1, 5), QStringLiteral("40点"));
    env.platform.expect_box(QStringLiteral("成績を消していいですか。"), QStringLiteral("えんぴつひろば"),
                            MessageButtons::yes_no, MessageAnswer::yes);
    // Two boxes in this order: the question, answered yes, and then the failure. The count below
    // stays at 1, so the grid is not emptied when the file could not be.
    env.platform.expect_box(failed, QStringLiteral("エラー"), MessageButtons::ok);
    window->mnukesu->trigger();
    env.platform.verify_all_boxes_shown();
    QVERIFY(!unloaded(window));
    QCOMPARE(window->kiroku_su, 1);
}

void TestFrmkekka::an_unreadable_file_is_kept_beside_it()
{
    TestEnvironment env;
    // The count says two records, but the text breaks off inside the first one, and in CP932 the
    // byte 0x81 starts a two-byte character that 0x20 cannot finish.
    const QByteArray garbled = "2\r\n\"\x81\x20";
    env.write_bytes("kanji23.dat", garbled);
    const Recording recording = finish_drill(QStringLiteral("よむ,山"), 1);
    auto *window = new frmkekka(LearnerRecords::in_use(), &recording);
    QCOMPARE(window->kiroku_su, 1);
    // The unreadable bytes are copied to the same name with .bak added before a new table takes
    // their place. The drill is then record 1 of that table, with the starting grade.
    QCOMPARE(env.read_bytes("kanji23.dat.bak"), garbled);
    QCOMPARE(env.read_bytes("kanji23.dat"), "1\r\n" + one_record("", "26/04/08", "３年", "よむ,山", "10点"));
}

void TestFrmkekka::name_box_refuses_what_the_file_cannot_hold()
{
    TestEnvironment env;
    auto *window = new frmkekka;
    window->show();
    type_text(window->txtnamae, QStringLiteral("た😀\"한ろ〜う"));
    // Two characters without a CP932 form, the emoji and the Hangul, are dropped. The double
    // quote, which encloses fields in the file, becomes its full-width form, and the rest stays as
    // typed.
    QCOMPARE(window->txtnamae->text(), QStringLiteral("た＂ろ〜う"));
}

void TestFrmkekka::close_box_keeps_only_the_record_saved_at_load()
{
    TestEnvironment env;
    const Recording recording = finish_drill(QStringLiteral("よむ,山"), 2);
    QPointer<frmkekka> window = new frmkekka(LearnerRecords::in_use(), &recording);
    window->show();
    type_text(window->txtnamae, QStringLiteral("ゆう"));
    // Name and grade are both changed, to ゆう and ５年, and neither may reach the file, since only OK
    // saves them.
    window->op1[4]->click();
    window->close();
    QVERIFY(unloaded(window));
    QCOMPARE(env.read_bytes("kanji23.dat"), "1\r\n" + one_record("", "26/04/08", "３年", "よむ,山", "20点"));
}

// Copy A keeps its results window open after a drill, copy B records one, A
// presses OK: A's name and grade go into A's record, and B's record stays.
void TestFrmkekka::ok_after_another_copy_recorded_keeps_both()
{
    TestEnvironment env;
    env.write_bytes("kanji23.dat", table_bytes(2));
    const Recording recording = finish_drill(QStringLiteral("よむ,はるのうた"), 7);
    QPointer<frmkekka> window = new frmkekka(LearnerRecords::in_use(), &recording);
    window->show();
    // Has to come after the window is made. The file now holds four records: two old ones, A's
    // drill and B's, while the window still shows three.
    other_copy_records(env.file("kanji23.dat"), QStringLiteral("B"));
    window->txtnamae->setText(QStringLiteral("はなこ"));
    window->op1[3]->click();
    window->cmdok->click();
    QVERIFY(unloaded(window));
    const QList<results_file::Record> records = records_in(env, "kanji23.dat");
    QCOMPARE(records.size(), 4);
    QCOMPARE(records[1][0], QStringLiteral("n2"));
    // A's record is the third of four by now. Writing the name into the last record of the file
    // would have put it into B's.
    QCOMPARE(records[2], (results_file::Record{QStringLiteral("はなこ"), QStringLiteral("26/04/08"), QStringLiteral("４年"),
                                               QStringLiteral("よむ,はるのうた"), QStringLiteral("70点")}));
    QCOMPARE(records[3][3], QStringLiteral("よむ,B-0"));
    QCOMPARE(env.platform.boxes.size(), 0);
}

// Erasing after another copy recorded would drop a record nobody has seen:
// refused, and the window shows the table as it is now.
void TestFrmkekka::erasing_over_a_newer_record_is_refused()
{
    TestEnvironment env;
    env.write_bytes("kanji23.dat", table_bytes(2));
    QPointer<frmkekka> window = new frmkekka;
    window->show();
    other_copy_records(env.file("kanji23.dat"), QStringLiteral("B"));
    // Taken after the other copy has recorded, so comparing with it later proves that B's record
    // is kept too.
    const QByteArray three = env.read_bytes("kanji23.dat");
    const QString ask = QStringLiteral("成績を消していいですか。");
    const QString title = QStringLiteral("えんぴつひろば");
    env.platform.expect_box(ask, title, MessageButtons::yes_no, MessageAnswer::yes);
    env.platform.expect_box(QStringLiteral("ほかのところで成績がふえたので、消しませんでした。\r"
                                           "今の成績をたしかめてから、もういちど消してね。"),
                            title, MessageButtons::ok);
    window->cmdkesu->click();
    env.platform.verify_all_boxes_shown();
    QVERIFY(!unloaded(window));
    QCOMPARE(env.read_bytes("kanji23.dat"), three);
    // The refusal reloads the table: the window opened with 2 records and now shows 3, which is
    // what makes the next erase acceptable.
    QCOMPARE(window->kiroku_su, 3);
    QCOMPARE(window->cell(3, 4), QStringLiteral("よむ,B-0"));
    // Seen now: erased.
    env.platform.expect_box(ask, title, MessageButtons::yes_no, MessageAnswer::yes);
    window->cmdkesu->click();
    QCOMPARE(env.read_bytes("kanji23.dat"), QByteArray("0\r\n"));
    QVERIFY(unloaded(window));
}

// The newest record this window shows is gone (erased by another copy): a
// name for it is refused, nothing is written back, and OK without a change
// then closes.
void TestFrmkekka::a_name_over_a_table_erased_elsewhere_is_refused()
{
    TestEnvironment env;
    env.write_bytes("kanji23.dat", table_bytes(2));
    QPointer<frmkekka> window = new frmkekka;
    window->show();
    empty_elsewhere(env.file("kanji23.dat"));
    window->txtnamae->setText(QStringLiteral("じろう"));
    env.platform.expect_box(QStringLiteral("ほかのところで成績がかわったので、名前と学年は保存できませんでした。\r"
                                           "今の成績を見てね。"),
                            QStringLiteral("成績について"), MessageButtons::ok);
    // The record that the name was meant for can no longer be found in the file. The window says
    // so, takes over the empty table and stays open.
    window->cmdok->click();
    env.platform.verify_all_boxes_shown();
    QVERIFY(!unloaded(window));
    QCOMPARE(window->kiroku_su, 0);
    QCOMPARE(env.read_bytes("kanji23.dat"), QByteArray("0\r\n"));
    // After the reload there is nothing left to save, so this OK closes without a box and leaves
    // the file at a count of 0.
    window->cmdok->click();
    QVERIFY(unloaded(window));
    QCOMPARE(env.read_bytes("kanji23.dat"), QByteArray("0\r\n"));
}

// Nothing newer to be shown first: the erase goes ahead without asking again.
void TestFrmkekka::erasing_a_table_emptied_elsewhere()
{
    TestEnvironment env;
    env.write_bytes("kanji23.dat", table_bytes(2));
    QPointer<frmkekka> window = new frmkekka;
    window->show();
    empty_elsewhere(env.file("kanji23.dat"));
    // Only the question is expected. A box about newer records would be one too many, because the
    // file has lost records since the window opened, not gained any.
    env.platform.expect_box(QStringLiteral("成績を消していいですか。"), QStringLiteral("えんぴつひろば"),
                            MessageButtons::yes_no, MessageAnswer::yes);
    window->cmdkesu->click();
    env.platform.verify_all_boxes_shown();
    QVERIFY(unloaded(window));
    QCOMPARE(env.read_bytes("kanji23.dat"), QByteArray("0\r\n"));
}

void TestFrmkekka::ok_over_a_table_filled_elsewhere_data()
{
    QTest::addColumn<int>("seen");
    QTest::newRow("99 seen, filled to 100") << 99;
    QTest::newRow("100 seen, the oldest moved") << 100;
}

// Another copy recorded after the records this window shows: the name goes
// to the newest of those it showed, wherever that is now, and the other
// copy's record stays as it was.
void TestFrmkekka::ok_over_a_table_filled_elsewhere()
{
    QFETCH(int, seen);
    TestEnvironment env;
    // Written before the window is made, so this many records are what it shows; the other copy
    // adds one more afterwards.
    env.write_bytes("kanji23.dat", table_bytes(seen));
    QPointer<frmkekka> window = new frmkekka;
    window->show();
    other_copy_records(env.file("kanji23.dat"), QStringLiteral("B"));
    window->txtnamae->setText(QStringLiteral("じろう"));
    window->cmdok->click();
    QVERIFY(unloaded(window));
    // Read through LearnerRecords, which gives archive and table together. all() puts the archive
    // first, so an index means the same record whether or not the oldest has moved.
    const History history = LearnerRecords::everyone(env.program_folder()).read();
    QCOMPARE(history.archive.size(), seen == 100 ? 1 : 0);
    QCOMPARE(history.table.size(), 100);
    const QList<Record> all = history.all();
    QCOMPARE(all.size(), seen + 1);
    // With 100 seen, n1 is in the archive and the record the window showed in row 100 has moved up
    // to row 99 of the table. In the joined list it is still index 99 of 101.
    QCOMPARE(all[seen - 1][0], QStringLiteral("じろう"));
    QCOMPARE(all[seen - 1][3], QStringLiteral("よむ,山"));
    QCOMPARE(all[seen][3], QStringLiteral("よむ,B-0"));
    QVERIFY(all[seen][0] != QStringLiteral("じろう"));
    QCOMPARE(all[0][0], QStringLiteral("n1"));
}

void TestFrmkekka::an_erase_that_fails_part_way_data()
{
    QTest::addColumn<bool>("picture_stays"); // else the log stays
    QTest::addColumn<QString>("message");
    QTest::newRow("a picture that will not go: nothing erased")
        << true << QStringLiteral("かいた字の ファイルを けせなかったので、成績は けしていません。");
    QTest::newRow("a log that will not go: the records erased")
        << false << QStringLiteral("成績は けしましたが、問題ごとの 記録を けせませんでした。");
}

// A folder with something in it stands where a file is: no one can remove it,
// not even the administrator. The window says which part stayed, and what it
// says was kept or erased is so.
void TestFrmkekka::an_erase_that_fails_part_way()
{
    QFETCH(bool, picture_stays);
    QFETCH(QString, message);
    TestEnvironment env;
    choose_learner(QStringLiteral("はなこ"));
    // Follows choose_learner, so this object stands for はなこ's files, the same ones the window will
    // use.
    const LearnerRecords records = LearnerRecords::in_use();
    QVERIFY(records.create());
    DrillResult drill{DrillMode::writing, QStringLiteral("かく,山"), 4, {}};
    // The problem and the ink are there so that recording leaves a log and a picture on disk;
    // without those files the removal further down would fail.
    drill.problems = {ProblemResult{0, Marked::wrong, false, false, false, QStringLiteral("山"),
                                    QStringLiteral("やま"), QString()}};
    drill.ink = QImage(50, 20, QImage::Format_RGB32);
    drill.ink.fill(Qt::darkGreen);
    // One more than the table holds, so the erase has to deal with an archive as well as a table.
    for (int r = 0; r < 101; ++r)
        QVERIFY(records.record(drill, platform().now()).saved());
    const History before = records.read();
    QCOMPARE(before.archive.size(), 1);
    // The second argument is the record's number over archive and table together. The archive
    // holds record 1, so table[0] is number 2 and table[1] number 3.
    const QString picture = records.ink_path(before.table[0], 2);
    const QString standing = picture_stays ? records.ink_path(before.table[1], 3) : records.log_path();
    // The real file has to go first, as a folder cannot be made under a name already taken. The
    // folder kept inside it then prevents the removal of the outer one.
    QVERIFY(QFile::remove(standing));
    QVERIFY(QDir().mkpath(standing + QStringLiteral("/kept")));
    const QByteArray table = env.read_bytes("k3はなこ.dat");
    const QByteArray archive = env.read_bytes("kiroku/k3はなこ.old.dat");

    QPointer<frmkekka> window = new frmkekka;
    window->show();
    env.platform.expect_box(QStringLiteral("成績を消していいですか。"), QStringLiteral("えんぴつひろば"),
                            MessageButtons::yes_no, MessageAnswer::yes);
    env.platform.expect_box(message, QStringLiteral("エラー"), MessageButtons::ok);
    window->cmdkesu->click();
    env.platform.verify_all_boxes_shown();
    // The obstacle is still there after the erase, so the outcome checked below really is that of
    // a partly failed one.
    QVERIFY(QFileInfo(standing).isDir());
    if (picture_stays) {
        // The records and the log as they were; the window stays, to try again.
        QVERIFY(!unloaded(window));
        QCOMPARE(window->kiroku_su, 100);
        QCOMPARE(env.read_bytes("k3はなこ.dat"), table);
        QCOMPARE(env.read_bytes("kiroku/k3はなこ.old.dat"), archive);
        // One picture that stays is enough to keep both the table and the archive, so no record
        // loses its place in the history.
        QCOMPARE(records.read(), before);
    } else {
        // The records are gone, so the window closes although the log remained. The table file
        // stays with a count of 0, while archive and picture are removed.
        QVERIFY(unloaded(window));
        QCOMPARE(env.read_bytes("k3はなこ.dat"), QByteArray("0\r\n"));
        QVERIFY(!QFileInfo::exists(env.file("kiroku/k3はなこ.old.dat")));
        QVERIFY(!QFileInfo::exists(picture));
    }
}

REGISTER_TEST(TestFrmkekka)

#include "test_frmkekka.moc"
