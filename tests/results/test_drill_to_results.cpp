// Drills recorded end to end on the real windows: the results table switched
// on at the title screen, reading and writing drills for everyone and for a
// learner added in the learner window, the records looked at and named from
// the score screen, and a full table.

#include "app/register_windows.h"
#include "core/class_summary.h"
#include "core/problem_log.h"
#include "core/review_schedule.h"
#include "core/shared_state.h"
#include "core/text_file.h"
#include "tests/reading/drill_fixture.h"
#include "tests/results/results_tests.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/reading/frmkanjiy1.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmsiyousya.h"
#include "windows/results/frmtokuten.h"
#include "windows/title/frmhyosi.h"
#include "windows/writing/frmtegaki.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

frmhyosi *title_screen() { return qobject_cast<frmhyosi *>(find_window(QStringLiteral("frmhyosi"))); }

frmtokuten *score_screen() { return qobject_cast<frmtokuten *>(find_window(QStringLiteral("frmtokuten"))); }

// A results window that is loaded, if any.
frmkekka *loaded_results() { return qobject_cast<frmkekka *>(find_window(QStringLiteral("frmkekka"))); }

// Answers the ten problems of the open drill, the first `right` right and the
// rest wrong, on to the score screen. The writing drill reveals each answer
// and is marked by hand; its end question is answered no.
void answer_drill(TestEnvironment &env, bool writing, int right)
{
    if (writing) {
        auto *drill = qobject_cast<frmtegaki *>(find_window(QStringLiteral("frmtegaki")));
        QVERIFY(drill);
        for (int k = 0; k < 10; ++k) {
            click(drill->cmdtasikame);
            click(k < right ? drill->cmdmaru : drill->cmdbatu);
            if (k == 9)
                env.platform.expect_box(QStringLiteral("今までの答えを見ますか"), QStringLiteral("おわりです"),
                                        MessageButtons::yes_no, MessageAnswer::no);
            click(drill->cmdtugi);
        }
        settle();
        env.platform.verify_all_boxes_shown();
    } else {
        auto *drill = qobject_cast<frmkanjiy1 *>(find_window(QStringLiteral("frmkanjiy1")));
        QVERIFY(drill);
        answer_problems(drill, right);
    }
    QVERIFY(score_screen());
}

// From the title screen: the drill of that mode on the only set, answered so.
void run_drill(TestEnvironment &env, bool writing, int right)
{
    frmhyosi *title = title_screen();
    QVERIFY(title);
    (writing ? title->opkaki : title->opyomi)->click();
    title->File1->setCurrentRow(0);
    const auto &state = mkanji2::state();
    // Nobody chosen: the pupil goes on as everyone.
    if (state.seiseki_siyou && !(state.kojin_gakusyu && !state.gakusyusya_mei.isEmpty()))
        env.platform.expect_box(QStringLiteral("だれが がくしゅうするか えらんでね。"), QStringLiteral("学習する人"),
                                MessageButtons::learner_or_everyone, MessageAnswer::no);
    click(title->cmdok);
    settle();
    answer_drill(env, writing, right);
}

// The per-problem log beside a results file; fails the test when it cannot be read.
QList<problem_log::Line> log_of(const TestEnvironment &env, const QString &results_name)
{
    const auto lines = problem_log::read(problem_log::path_for(env.file(results_name)));
    if (!lines)
        QTest::qFail("the log cannot be read", __FILE__, __LINE__);
    return lines.value_or(QList<problem_log::Line>{});
}

// One line per problem of the drill, in the order shown: the first `right` of
// them right, each with its kanji and reading from the set, every problem once.
void check_logged_drill(const QList<problem_log::Line> &lines, const QString &content, const QString &when,
                        int right)
{
    QCOMPARE(lines.size(), 10);
    QList<int> problems;
    for (int k = 0; k < 10; ++k) {
        const problem_log::Line &line = lines[k];
        QCOMPARE(line.when, when);
        QCOMPARE(line.content, content);
        QCOMPARE(line.right, k < right);
        QVERIFY(!line.redone);
        QVERIFY(line.problem >= 1 && line.problem <= 10);
        const Problem p = sample_problems()[line.problem - 1];
        QCOMPARE(line.kanji, p.kanji);
        QCOMPARE(line.reading, p.question.mid(p.position - 1, p.length));
        problems << line.problem;
    }
    std::sort(problems.begin(), problems.end());
    QCOMPARE(problems, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

} // namespace

class TestDrillToResults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_all_windows(); }
    void drills_for_everyone_and_for_a_learner_data();
    void drills_for_everyone_and_for_a_learner();
    void a_drill_past_100_records_data();
    void a_drill_past_100_records();
    void a_set_named_beyond_code_page_932_data();
    void a_set_named_beyond_code_page_932();
    void a_traced_right_answer_is_no_miss();
    void a_log_saved_back_in_code_page_932_takes_the_drill();
    void a_log_that_cannot_be_written_is_told();
};

