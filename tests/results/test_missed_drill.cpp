// The score screen's kind line and missed problems, and the drill of just
// those: done again until none is left, in the drill's own mode, and never
// recorded in the results table.

#include "app/register_windows.h"
#include "core/shared_state.h"
#include "tests/reading/drill_fixture.h"
#include "tests/results/results_tests.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/reading/frmkanjiy1.h"
#include "windows/results/frmtokuten.h"
#include "windows/title/frmhyosi.h"
#include "windows/writing/frmtegaki.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

namespace {

// Null when no score screen is open. Each drill brings a new one, so look it up again after a
// drill instead of keeping the old pointer.
frmtokuten *score_screen() { return qobject_cast<frmtokuten *>(find_window(QStringLiteral("frmtokuten"))); }

// What the score screen lists, one "reading kanji" a card shown.
QStringList missed_cards(const frmtokuten *score)
{
    QStringList cards;
    for (const QLabel *card : score->lblmatigai) {
        // Cards without a problem are hidden, not removed. Asking relative to the score window
        // gives the card's own state, whether or not the window itself is on the screen.
        if (!card->isVisibleTo(score))
            continue;
        // The card's text is HTML with the reading and the kanji on separate lines. Turning it
        // into plain text and the line break into a space gives the same form that answer_drill
        // returns, so the two lists can be compared directly.
        QTextDocument text;
        text.setHtml(card->text());
        cards << text.toPlainText().replace(u'\n', u' ');
    }
    return cards;
}

// Answers every problem of the open drill: right where `right` says so.
// Hands back what each problem was, as "reading kanji".
QStringList answer_drill(TestEnvironment &env, bool writing, const QList<bool> &right)
{
    QStringList shown;
    const auto &s = mkanji2::state();
    if (writing) {
        auto *drill = qobject_cast<frmtegaki *>(find_window(QStringLiteral("frmtegaki")));
        // With no drill open, or one of another length, nothing is answered and the empty list
        // makes the caller's comparison fail.
        if (!drill || drill->drill().length() != right.size())
            return {};
        for (int i = 0; i < right.size(); ++i) {
            // The problem's index in the shared arrays, which need not be i. It is read before the
            // clicks, since cmdtugi goes on to the next problem.
            const int k = drill->drill().problem();
            // ichi counts from 1 and mid() from 0: an ichi of 3 with a mojisu of 2 takes the third
            // and fourth characters of the sentence, which are the reading to be written as kotae.
            shown << s.mondai_bun[k].mid(s.ichi[k] - 1, s.mojisu[k]) + u' ' + s.kotae[k];
            click(drill->cmdtasikame);
            click(right[i] ? drill->cmdmaru : drill->cmdbatu);
            // The end question comes at the last problem, whatever the length, so this also holds
            // for the shorter rounds of three and of one.
            if (i == right.size() - 1)
                env.platform.expect_box(QStringLiteral("今までの答えを見ますか"), QStringLiteral("おわりです"),
                                        MessageButtons::yes_no, MessageAnswer::no);
            click(drill->cmdtugi);
        }
    } else {
        auto *drill = qobject_cast<frmkanjiy1 *>(find_window(QStringLiteral("frmkanjiy1")));
        if (!drill || drill->drill().length() != right.size())
            return {};
        for (int i = 0; i < right.size(); ++i) {
            const int k = drill->drill().problem();
            const QString reading = expected_reading(drill);
            shown << reading + u' ' + s.yomi_kanji[k];
            // A lone ん is the wrong answer, so no problem used here may have that as its reading.
            // The reading drill goes on after the check without a click on cmdtugi, and no end
            // question is expected from it.
            click_kana(drill, right[i] ? reading : QStringLiteral("ん"));
            click(drill->cmdtasikame);
            settle();
        }
    }
    settle();
    env.platform.verify_all_boxes_shown();
    return shown;
}

} // namespace

// The first two tests look at the score screen alone; the last goes through whole drills, from the
// title screen to a round with nothing missed, in both modes.
class TestMissedDrill : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_all_windows(); }
    void the_kind_line_follows_the_score_data();
    void the_kind_line_follows_the_score();
    void empty_slots_are_no_missed_problems_data();
    void empty_slots_are_no_missed_problems();
    void missed_problems_again_until_none_is_left_data();
    void missed_problems_again_until_none_is_left();
};

