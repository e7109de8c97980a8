// The pupil's ink kept beside the records: written when a writing drill is
// recorded, shown by the results window's "かいた字", removed by "けす", and
// never lost or half-written on a full disk.

#include "app/register_windows.h"
#include "core/ink_file.h"
#include "core/learner_records.h"
#include "core/shared_state.h"
#include "core/text_file.h"
#include "tests/reading/drill_fixture.h"
#include "tests/results/results_tests.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/results/frmink.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmmae.h"
#include "windows/results/frmtokuten.h"
#include "windows/results/frmsiyousya.h"
#include "windows/title/frmhyosi.h"
#include "windows/writing/frmtegaki.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

namespace {

// Stands in the records file's name, in the names of the pictures and in each record line built
// here, so the three agree only while they use this one constant.
const QString hanako = QStringLiteral("はなこ");

// Turns the records on and makes hanako the learner in use, so that LearnerRecords::in_use() and
// the score screen write to her table. It also resets that table to empty: a test that wants
// records in it has to write them after this call.
void choose_hanako(TestEnvironment &env)
{
    auto &s = mkanji2::state();
    s.seiseki_siyou = true;
    s.kojin_gakusyu = true;
    s.gakusyusya_mei = hanako;
    // The first line of a table is its number of records, so this is a table with none; one record
    // would be "1" and then its line.
    env.write_bytes(QStringLiteral("k3はなこ.dat"), "0\r\n");
}

QString ink(const TestEnvironment &env, const QString &name) { return env.file(QStringLiteral("ink/") + name); }

// Where the picture of hanako's record in that row (from 1) goes; no archive.
QString ink_of_row(const TestEnvironment &env, int row)
{
    // The table is read anew at each call, because the path depends on the record as well as on
    // the row. Call it only after the record is in the file: for a row beyond the table, value()
    // gives an empty Record and the path belongs to nothing. Row 1 is table index 0.
    const LearnerRecords records = LearnerRecords::of_learner(env.program_folder(), hanako);
    return records.ink_path(records.read().table.value(row - 1), row);
}

// As large as a composed picture: five cells of 200 across and two of 250 down. The fill matters,
// since a new QImage holds undefined pixels.
QImage a_picture()
{
    QImage picture(1000, 500, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    return picture;
}

// The results window shown from the title screen, and its steps run on it.
void on_results(const std::function<void(frmkekka *)> &steps)
{
    // The steps are handed over before the window is opened, because they have to run while
    // show_results is still busy with the modal window. A QVERIFY that fails inside them leaves
    // only the steps, not the test that called.
    while_modal<frmkekka>(QStringLiteral("frmkekka"), steps);
    navigator::show_results(LearnerRecords::in_use());
}

} // namespace

// QtTest runs a slot ending in _data first and then the slot of the same name once for each row it
// added. Each test makes its own TestEnvironment and puts the files it needs there, so no test
// relies on what another one left.
class TestInk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_all_windows(); }
    void a_writing_drill_leaves_its_ink_and_the_table_shows_it();
    void the_composed_picture();
    void erasing_removes_the_tables_pictures_only();
    void a_picture_that_cannot_be_written_leaves_none_for_its_record();
    void a_record_moved_to_the_archive_keeps_its_picture();
    void pictures_named_by_row_get_their_records_key_data();
    void pictures_named_by_row_get_their_records_key();
    void deleting_a_learner_removes_their_pictures();
    void rows_without_a_picture_data();
    void rows_without_a_picture();
    void odd_ink_files_data();
    void odd_ink_files();
    void the_picture_fits_the_screen_data();
    void the_picture_fits_the_screen();
};