void TestDrillToResults::drills_for_everyone_and_for_a_learner_data()
{
    QTest::addColumn<bool>("writing");
    QTest::newRow("reading") << false;
    QTest::newRow("writing") << true;
}

void TestDrillToResults::drills_for_everyone_and_for_a_learner()
{
    QFETCH(bool, writing);
    const QString content = writing ? QStringLiteral("かく,tabi") : QStringLiteral("よむ,tabi");
    TestEnvironment env;
    env.install_shipped_files();
    write_sample_set(env);
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    navigator::show_title();
    env.platform.expect_box(
        QStringLiteral("成績表を使用すると、学習した人ごとに成績が記録されます。\r成績表を使用しますか。"),
        QStringLiteral("成績表について"), MessageButtons::yes_no, MessageAnswer::yes);
    title_screen()->mnuonsiyou->trigger();

    // Everyone: recorded as soon as the score shows.
    run_drill(env, writing, 7);
    frmtokuten *score = score_screen();
    QVERIFY(score->cmdkekka->isVisible());
    QCOMPARE(env.read_bytes("kanji23.dat"), "1\r\n" + one_record("", "26/04/08", "３年", content, "70点"));
    check_logged_drill(log_of(env, "kanji23.dat"), content, QStringLiteral("2026-04-08 09:30"), 7);
    // Recorded without loading a window.
    QVERIFY(!loaded_results());

    // Looked at from the score screen: the record just made, named and graded, saved by OK.
    while_modal<frmkekka>(QStringLiteral("frmkekka"), [&](frmkekka *results) {
        QVERIFY(results->isModal());
        QCOMPARE(results->kiroku_su, 1);
        type_text(results->txtnamae, QStringLiteral("ゆうき"));
        results->op1[3]->click();
        results->cmdok->click();
    });
    score->cmdkekka->click();
    QCOMPARE(env.read_bytes("kanji23.dat"), "1\r\n" + one_record("ゆうき", "26/04/08", "４年", content, "70点"));
    // Once more: loaded anew from the file, the record there once.
    while_modal<frmkekka>(QStringLiteral("frmkekka"), [](frmkekka *results) {
        QCOMPARE(results->kiroku_su, 1);
        QCOMPARE(results->cell(1, 1), QStringLiteral("ゆうき"));
        results->close();
    });
    score->cmdkekka->click();
    QCOMPARE(env.read_bytes("kanji23.dat").left(3), QByteArray("1\r\n"));

    // A new learner from the title screen, and a drill of hers.
    click(score->Command2);
    settle();
    QVERIFY(!loaded_results());
    while_modal<frmsiyousya>(QStringLiteral("frmsiyousya"), [](frmsiyousya *learners) {
        learners->Option3->click();
        type_text(learners->Text1, QStringLiteral("はなこ"));
        learners->Command2->click();
    });
    title_screen()->cmdsiyosya->click();
    QCOMPARE(s.gakusyusya_mei, QStringLiteral("はなこ"));
    env.platform.clock = QDateTime(QDate(2026, 12, 1), QTime(15, 5));
    run_drill(env, writing, 4);
    const QByteArray first = one_record("はなこ", "26/12/01", "３年", content, "40点");
    QCOMPARE(env.read_bytes("k3はなこ.dat"), "1\r\n" + first);
    QCOMPARE(env.read_bytes("kanji23.dat"), "1\r\n" + one_record("ゆうき", "26/04/08", "４年", content, "70点"));
    check_logged_drill(log_of(env, "k3はなこ.dat"), content, QStringLiteral("2026-12-01 15:05"), 4);
    QCOMPARE(log_of(env, "kanji23.dat").size(), 10);

    // The same drill again: the next score screen records the next drill.
    click(score_screen()->Command1);
    settle();
    QVERIFY(!loaded_results());
    answer_drill(env, writing, 10);
    QCOMPARE(env.read_bytes("k3はなこ.dat"),
             "2\r\n" + first + one_record("はなこ", "26/12/01", "３年", content, "100点"));
    const QList<problem_log::Line> both = log_of(env, "k3はなこ.dat");
    QCOMPARE(both.size(), 20);
    check_logged_drill(both.mid(10), content, QStringLiteral("2026-12-01 15:05"), 10);

    // Erasing her table leaves everyone's alone.
    while_modal<frmkekka>(QStringLiteral("frmkekka"), [&env](frmkekka *results) {
        env.platform.expect_box(QStringLiteral("成績を消していいですか。"), QStringLiteral("えんぴつひろば"),
                                MessageButtons::yes_no, MessageAnswer::yes);
        results->cmdkesu->click();
    });
    score_screen()->cmdkekka->click();
    QCOMPARE(env.read_bytes("k3はなこ.dat"), QByteArray("0\r\n"));
    QCOMPARE(env.read_bytes("kanji23.dat").left(3), QByteArray("1\r\n"));
    // Her log is emptied with her table; everyone's keeps its drill.
    QVERIFY(QFile::exists(problem_log::path_for(env.file("k3はなこ.dat"))));
    QCOMPARE(log_of(env, "k3はなこ.dat").size(), 0);
    QCOMPARE(log_of(env, "kanji23.dat").size(), 10);
    env.platform.verify_all_boxes_shown();

    // Deleting her takes her table and her log; everyone's stay.
    click(score_screen()->Command1);
    settle();
    answer_drill(env, writing, 5);
    QCOMPARE(log_of(env, "k3はなこ.dat").size(), 10);
    click(score_screen()->Command2);
    settle();
    while_modal<frmsiyousya>(QStringLiteral("frmsiyousya"), [&env](frmsiyousya *learners) {
        env.platform.expect_box(QStringLiteral("消していいですか。"), QStringLiteral("学習者の削除"),
                                MessageButtons::yes_no, MessageAnswer::yes);
        learners->cmddel->click();
    });
    title_screen()->cmdsiyosya->click();
    env.platform.verify_all_boxes_shown();
    QVERIFY(!QFile::exists(env.file("k3はなこ.dat")));
    QVERIFY(!QFile::exists(problem_log::path_for(env.file("k3はなこ.dat"))));
    QCOMPARE(log_of(env, "kanji23.dat").size(), 10);
}

