// A whole reading drill as a pupil plays it: from the title screen, answers
// on the kana keys, a redo, the hint, the score, and the same drill again.

#include "app/register_windows.h"
#include "core/shared_state.h"
#include "tests/reading/drill_fixture.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/reading/frmkanjiy1.h"
#include "windows/results/frmtokuten.h"
#include "windows/title/frmhyosi.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Plays one drill of ten questions through the real windows, with files, random numbers and sounds
// under the control of TestEnvironment. The single long test drives the title screen, the drill,
// the score screen and a second drill in turn, so each step relies on the state the earlier ones
// left. answer() enters and marks one reading, and settle() after it brings the next question or
// window. The count of right answers, the visible blocks and the recorded sounds are followed side
// by side.
class TestWholeDrill : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void a_pupil_runs_a_drill_from_the_title_screen_to_the_score();
};

void TestWholeDrill::initTestCase()
{
    init_test_application();
    register_all_windows();
}

namespace {

// One block stands for each right answer that counted. isVisibleTo() asks whether a block would
// show if picten did, so the count does not depend on the window being on screen.
int visible_blocks(const frmkanjiy1 *drill)
{
    int shown = 0;
    for (const QLabel *block : drill->lblten)
        shown += block->isVisibleTo(drill->picten) ? 1 : 0;
    return shown;
}

// Enters the answer on the keys and presses たしかめる; the marking shown.
void answer(frmkanjiy1 *drill, const QString &kana)
{
    click_kana(drill, kana);
    // A failed check returns from this helper only: the answer is then not marked, the caller
    // carries on, and the test still counts as failed.
    QCOMPARE(drill->txtkana->text(), kana);
    click(drill->cmdtasikame);
}

} // namespace