void TestMissedDrill::the_kind_line_follows_the_score_data()
{
    // The number right out of ten; the rows are named after the score it gives. They stand on both
    // sides of each change of the line: 30 and 40, 60 and 70, 90 and 100.
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("line");
    QTest::newRow("0") << 0 << QStringLiteral("いっしょに がんばろう");
    QTest::newRow("30") << 3 << QStringLiteral("いっしょに がんばろう");
    QTest::newRow("40") << 4 << QStringLiteral("もうすこし！");
    QTest::newRow("60") << 6 << QStringLiteral("もうすこし！");
    QTest::newRow("70") << 7 << QStringLiteral("よくできました");
    QTest::newRow("90") << 9 << QStringLiteral("よくできました");
    QTest::newRow("100") << 10 << QStringLiteral("ぜんぶ できたね！すごい！");
}

void TestMissedDrill::the_kind_line_follows_the_score()
{
    QFETCH(int, right);
    QFETCH(QString, line);
    TestEnvironment env;
    load_problems(sample_problems());
    // Fixes the random numbers the drill gets, so that a row runs the same way each time.
    env.platform.random_values = {0.0};
    auto *drill = open_drill();
    answer_problems(drill, right);
    frmtokuten *score = score_screen();
    QVERIFY(score);
    QCOMPARE(score->Label2->text(), QString::number(10 * right));
    QCOMPARE(score->lblhomeru->text(), line);
    // Ten problems were asked, so 3 right must leave seven cards. With all ten right there is no
    // card, and the button for practising them is hidden.
    QCOMPARE(missed_cards(score).size(), 10 - right);
    QCOMPARE(score->cmdmatigai->isVisibleTo(score), right < 10);
    // As large as the buttons beside it, for a finger.
    QVERIFY(score->cmdmatigai->width() >= score->Command1->width());
    QVERIFY(score->cmdmatigai->height() >= score->Command1->height());
    // The first and the last card stand for the whole group. Hidden widgets keep their geometry,
    // so this also holds in the rows where the button or the cards are not shown.
    for (QWidget *control : std::initializer_list<QWidget *>{score->lblhomeru, score->cmdmatigai, score->lblmatigai[0],
                                                             score->lblmatigai[9]})
        for (QWidget *described : std::initializer_list<QWidget *>{score->Label1, score->Label2, score->cmdkekka,
                                                                    score->Command1, score->Command2, score->Command3,
                                                                    score->lblkiroku})
            QVERIFY2(!control->geometry().intersects(described->geometry()),
                     qPrintable(control->objectName() + QStringLiteral(" covers ") + described->objectName()));
}

void TestMissedDrill::empty_slots_are_no_missed_problems_data()
{
    QTest::addColumn<bool>("one_missed");
    QTest::newRow("one missed among empty slots") << true;
    QTest::newRow("none missed, the rest empty") << false;
}

// A set of fewer than ten problems: its empty slots count as not right, but
// there is nothing in them to practise.
void TestMissedDrill::empty_slots_are_no_missed_problems()
{
    QFETCH(bool, one_missed);
    TestEnvironment env;
    // Built by hand and given straight to show_score: one right answer, perhaps one wrong, and no
    // drill window involved.
    DrillResult drill{DrillMode::reading, QStringLiteral("よむ,みじかい"), 1, {}};
    drill.problems << ProblemResult{0, Marked::right, true, false, false, QStringLiteral("川"), QStringLiteral("かわ"),
                                    QString()};
    if (one_missed)
        drill.problems << ProblemResult{1, Marked::wrong, false, false, false, QStringLiteral("山"),
                                        QStringLiteral("やま"), QString()};
    // Fills up to ten, from index 1 or 2. These slots are marked wrong just like a missed problem,
    // so only the empty kanji and reading set them apart.
    for (auto k = static_cast<qint16>(drill.problems.size()); k < 10; ++k)
        drill.problems << ProblemResult{k, Marked::wrong, false, false, false, QString(), QString(), QString()};
    auto *score = qobject_cast<frmtokuten *>(navigator::show_score(drill));
    QVERIFY(score);
    QCOMPARE(missed_cards(score), one_missed ? QStringList{QStringLiteral("やま 山")} : QStringList());
    QCOMPARE(score->cmdmatigai->isVisibleTo(score), one_missed);
}

void TestMissedDrill::missed_problems_again_until_none_is_left_data()
{
    QTest::addColumn<bool>("writing");
    QTest::newRow("reading") << false;
    QTest::newRow("writing") << true;
}