void TestDrillToResults::a_drill_past_100_records_data()
{
    QTest::addColumn<int>("on_file");
    QTest::newRow("99 records") << 99;
    QTest::newRow("100 records: the oldest to the archive") << 100;
}

void TestDrillToResults::a_drill_past_100_records()
{
    QFETCH(int, on_file);
    TestEnvironment env;
    env.write_bytes("kanji23.dat", table_bytes(on_file));
    auto &s = mkanji2::state();
    s.seiseki_siyou = true;
    const DrillResult drill{DrillMode::reading, QStringLiteral("よむ,tabi"), 9, {}};
    auto *score = qobject_cast<frmtokuten *>(navigator::show_score(drill));
    const bool moved = on_file == 100;
    // The file keeps the newest 100, the drill last; the oldest is in the archive.
    const auto old_record = [](int r) {
        return one_record(QStringLiteral("n%1").arg(r), "26/01/01", "２年", "よむ,山", "50点");
    };
    QByteArray kept;
    for (int r = moved ? 2 : 1; r <= on_file; ++r)
        kept += old_record(r);
    const auto newest = [](const QString &name) {
        return one_record(name, "26/04/08", "２年", "よむ,tabi", "90点");
    };
    QCOMPARE(env.read_bytes("kanji23.dat"), "100\r\n" + kept + newest(""));
    QCOMPARE(QFile::exists(env.file("kiroku/kanji23.old.dat")), moved);
    if (moved)
        QCOMPARE(env.read_bytes("kiroku/kanji23.old.dat"),
                 "1\r\n" + old_record(1));
    QCOMPARE(env.platform.boxes.size(), 0);
    QVERIFY(!score->lblkiroku->isVisible());
    QVERIFY(score->recorded() == RecordsChange::saved);

    while_modal<frmkekka>(QStringLiteral("frmkekka"), [&](frmkekka *results) {
        QTest::qWait(1);
        QCOMPARE(results->kiroku_su, 100);
        QCOMPARE(results->cell(100, 5), QStringLiteral("90点"));
        QCOMPARE(results->cmdmae->isEnabled(), moved);
        // The name box offers the previous record's name.
        QCOMPARE(results->txtnamae->text(), QStringLiteral("n%1").arg(on_file));
        results->cmdok->click();
    });
    score->cmdkekka->click();
    env.platform.verify_all_boxes_shown();
    QCOMPARE(env.platform.boxes.size(), 0);
    // OK names the newest record.
    QCOMPARE(env.read_bytes("kanji23.dat"), "100\r\n" + kept + newest(QStringLiteral("n%1").arg(on_file)));
}