// Goes the whole way a pupil does: title screen, ten written problems, the record, then the
// results window and its ink view. The picture is first checked on disk and then in the view, so a
// failure tells which half broke.
void TestInk::a_writing_drill_leaves_its_ink_and_the_table_shows_it()
{
    TestEnvironment env;
    env.install_shipped_files();
    write_sample_set(env);
    choose_hanako(env);
    mkanji2::state().hozon_basyo = QStringLiteral("app_path");
    auto *title = qobject_cast<frmhyosi *>(navigator::show_title());
    title->opkaki->click();
    title->File1->setCurrentRow(0);
    click(title->cmdok);
    settle();
    auto *drill = qobject_cast<frmtegaki *>(find_window(QStringLiteral("frmtegaki")));
    QVERIFY(drill);
    // Each problem has to be uncovered with cmdtasikame before it is marked. Even k is marked
    // wrong and odd k right, so the drill holds five of each.
    for (int k = 0; k < 10; ++k) {
        click(drill->cmdtasikame);
        click(k % 2 ? drill->cmdmaru : drill->cmdbatu);
        // Going on from the tenth problem brings the end question, so the box must be expected
        // before that click. Answering no skips the look back at the answers.
        if (k == 9)
            env.platform.expect_box(QStringLiteral("今までの答えを見ますか"), QStringLiteral("おわりです"),
                                    MessageButtons::yes_no, MessageAnswer::no);
        click(drill->cmdtugi);
    }
    settle();
    env.platform.verify_all_boxes_shown();

    const auto picture = ink_file::read(ink_of_row(env, 1));
    QVERIFY(picture.has_value());
    QCOMPARE(picture->size(), QSize(1000, 500));
    // Nothing else went into the ink folder but the picture (and its lock's trace, if any).
    QCOMPARE(QDir(env.file(QStringLiteral("ink"))).entryList({QStringLiteral("*.png")}),
             QStringList{QFileInfo(ink_of_row(env, 1)).fileName()});

    // The results window is next opened by itself, with no drill or score screen left to supply
    // the picture; it has to come from the disk.
    close_all_windows();
    // Set as the very last step. If the window never opened, or a QVERIFY left the steps early, it
    // stays false and the check after them fails.
    bool shown = false;
    on_results([&](frmkekka *results) {
        results->Grid1->setCurrentCell(0, 0);
        results->cmdink->click();
        auto *view = results->findChild<frmink *>(QStringLiteral("frmink"));
        QVERIFY(view);
        // The 1000 x 500 picture is shown at the view's greatest width, 640, and 500 * 640 / 1000
        // gives the height of 320.
        QCOMPARE(view->picink->pixmap().size(), QSize(640, 320));
        view->cmdtojiru->click();
        shown = true;
    });
    QVERIFY(shown);
    QCOMPARE(env.platform.boxes.size(), 1); // the end question only
}