void TestWholeDrill::a_pupil_runs_a_drill_from_the_title_screen_to_the_score()
{
    TestEnvironment env;
    // Written before the title screen opens, since its list must show exactly this one set.
    write_sample_set(env);
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    // Every draw 0: the problems come as 0, 2, 3, 4, 5, 6, 7, 8, 9, 1.
    env.platform.random_values = {0.0};

    auto *title = qobject_cast<frmhyosi *>(navigator::show_title());
    QVERIFY(title);
    QCOMPARE(title->File1->count(), 1);
    QListWidget *list = title->File1;
    // A list takes its mouse events on the viewport, and visualItemRect() gives the row's place in
    // the viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(0)).center());
    click(title->cmdok);
    settle();

    auto *drill = qobject_cast<frmkanjiy1 *>(find_window(QStringLiteral("frmkanjiy1")));
    QVERIFY(drill);
    QVERIFY(drill->isVisible());
    QVERIFY(!find_window(QStringLiteral("frmhyosi")));
    QCOMPARE(s.gakusyu_naiyou, QStringLiteral("よむ,tabi"));
    QCOMPARE(drill->drill().seikai_su(), 0);

    // 1: right.
    QCOMPARE(drill->lblkai->text(), QStringLiteral("だい１もん"));
    QCOMPARE(drill->lblmondai->text(), QStringLiteral("駅まであるく"));
    // On the first question there is nothing to go back to.
    QVERIFY(!drill->cmdmodoru->isEnabled());
    answer(drill, QStringLiteral("えき"));
    QCOMPARE(drill->lblmaru->text(), QStringLiteral("○"));
    QCOMPARE(drill->Label1->text(), QStringLiteral("えき"));
    QCOMPARE(visible_blocks(drill), 1);
    settle();

    // 2: wrong.
    QCOMPARE(drill->lblkai->text(), QStringLiteral("だい２もん"));
    QCOMPARE(drill->lblmondai->text(), QStringLiteral("寒いふゆ"));
    QVERIFY(drill->cmdmodoru->isEnabled());
    answer(drill, QStringLiteral("さか"));
    QCOMPARE(drill->lblmaru->text(), QStringLiteral("×"));
    // After a wrong answer the label shows the right reading, not what was typed.
    QCOMPARE(drill->Label1->text(), QStringLiteral("さむ"));
    settle();

    // Back to 2 and right this time: marked, but no score and no sound.
    QCOMPARE(drill->lblkai->text(), QStringLiteral("だい３もん"));
    // The drill has already moved on to question 3, so going back means the question just marked.
    click(drill->cmdmodoru);
    QCOMPARE(drill->lblkai->text(), QStringLiteral("なおし"));
    QCOMPARE(drill->lblmondai->text(), QStringLiteral("寒いふゆ"));
    // During a redo there is no going back a further step.
    QVERIFY(!drill->cmdmodoru->isEnabled());
    // Taken after question 2's own sound, so that any sound made by the redo would show as a
    // difference.
    const qsizetype sounds_before_redo = env.platform.sounds.size();
    answer(drill, QStringLiteral("さむ"));
    QCOMPARE(drill->lblmaru->text(), QStringLiteral("○"));
    // Still 1, from question 1: putting question 2 right earns no point and no block.
    QCOMPARE(drill->drill().seikai_su(), 1);
    QCOMPARE(visible_blocks(drill), 1);
    QCOMPARE(env.platform.sounds.size(), sounds_before_redo);
    settle();

    // 3 again, with the hint, marked with Enter.
    QCOMPARE(drill->lblkai->text(), QStringLiteral("だい３もん"));
    QCOMPARE(drill->lblmondai->text(), QStringLiteral("にわにきを植る"));
    QVERIFY(drill->cmdmodoru->isEnabled());
    click(drill->lblhinto);
    // The hint gives away only the first kana of うえ.
    QCOMPARE(drill->lblhinto->text(), QStringLiteral("う"));
    click_kana(drill, QStringLiteral("うえ"));
    // answer() is not used here because it would press the button instead of Enter.
    QTest::keyClick(drill->txtkana, Qt::Key_Return);
    QCOMPARE(drill->lblmaru->text(), QStringLiteral("○"));
    settle();
    // The hint is covered again for the next question.
    QCOMPARE(drill->lblhinto->text(), QStringLiteral("？"));

    // 4: right, with a small kana.
    answer(drill, QStringLiteral("しゅくだい"));
    settle();
    // 5: a slip wiped with けす, then right.
    click_kana(drill, QStringLiteral("びよ"));
    click(drill->cmdkesu);
    // けす empties the whole box, not just the last kana.
    QCOMPARE(drill->txtkana->text(), QString());
    answer(drill, QStringLiteral("びょういん"));
    QCOMPARE(drill->lblmaru->text(), QStringLiteral("○"));
    settle();
    // 6: wrong; 7, 8: right; 9: wrong; 10: right.
    answer(drill, QStringLiteral("おく"));
    settle();
    answer(drill, QStringLiteral("さかな"));
    settle();
    answer(drill, QStringLiteral("にわ"));
    settle();
    answer(drill, QStringLiteral("およい"));
    settle();
    QCOMPARE(drill->lblkai->text(), QStringLiteral("だい１０もん"));
    answer(drill, QStringLiteral("あつ"));
    // Right were 1, 3, 4, 5, 7, 8 and 10, which makes seven; the redo of 2 is left out. This is
    // read before settle(), because the score screen then replaces the drill.
    QCOMPARE(visible_blocks(drill), 7);
    QCOMPARE(drill->drill().seikai_su(), 7);
    const QString seikai = QStringLiteral("seikai.wav");
    const QString matigai = QStringLiteral("matigai.wav");
    // Ten sounds for ten questions, in the order asked, with the wrong ones at 2, 6 and 9.
    QCOMPARE(env.platform.sounds, (QStringList{seikai, matigai, seikai, seikai, seikai, matigai, seikai,
                                               seikai, matigai, seikai}));
    settle();

    // The score screen has taken the drill's place.
    QVERIFY(!find_window(QStringLiteral("frmkanjiy1")));
    auto *score = qobject_cast<frmtokuten *>(find_window(QStringLiteral("frmtokuten")));
    QVERIFY(score);
    QVERIFY(score->isVisible());
    QCOMPARE(score->Label2->text(), QStringLiteral("70"));
    // The button belongs to the results table, which this test does not switch on.
    QVERIFY(!score->cmdkekka->isVisibleTo(score));
    // The window keeps the plain count; only the label shows it times ten.
    QCOMPARE(score->result.seikai_su, 7);

    // Once more: a fresh drill on the same set.
    click(score->Command1);
    settle();
    QVERIFY(!find_window(QStringLiteral("frmtokuten")));
    auto *again = qobject_cast<frmkanjiy1 *>(find_window(QStringLiteral("frmkanjiy1")));
    QVERIFY(again);
    QVERIFY(again->isVisible());
    // The seven right answers of the first round must not carry over.
    QCOMPARE(again->drill().seikai_su(), 0);
    QCOMPARE(again->lblkai->text(), QStringLiteral("だい１もん"));
    QCOMPARE(visible_blocks(again), 0);
    QCOMPARE(again->lblmondai->text(), QStringLiteral("駅まであるく"));
    // Index 9 is the set's last problem, so the whole set is still loaded for the second round.
    QCOMPARE(s.mondai_bun[9], QStringLiteral("うみでおよぐ"));
    answer(again, QStringLiteral("えき"));
    // Counting starts again from nothing, so one right answer gives 1, not 8.
    QCOMPARE(again->drill().seikai_su(), 1);
}

REGISTER_TEST(TestWholeDrill)
#include "test_whole_drill.moc"