void TestDrillToResults::a_set_named_beyond_code_page_932_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("content");
    QTest::newRow("a Hangul letter") << "caf한" << "よむ,caf〓";
    QTest::newRow("beyond the BMP") << "𠮷😀" << "よむ,〓〓";
}

// A set copied in under such a name: its drills are recorded all the same.
void TestDrillToResults::a_set_named_beyond_code_page_932()
{
    QFETCH(QString, set);
    QFETCH(QString, content);
    TestEnvironment env;
    env.install_shipped_files();
    write_sample_set(env);
    QVERIFY(QFile::rename(env.file(QStringLiteral("tabi.ka3")), env.file(set + QStringLiteral(".ka3"))));
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    s.seiseki_siyou = true;
    navigator::show_title();
    run_drill(env, false, 7);
    QVERIFY(score_screen()->recorded() == RecordsChange::saved);
    QVERIFY(!score_screen()->lblkiroku->isVisible());
    QCOMPARE(env.read_bytes("kanji23.dat"), "1\r\n" + one_record("", "26/04/08", "３年", content, "70点"));
}

// The first problem traced and marked ○, the second marked ×: only the
// second is a miss, in the log, the results window, the class overview and
// the review schedule.
void TestDrillToResults::a_traced_right_answer_is_no_miss()
{
    TestEnvironment env;
    env.install_shipped_files();
    write_sample_set(env);
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    s.seiseki_siyou = true;
    navigator::show_title();
    title_screen()->opkaki->click();
    title_screen()->File1->setCurrentRow(0);
    env.platform.expect_box(QStringLiteral("だれが がくしゅうするか えらんでね。"), QStringLiteral("学習する人"),
                            MessageButtons::learner_or_everyone, MessageAnswer::no);
    click(title_screen()->cmdok);
    settle();
    auto *drill = qobject_cast<frmtegaki *>(find_window(QStringLiteral("frmtegaki")));
    QVERIFY(drill);
    for (int k = 0; k < 10; ++k) {
        if (k == 0)
            click(drill->cmdrensyu);
        click(drill->cmdtasikame);
        click(k == 1 ? drill->cmdbatu : drill->cmdmaru);
        if (k == 9)
            env.platform.expect_box(QStringLiteral("今までの答えを見ますか"), QStringLiteral("おわりです"),
                                    MessageButtons::yes_no, MessageAnswer::no);
        click(drill->cmdtugi);
    }
    settle();
    QVERIFY(score_screen());
    QCOMPARE(env.read_bytes("kanji23.dat"), "1\r\n" + one_record("", "26/04/08", "３年", "かく,tabi", "80点"));

    const QList<problem_log::Line> lines = log_of(env, "kanji23.dat");
    QCOMPARE(lines.size(), 10);
    QVERIFY(lines[0].right && lines[0].traced);
    QVERIFY(!lines[1].right && !lines[1].traced);
    const QString traced = lines[0].kanji, missed = lines[1].kanji;
    QVERIFY(std::none_of(lines.begin() + 1, lines.end(), [](const problem_log::Line &l) { return l.traced; }));

    // The class overview.
    const class_summary::Learner everyone = class_summary::summarise(
        class_summary::read_records(env.program_folder(), false, QString()), class_summary::Period::all,
        env.platform.now().date());
    QStringList counted;
    for (const class_summary::KanjiCount &count : everyone.writing_missed)
        counted << QStringLiteral("%1:%2").arg(count.kanji).arg(count.misses);
    QStringList expected;
    for (const QString &kanji : class_summary::kanji_of(missed))
        expected << kanji + QStringLiteral(":1");
    expected.sort();
    counted.sort();
    QCOMPARE(counted, expected);

    // The review schedule and the weak kanji.
    const review_schedule::Schedule schedule(lines);
    const review_schedule::Kanji *traced_kanji = schedule.find(traced, DrillMode::writing);
    QVERIFY(traced_kanji);
    QVERIFY(!traced_kanji->scheduled);
    QCOMPARE(traced_kanji->misses, 0);
    const QList<const review_schedule::Kanji *> weak = schedule.most_missed(DrillMode::writing);
    QCOMPARE(weak.size(), 1);
    QCOMPARE(weak[0]->kanji, missed);

    // The results window.
    while_modal<frmkekka>(QStringLiteral("frmkekka"), [&](frmkekka *results) {
        QStringList shown;
        for (const QString &kanji : expected)
            shown << kanji.chopped(2) + QStringLiteral("（1回）");
        QCOMPARE(results->lblmatigai->text(), QStringLiteral("よくまちがえる字\n") + shown.join(u'\n'));
        results->close();
    });
    score_screen()->cmdkekka->click();
    env.platform.verify_all_boxes_shown();
}