void TestMissedDrill::missed_problems_again_until_none_is_left()
{
    QFETCH(bool, writing);
    TestEnvironment env;
    env.install_shipped_files();
    write_sample_set(env);
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    // With the records on, the first drill is written to the table, and the later comparisons can
    // show that the rounds of missed problems are not.
    s.seiseki_siyou = true;
    auto *title = qobject_cast<frmhyosi *>(navigator::show_title());
    (writing ? title->opkaki : title->opyomi)->click();
    title->File1->setCurrentRow(0);
    const auto &state = mkanji2::state();
    // Nobody chosen: the pupil goes on as everyone.
    if (state.seiseki_siyou && !(state.kojin_gakusyu && !state.gakusyusya_mei.isEmpty()))
        env.platform.expect_box(QStringLiteral("だれが がくしゅうするか えらんでね。"), QStringLiteral("学習する人"),
                                MessageButtons::learner_or_everyone, MessageAnswer::no);
    click(title->cmdok);
    settle();

    // Three missed: listed in the order shown, the drill recorded once.
    const QList<bool> seven_right{true, true, false, true, true, false, true, true, true, false};
    const QStringList shown = answer_drill(env, writing, seven_right);
    QCOMPARE(shown.size(), 10);
    frmtokuten *score = score_screen();
    QVERIFY(score);
    QCOMPARE(score->Label2->text(), QStringLiteral("70"));
    QCOMPARE(score->lblhomeru->text(), QStringLiteral("よくできました"));
    QCOMPARE(missed_cards(score), (QStringList{shown[2], shown[5], shown[9]}));
    QVERIFY(score->cmdmatigai->isVisibleTo(score));
    // The caption is broken over lines to fit the button, so the breaks are taken out before
    // comparing.
    QCOMPARE(score->cmdmatigai->text().replace(u'\n', QString()), QStringLiteral("まちがえたもんだいをする"));
    // The whole file is kept, not just its count, so that a round of missed problems cannot change
    // a single byte unnoticed.
    const QByteArray recorded = env.read_bytes("kanji23.dat");
    QVERIFY(recorded.startsWith("1\r\n"));

    // Those three again, in the same mode: two right this time, one left.
    click(score->cmdmatigai);
    settle();
    QVERIFY(!score_screen());
    // The same three in the order the cards listed them. Position 1 of this round is wrong, and
    // that is shown[5] of the first drill.
    QCOMPARE(answer_drill(env, writing, {true, false, true}), (QStringList{shown[2], shown[5], shown[9]}));
    score = score_screen();
    QVERIFY(score);
    // A round of missed problems counts problems and not points: 2 right of 3 is shown as 2 with
    // もん after it, not as 20 or 67.
    QCOMPARE(score->Label1->text(), QStringLiteral("まちがえた 3もんの うち"));
    QCOMPARE(score->Label2->text(), QStringLiteral("2"));
    QCOMPARE(score->Label3->text(), QStringLiteral("もん"));
    // The kind line goes by the share that was right: two of three is about 67 in a hundred, still
    // below the 70 that earns よくできました.
    QCOMPARE(score->lblhomeru->text(), QStringLiteral("もうすこし！"));
    QCOMPARE(missed_cards(score), QStringList{shown[5]});
    QVERIFY(score->cmdmatigai->isVisibleTo(score));
    QCOMPARE(env.read_bytes("kanji23.dat"), recorded);
    // The table can still be looked at.
    QVERIFY(score->cmdkekka->isVisibleTo(score));

    // The last one, right: none left.
    click(score->cmdmatigai);
    settle();
    // Only what was missed in the round just done comes again, not the first three, so the rounds
    // grow shorter until nothing is left.
    QCOMPARE(answer_drill(env, writing, {true}), QStringList{shown[5]});
    score = score_screen();
    QVERIFY(score);
    QCOMPARE(score->Label1->text(), QStringLiteral("まちがえた 1もんの うち"));
    QCOMPARE(score->Label2->text(), QStringLiteral("1"));
    // One of one is everything right, so the line is the one for 100 although the number shown is
    // 1.
    QCOMPARE(score->lblhomeru->text(), QStringLiteral("ぜんぶ できたね！すごい！"));
    QVERIFY(missed_cards(score).isEmpty());
    QVERIFY(!score->cmdmatigai->isVisibleTo(score));
    QCOMPARE(env.read_bytes("kanji23.dat"), recorded);

    // もういちどする is the whole drill again, recorded as before.
    click(score->Command1);
    settle();
    QCOMPARE(answer_drill(env, writing, QList<bool>(10, true)).size(), 10);
    QVERIFY(env.read_bytes("kanji23.dat").startsWith("2\r\n"));
}

REGISTER_TEST(TestMissedDrill)
#include "test_missed_drill.moc"