// Each cell of the panel in its place, a thin white line between them, a
// caption only under a problem that was asked, and the mark where the pupil
// and the check disagree; a picture that cannot be encoded is not written.
void TestInk::the_composed_picture()
{
    // Smaller than the 200 pixels a cell takes in the picture, so compose has to enlarge the panel
    // and cannot simply copy it.
    constexpr int cell = 60;
    QImage panel(5 * cell, 2 * cell, QImage::Format_RGB32);
    // Hues 36 degrees apart, from 0 to 324, give ten different colours, so a cell drawn in the
    // wrong place is noticed.
    const auto colour_of = [](int position) { return QColor::fromHsv(position * 36, 200, 160).rgb(); };
    {
        // The inner block ends the painter before the panel is handed to compose.
        QPainter painter(&panel);
        for (int position = 0; position < 10; ++position)
            painter.fillRect((position % 5) * cell, (position / 5) * cell, cell, cell, colour_of(position));
    }
    DrillResult drill{DrillMode::writing, QStringLiteral("かく,tabi"), 2, {}};
    // Position 0 is right for both and position 2 wrong for both; only position 1, marked right
    // while the check objects to the shape, is a disagreement. Positions 3 to 9 have no problem
    // and so stand for ones never asked.
    for (const auto &[mark, check] : {std::pair{Marked::right, CheckSaid::right}, {Marked::right, CheckSaid::shape},
                                      {Marked::wrong, CheckSaid::shape}}) {
        ProblemResult problem;
        problem.kanji = QStringLiteral("川");
        problem.mark = mark;
        problem.check = check;
        drill.problems.append(problem);
    }
    const QImage picture = ink_file::compose(panel, cell, drill);
    QCOMPARE(picture.size(), QSize(1000, 500));
    // Looks for any dark pixel in the strip under a cell's ink. For position 7 that is x from 403
    // to 596 and y from 451 to 499: the strip starts below the ink and ends before the next cell,
    // so the coloured cells are never taken for a caption.
    const auto caption_ink = [&](int position) {
        const int left = (position % 5) * 200, top = (position / 5) * 250 + 201;
        for (int y = top; y < top + 49; ++y)
            for (int x = left + 3; x < left + 197; ++x)
                if (qGray(picture.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    for (int position = 0; position < 10; ++position) {
        const int left = (position % 5) * 200, top = (position / 5) * 250;
        QCOMPARE(picture.pixel(left + 100, top + 100), colour_of(position));
        // A second point near the lower edge, which shows that the ink fills the cell down to
        // there and not just around its middle.
        QCOMPARE(picture.pixel(left + 60, top + 190), colour_of(position));
        QCOMPARE(caption_ink(position), position < 3);
        // The mark sits in the upper right corner. Comparing the two truths checks both that
        // position 1 has it and that the other nine do not.
        QCOMPARE(picture.pixel(left + 180, top + 20) == ink_file::disagreement_colour.rgb(), position == 1);
    }
    for (int column = 1; column < 5; ++column) {
        // From the top edge to the bottom one.
        QCOMPARE(picture.pixel(column * 200, 0), qRgb(255, 255, 255));
        QCOMPARE(picture.pixel(column * 200, 499), qRgb(255, 255, 255));
        // The line is two pixels wide. At column 1, x 199 and 200 are white, while 198 still has
        // the left cell's colour and 201 already has the right one's.
        QCOMPARE(picture.pixel(column * 200 - 1, 100), qRgb(255, 255, 255));
        QCOMPARE(picture.pixel(column * 200, 100), qRgb(255, 255, 255));
        QCOMPARE(picture.pixel(column * 200 - 2, 100), colour_of(column - 1));
        QCOMPARE(picture.pixel(column * 200 + 1, 100), colour_of(column));
    }

    TestEnvironment env;
    const QString path = env.file(QStringLiteral("ink/k3はなこ_001.png"));
    // A null image has nothing to encode. The write must report that and leave no file behind, not
    // even an empty one.
    QVERIFY(!ink_file::write(path, QImage()));
    QVERIFY(!QFile::exists(path));
    // A file where the folder should be.
    env.write_bytes(QStringLiteral("blocked"), "x");
    QVERIFY(!ink_file::write(env.file(QStringLiteral("blocked/k3はなこ_001.png")), picture));
    // The same path and the same picture that were part of the two failures now succeed, so those
    // came from the null image and the blocked folder. The test has not made the ink folder
    // itself.
    QVERIFY(ink_file::write(path, picture));
    // PNG loses nothing, so the pixels must be equal; the format is converted first because the
    // reader may hand back another one than RGB32.
    QCOMPARE(ink_file::read(path)->convertToFormat(QImage::Format_RGB32), picture);
}

// The table has one record but two numbered pictures, and erasing must take both. What has to stay
// is kanji23's picture and that of はなこさん, whose name merely begins with はなこ: matching on the bare
// name without what follows it would delete hers too.
void TestInk::erasing_removes_the_tables_pictures_only()
{
    TestEnvironment env;
    env.install_shipped_files();
    choose_hanako(env);
    env.write_bytes(QStringLiteral("k3はなこ.dat"),
                    "1\r\n" + one_record(hanako, "26/04/08", "３年", "かく,tabi", "50点"));
    QVERIFY(QDir().mkpath(env.file(QStringLiteral("ink"))));
    for (const QString &name : {QStringLiteral("k3はなこ_001.png"), QStringLiteral("k3はなこ_002.png"),
                                QStringLiteral("kanji23_001.png"), QStringLiteral("k3はなこさん_001.png")})
        QVERIFY(ink_file::write(ink(env, name), a_picture()));

    // The question is expected before the click that raises it, and the yes is what lets the
    // erasing go on.
    env.platform.expect_box(QStringLiteral("成績を消していいですか。"), QStringLiteral("えんぴつひろば"),
                            MessageButtons::yes_no, MessageAnswer::yes);
    on_results([](frmkekka *results) { results->cmdkesu->click(); });
    env.platform.verify_all_boxes_shown();
    QCOMPARE(QDir(env.file(QStringLiteral("ink"))).entryList({QStringLiteral("*.png")}),
             (QStringList{QStringLiteral("k3はなこさん_001.png"), QStringLiteral("kanji23_001.png")}));
}

// A picture left under the key of the new record (an erase that could not
// remove it) must not stand for it when the new one cannot be written.
void TestInk::a_picture_that_cannot_be_written_leaves_none_for_its_record()
{
    TestEnvironment env;
    env.install_shipped_files();
    choose_hanako(env);
    QVERIFY(QDir().mkpath(env.file(QStringLiteral("ink"))));
    // Builds the record that show_score is going to make, field by field: the date of the test's
    // clock, the grade, the set, and five right as 50点, at row 1 of an empty table. If one field
    // differed, the path would belong to another record and the old picture would still be there
    // at the end.
    const QString stale = LearnerRecords::in_use().ink_path(
        Record{hanako, QStringLiteral("26/04/08"), QStringLiteral("３年"), QStringLiteral("かく,tabi"),
               QStringLiteral("50点")},
        1);
    QVERIFY(ink_file::write(stale, a_picture()));
    // Only paths ending in .png fail, so the table itself can still be written. The fault is set
    // after the old picture is in place, which would otherwise fail too.
    text_file::set_write_fault([](const QString &path) { return path.endsWith(QStringLiteral(".png")); });
    env.platform.expect_box(QStringLiteral("保存できませんでした。"), QStringLiteral("エラー"), MessageButtons::ok);
    DrillResult drill{DrillMode::writing, QStringLiteral("かく,tabi"), 5, {}};
    drill.ink = a_picture();
    navigator::show_score(drill);
    // The fault is not tied to this test's environment, so it is taken away before the checks: one
    // that fails returns at once and would leave it on for the tests that follow.
    text_file::set_write_fault({});
    env.platform.verify_all_boxes_shown();
    QVERIFY(!QFile::exists(stale));
    // The record itself went in.
    QVERIFY(env.read_bytes(QStringLiteral("k3はなこ.dat")).startsWith("1\r\n"));
}

// 101 writing drills alike but for their ink, then one more on the score
// screen: the two oldest are in the archive, and まえの せいせき shows each
// one's own picture.
void TestInk::a_record_moved_to_the_archive_keeps_its_picture()
{
    TestEnvironment env;
    env.install_shipped_files();
    choose_hanako(env);
    // The drills give the same record text, so the ink's width is the only thing that tells them
    // apart.
    const auto drill_with_ink_width = [](int width) {
        DrillResult drill{DrillMode::writing, QStringLiteral("かく,tabi"), 5, {}};
        drill.ink = QImage(width, 40, QImage::Format_RGB32);
        drill.ink.fill(Qt::darkGreen);
        return drill;
    };
    const LearnerRecords records = LearnerRecords::in_use();
    // Drill r has ink 100 + r wide, so these are 101 to 201. With the 300 wide one below there are
    // 102 records: the last 100 stay in the table and the drills 101 and 102 wide go to the
    // archive.
    for (int r = 1; r <= 101; ++r)
        QVERIFY(records.record(drill_with_ink_width(100 + r), env.platform.now()).saved());
    auto *score = qobject_cast<frmtokuten *>(navigator::show_score(drill_with_ink_width(300)));
    QVERIFY(score);
    QVERIFY(score->recorded() == RecordsChange::saved);
    const History history = records.read();
    QCOMPARE(history.archive.size(), 2);
    QCOMPARE(history.table.size(), 100);
    QList<int> widths;
    // Only sets the steps up; they run when cmdkekka is clicked further down.
    while_modal<frmkekka>(QStringLiteral("frmkekka"), [&](frmkekka *results) {
        QCOMPARE(results->cell(100, 5), QStringLiteral("50点"));
        results->cmdmae->click();
        auto *older = results->findChild<frmmae *>(QStringLiteral("frmmae"));
        QVERIFY(older);
        QCOMPARE(older->grdmae->rowCount(), 2);
        // The lower row is opened first, so a view that always showed the first picture, or went
        // through them in order, would give the wrong widths.
        for (const int row : {1, 0}) {
            older->grdmae->setCurrentCell(row, 0);
            older->cmdink->click();
            auto *view = older->findChild<frmink *>(QStringLiteral("frmink"));
            QVERIFY(view);
            widths << view->picink->pixmap().width();
            // Without this, the next findChild could find the old view again and read its picture
            // a second time.
            delete view;
        }
        // The table's first row is the third drill.
        results->Grid1->setCurrentCell(0, 0);
        results->cmdink->click();
        auto *view = results->findChild<frmink *>(QStringLiteral("frmink"));
        QVERIFY(view);
        widths << view->picink->pixmap().width();
    });
    score->cmdkekka->click();
    // Archive row 1, archive row 0, then the first row of the table. Pictures this small are shown
    // unshrunk, so the shown width is the drill's own.
    QCOMPARE(widths, (QList<int>{102, 101, 103}));
    QCOMPARE(env.platform.boxes.size(), 0);
}

// The pictures can be given their new names on either of two ways into the records, and each has
// to do it by itself.
void TestInk::pictures_named_by_row_get_their_records_key_data()
{
    QTest::addColumn<bool>("by_drill"); // else by opening the results window
    QTest::newRow("the results window opened") << false;
    QTest::newRow("a drill recorded") << true;
}

// A full table of an older version, its writing drills' pictures named
// after their rows: each comes to its own record (the first also once moved
// to the archive); one at a reading drill's row or beyond the table stays.
void TestInk::pictures_named_by_row_get_their_records_key()
{
    QFETCH(bool, by_drill);
    TestEnvironment env;
    env.install_shipped_files();
    choose_hanako(env);
    // The first row, one in the middle and the last. When a drill is recorded, row 1 is also the
    // one pushed into the archive.
    const QList<int> writing_rows{1, 50, 100};
    QByteArray table = "100\r\n";
    for (int row = 1; row <= 100; ++row)
        table += one_record(hanako, "26/04/08", "３年", writing_rows.contains(row) ? "かく,tabi" : "よむ,tabi", "50点");
    env.write_bytes(QStringLiteral("k3はなこ.dat"), table);
    for (const int row : writing_rows + QList<int>{2, 150}) {
        // The width carries the old row, so row 50 has a picture 150 wide and can be recognised
        // under whatever name it gets.
        QImage picture(100 + row, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(ink_file::write(ink(env, QStringLiteral("k3はなこ_%1.png").arg(row, 3, 10, QChar(u'0'))), picture));
    }

    const LearnerRecords records = LearnerRecords::in_use();
    int shown_width = 0;
    if (by_drill) {
        DrillResult drill{DrillMode::writing, QStringLiteral("かく,tabi"), 5, {}};
        drill.ink = a_picture();
        QVERIFY(records.record(drill, env.platform.now()).saved());
    } else {
        on_results([&](frmkekka *results) {
            results->Grid1->setCurrentCell(49, 0);
            results->cmdink->click();
            // No check in here: if no view opened, shown_width stays 0 and the comparison after
            // the steps fails.
            if (auto *view = results->findChild<frmink *>(QStringLiteral("frmink")))
                shown_width = view->picink->pixmap().width();
        });
        QCOMPARE(shown_width, 150);
    }
    // The archive and the table together, oldest first. So all[row - 1] is the same record in both
    // cases, even though recording a drill has moved the table on by one.
    const QList<Record> all = records.read().all();
    QCOMPARE(all.size(), by_drill ? 101 : 100);
    for (const int row : writing_rows) {
        const auto picture = records.ink(all[row - 1], row);
        QVERIFY2(picture && picture->width() == 100 + row, qPrintable(QString::number(row)));
    }
    // The three question marks match exactly three characters, so this lists only the pictures
    // still named by row. Those of rows 1, 50 and 100 must be gone from it, not merely copied.
    QCOMPARE(QDir(env.file(QStringLiteral("ink"))).entryList({QStringLiteral("k3はなこ_???.png")}),
             (QStringList{QStringLiteral("k3はなこ_002.png"), QStringLiteral("k3はなこ_150.png")}));
}

void TestInk::deleting_a_learner_removes_their_pictures()
{
    TestEnvironment env;
    env.install_shipped_files();
    // The list of learners begins with their number, followed by one name a line in Shift-JIS. The
    // second name, い, is therefore row 1 of List1.
    env.write_bytes(QStringLiteral("k3siyou.dat"), sjis(QStringLiteral(" 2 \r\nあ\r\nい\r\n")));
    env.write_bytes(QStringLiteral("k3あ.dat"), "0\r\n");
    env.write_bytes(QStringLiteral("k3い.dat"), "0\r\n");
    QVERIFY(QDir().mkpath(env.file(QStringLiteral("ink"))));
    QVERIFY(ink_file::write(ink(env, QStringLiteral("k3あ_001.png")), a_picture()));
    QVERIFY(ink_file::write(ink(env, QStringLiteral("k3い_001.png")), a_picture()));
    auto *window = new frmsiyousya;
    window->show();
    window->List1->setCurrentRow(1);
    env.platform.expect_box(QStringLiteral("消していいですか。"), QStringLiteral("学習者の削除"),
                            MessageButtons::yes_no, MessageAnswer::yes);
    window->cmddel->click();
    env.platform.verify_all_boxes_shown();
    QCOMPARE(QDir(env.file(QStringLiteral("ink"))).entryList({QStringLiteral("*.png")}),
             QStringList{QStringLiteral("k3あ_001.png")});
}

// Row counts from 1, and 0 means that no row is chosen. A file that is there but unreadable gets
// another message than a missing one.
void TestInk::rows_without_a_picture_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message");
    const QString missing = QStringLiteral("見つかりません。");
    const QString unreadable = QStringLiteral("かいた字のファイルを読みこめませんでした。");
    QTest::newRow("a writing drill without its picture") << 1 << missing;
    QTest::newRow("a picture that is no PNG") << 2 << unreadable;
    QTest::newRow("a reading drill") << 3 << missing;
    QTest::newRow("no row chosen") << 0 << missing;
}

void TestInk::rows_without_a_picture()
{
    QFETCH(int, row);
    QFETCH(QString, message);
    TestEnvironment env;
    env.install_shipped_files();
    choose_hanako(env);
    env.write_bytes(QStringLiteral("k3はなこ.dat"),
                    "3\r\n" + one_record(hanako, "26/04/08", "３年", "かく,tabi", "50点") +
                        one_record(hanako, "26/04/08", "３年", "かく,tabi", "60点") +
                        one_record(hanako, "26/04/08", "３年", "よむ,tabi", "70点"));
    QVERIFY(QDir().mkpath(env.file(QStringLiteral("ink"))));
    // Opening for writing creates an empty file, which the temporary closes again at once. The
    // folder has to exist already, as QFile does not make it.
    QVERIFY(QFile(ink_of_row(env, 2)).open(QIODevice::WriteOnly));
    // A proper picture at the reading drill's path: the view must still say there is none, because
    // the record's kind decides and not the file.
    QVERIFY(ink_file::write(ink_of_row(env, 3), a_picture()));

    env.platform.expect_box(message, QStringLiteral("かいた字"), MessageButtons::ok);
    on_results([&](frmkekka *results) {
        // The grid counts from 0, and -1 takes away whatever cell the window chose when it opened.
        if (row > 0)
            results->Grid1->setCurrentCell(row - 1, 0);
        else
            results->Grid1->setCurrentCell(-1, -1);
        results->cmdink->click();
        QVERIFY(!results->findChild<frmink *>(QStringLiteral("frmink")));
    });
    env.platform.verify_all_boxes_shown();
}

// Files in the ink folder that the program never wrote: there but no picture
// it can show is "cannot be read", never "not found".
void TestInk::odd_ink_files_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QRandomGenerator random(28);
    QByteArray noise(60 * 1024 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same noise at each run. The size is a multiple of four, so the
    // 32-bit numbers fill the array to its last byte.
    random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    QTest::newRow("60 MB of noise") << noise;
    QByteArray huge;
    {
        // One bit a pixel keeps this at 18 MB in memory, and a single colour packs into a small
        // file: the picture is huge, the file is not.
        QImage picture(12000, 12000, QImage::Format_Mono);
        picture.fill(1);
        QBuffer buffer(&huge);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
    }
    QTest::newRow("a 12000 x 12000 picture") << huge;
    QByteArray png;
    {
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && a_picture().save(&buffer, "PNG"));
    }
    // The first half keeps a valid beginning, so the file looks like a PNG until its data runs
    // out.
    QTest::newRow("a PNG cut short") << png.left(png.size() / 2);
    QTest::newRow("an empty file") << QByteArray();
}

// The reader has three answers: no value for a file that is not there, a null image for one that
// cannot be read, and otherwise the picture. show_ink takes that answer as it is, and for a null
// image gives the message and opens no window.
void TestInk::odd_ink_files()
{
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    env.write_bytes(QStringLiteral("ink.png"), bytes);
    const auto picture = ink_file::read(env.file(QStringLiteral("ink.png")));
    QVERIFY(picture);
    QVERIFY(picture->isNull());
    env.platform.expect_box(QStringLiteral("かいた字のファイルを読みこめませんでした。"), QStringLiteral("かいた字"),
                            MessageButtons::ok);
    show_ink(nullptr, picture);
    env.platform.verify_all_boxes_shown();
    QVERIFY(!find_window(QStringLiteral("frmink")));
    QVERIFY(!ink_file::read(env.file(QStringLiteral("none.png"))));
}

// A tall or wide picture is shrunk to the screen: the whole window and its
// button stay on it; the program's own picture shows as it is.
void TestInk::the_picture_fits_the_screen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("700 x 20000") << QSize(700, 20000);
    QTest::newRow("20000 x 300") << QSize(20000, 300);
    QTest::newRow("the program's own, 1000 x 500") << QSize(1000, 500);
    QTest::newRow("small") << QSize(200, 100);
}

void TestInk::the_picture_fits_the_screen()
{
    QFETCH(QSize, size);
    TestEnvironment env;
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(ink_file::write(env.file(QStringLiteral("ink.png")), picture));
    show_ink(nullptr, ink_file::read(env.file(QStringLiteral("ink.png"))));
    auto *view = qobject_cast<frmink *>(find_window(QStringLiteral("frmink")));
    QVERIFY(view);
    // The sizes are only meaningful once the window is really on the screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const QRect screen = view->screen()->availableGeometry();
    QVERIFY2(view->width() <= screen.width() && view->height() <= screen.height(),
             qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                            .arg(view->width()).arg(view->height()).arg(screen.width()).arg(screen.height())));
    // The button's corner is put into the window's own coordinates, so that the two rectangles can
    // be compared even if the button lies in an inner widget.
    const QRect button(view->cmdtojiru->mapTo(view, QPoint()), view->cmdtojiru->size());
    QVERIFY(view->rect().contains(button));
    const QSize shown = view->picink->pixmap().size();
    QVERIFY(shown.width() <= 640);
    if (size.width() <= 640 && size.height() <= 300)
        QCOMPARE(shown, size);
    // Shrunk, never stretched, and the picture's shape kept.
    QVERIFY(shown.width() <= size.width() && shown.height() <= size.height());
    // Whole pixels cannot keep the shape exactly, so being one pixel off in either direction is
    // enough. For 700 x 20000 shown 500 high the true width is 17.5: with 18, the height reckoned
    // from it is 514 and fails, but the width is only half a pixel off and passes.
    QVERIFY(qAbs(shown.height() - double(shown.width()) * size.height() / size.width()) <= 1
            || qAbs(shown.width() - double(shown.height()) * size.width() / size.height()) <= 1);
    view->close();
}

REGISTER_TEST(TestInk)
#include "test_ink.moc"