// A spreadsheet saved the log back in code page 932: the drill is logged all
// the same, with no box, and the log as it was is kept beside it.
void TestDrillToResults::a_log_saved_back_in_code_page_932_takes_the_drill()
{
    TestEnvironment env;
    env.install_shipped_files();
    write_sample_set(env);
    QDir(env.program_folder()).mkpath(QStringLiteral("kiroku"));
    const QByteArray old = sjis(QStringLiteral("日時,学習した内容,問題,漢字,よみ,正誤,やりなおし,チェック\r\n"
                                               "2026-04-07 09:30,\"よむ,tabi\",1,山,やま,×,0,\r\n"));
    env.write_bytes(QStringLiteral("kiroku/kanji23.csv"), old);
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    s.seiseki_siyou = true;
    navigator::show_title();
    run_drill(env, false, 7);
    env.platform.verify_all_boxes_shown();
    QVERIFY(score_screen()->recorded() == RecordsChange::saved);
    QVERIFY(!score_screen()->lblkiroku->isVisible());
    const QList<problem_log::Line> lines = log_of(env, "kanji23.dat");
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines[0].kanji, QStringLiteral("山"));
    check_logged_drill(lines.mid(1), QStringLiteral("よむ,tabi"), QStringLiteral("2026-04-08 09:30"), 7);
    QCOMPARE(env.read_bytes(QStringLiteral("kiroku/kanji23.csv.bak")), old);
}

// The record went in but its per-problem lines did not: the teacher is told,
// the pupil's screen says nothing is wrong with the record.
void TestDrillToResults::a_log_that_cannot_be_written_is_told()
{
    TestEnvironment env;
    env.install_shipped_files();
    mkanji2::state().seiseki_siyou = true;
    DrillResult drill{DrillMode::reading, QStringLiteral("よむ,山"), 0, {}};
    drill.problems = {ProblemResult{0, Marked::wrong, false, false, false, QStringLiteral("山"),
                                    QStringLiteral("やま"), QString()}};
    text_file::set_write_fault([](const QString &path) { return path.endsWith(QStringLiteral(".csv")); });
    env.platform.expect_box(QStringLiteral("保存できませんでした。"), QStringLiteral("エラー"), MessageButtons::ok);
    auto *score = qobject_cast<frmtokuten *>(navigator::show_score(drill));
    text_file::set_write_fault({});
    env.platform.verify_all_boxes_shown();
    QVERIFY(score);
    QVERIFY(score->recorded() == RecordsChange::saved);
    QVERIFY(score->lblkiroku->isHidden());
    QVERIFY(env.read_bytes("kanji23.dat").startsWith("1\r\n"));
    QVERIFY(!QFile::exists(env.file("kiroku/kanji23.csv")));
}

REGISTER_TEST(TestDrillToResults)
#include "test_drill_to_results.moc"
