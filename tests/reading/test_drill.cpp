// The reading drill window: order, problems, marking, the pause, the redo.

#include "app/register_windows.h"
#include "core/shared_state.h"
#include "tests/reading/drill_fixture.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/layout.h"
#include "windows/common/stage.h"
#include "windows/reading/frmkanjiy1.h"
#include "windows/results/frmtokuten.h"

#include <QAction>
#include <QFontMetrics>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>

using Order = QList<int>;

class TestDrill : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void the_window_fills_the_screen_with_its_design();
    void ransu_gives_the_order_from_the_random_source_data();
    void ransu_gives_the_order_from_the_random_source();
    void ransu_always_gives_a_permutation();
    void set_mondai_prepares_the_problem_data();
    void set_mondai_prepares_the_problem();
    void marking_compares_character_for_character_data();
    void marking_compares_character_for_character();
    void the_pause_silences_keys_and_buttons_but_not_the_hint();
    void the_menu_leaves_during_a_pause_without_the_drill_going_on();
    void going_back_redoes_the_previous_problem_without_score();
    void ten_right_answers_fill_the_bar_and_show_a_hundred();
    void sounds_are_silent_when_switched_off();
    void a_set_of_fewer_problems_still_runs_ten();
};

namespace {

Order order_of(const frmkanjiy1 *drill)
{
    const QList<qint16> &order = drill->drill().mondai_jyun();
    return Order(order.begin(), order.end());
}

// Marks whatever the drill expects, right at the first attempt.
void answer_right(frmkanjiy1 *drill)
{
    drill->txtkana->setText(expected_reading(drill));
    click(drill->cmdtasikame);
}

const QString unusable = QStringLiteral("この問題は使えません。");
const QString unusable_title = QStringLiteral("問題の変更");

} // namespace

void TestDrill::initTestCase()
{
    init_test_application();
    register_all_windows();
}

void TestDrill::the_window_fills_the_screen_with_its_design()
{
    TestEnvironment env;
    load_problems(sample_problems());
    frmkanjiy1 *drill = open_drill();
    QVERIFY(drill);
    QCOMPARE(drill->windowTitle(), QStringLiteral("ことばのたび　３ねん"));
    QCOMPARE(drill->width(), drill->screen()->availableGeometry().width());
    QWidget *client = drill->centralWidget();
    const QSize inner(client->width(), client->height());
    QCOMPARE(drill->bairitu, fit_stage(inner, 800, 573).bairitu);

    // Nothing falls off the client area.
    const QRect visible = client->rect();
    for (QWidget *control : std::initializer_list<QWidget *>{drill->lblkai, drill->lblmondai, drill->lblhinto,
                                                             drill->txtkana, drill->lblmaru, drill->cmdmodoru,
                                                             drill->cmdtasikame, drill->cmdkesu, drill->picten,
                                                             drill->picboard}) {
        const QRect placed(control->mapTo(client, QPoint(0, 0)), control->size());
        QVERIFY2(visible.contains(placed), qPrintable(control->objectName()));
    }
    // The keys touch one another in 18 columns and 5 rows.
    const int key = scaled(40, drill->bairitu);
    for (int i = 0; i < 90; ++i) {
        const QRect expected(scaled(40.0 * (i % 18), drill->bairitu), scaled(40.0 * (i / 18), drill->bairitu),
                             key, key);
        QCOMPARE(drill->lbl1[static_cast<size_t>(i)]->geometry(), expected);
    }
    // The score blocks stack from the bottom of picten to its top.
    QCOMPARE(drill->lblten[0]->geometry().bottom(), drill->picten->height() - 1);
    QCOMPARE(drill->lblten[9]->y(), 0);
    for (int i = 0; i < 10; ++i) {
        const QLabel *block = drill->lblten[static_cast<size_t>(i)];
        QCOMPARE(block->text(), QString::number(10 * (i + 1)));
        QVERIFY(!block->isVisibleTo(drill->picten));
    }
    QCOMPARE(drill->lblmondai->font().pointSizeF(), 50.0 * drill->bairitu);
    QCOMPARE(drill->lblmondai->font().family(), QStringLiteral("Klee One"));
    QCOMPARE(drill->txtkana->font().pointSizeF(), 60.0 * drill->bairitu);
    // The mark is as large as the answer's row lets it be.
    QVERIFY(QFontMetrics(drill->lblmaru->font()).height() <= drill->lblmaru->height());
    QVERIFY(drill->lblmaru->font().pointSizeF() >= 50.0 * drill->bairitu);

    const QList<QAction *> menu = drill->menuBar()->actions();
    QCOMPARE(menu.size(), 1);
    QCOMPARE(menu[0]->text(), QStringLiteral("えらぶ"));
    QCOMPARE(drill->mnuback->text(), QStringLiteral("もどる"));
    QCOMPARE(drill->mnuend->text(), QStringLiteral("おわり"));
}

void TestDrill::ransu_gives_the_order_from_the_random_source_data()
{
    QTest::addColumn<double>("draw");
    QTest::addColumn<Order>("order");
    QTest::newRow("always 0") << 0.0 << Order{0, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    QTest::newRow("largest below 1") << std::nextafter(1.0, 0.0) << Order{8, 9, 1, 2, 3, 4, 5, 6, 7, 0};
}

void TestDrill::ransu_gives_the_order_from_the_random_source()
{
    QFETCH(double, draw);
    QFETCH(Order, order);
    TestEnvironment env;
    load_problems(sample_problems());
    env.platform.random_values = {draw};
    frmkanjiy1 *drill = open_drill();
    QCOMPARE(order_of(drill), order);
    QCOMPARE(env.platform.seeds, 1);
}

void TestDrill::ransu_always_gives_a_permutation()
{
    TestEnvironment env;
    load_problems(sample_problems());
    QRandomGenerator source(20260408);
    const Order identity{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int run = 0; run < 25; ++run) {
        env.platform.random_values.clear();
        for (int draw = 0; draw < 9 * (run + 1); ++draw)
            env.platform.random_values << source.generateDouble();
        frmkanjiy1 *drill = open_drill();
        Order order = order_of(drill);
        // Problems 1..9 never stay where they were.
        for (int i = 1; i < 10; ++i)
            if (order[i] != 0)
                QVERIFY(order[i] != i);
        std::ranges::sort(order);
        QCOMPARE(order, identity);
        drill->close();
        settle();
    }
}

void TestDrill::set_mondai_prepares_the_problem_data()
{
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<bool>("highlighted");

    // The slot still holds "もと" when nothing could be cut.
    QTest::newRow("position 1") << Problem{QStringLiteral("えきまであるく"), QStringLiteral("駅"), 1, 2} << false
                                << QStringLiteral("駅まであるく") << QStringLiteral("えき") << true;
    QTest::newRow("part ending the sentence")
        << Problem{QStringLiteral("がっこうのにわ"), QStringLiteral("庭"), 6, 2} << false
        << QStringLiteral("がっこうの庭") << QStringLiteral("にわ") << true;
    QTest::newRow("one character more")
        << Problem{QStringLiteral("がっこうのにわ"), QStringLiteral("庭"), 6, 3} << true << QString()
        << QStringLiteral("にわ") << false;
    QTest::newRow("one character more at position 1")
        << Problem{QStringLiteral("さむい"), QStringLiteral("寒"), 1, 4} << true << QString()
        << QStringLiteral("さむい") << false;
    QTest::newRow("position 0") << Problem{QStringLiteral("あついなつ"), QStringLiteral("暑"), 0, 2} << true
                                << QString() << QStringLiteral("もと") << false;
    QTest::newRow("negative length") << Problem{QStringLiteral("あついなつ"), QStringLiteral("暑"), 2, -1} << true
                                     << QString() << QStringLiteral("もと") << false;
    QTest::newRow("length 0") << Problem{QStringLiteral("あついなつ"), QStringLiteral("暑"), 3, 0} << false
                              << QStringLiteral("あつ暑いなつ") << QString() << false;
    QTest::newRow("empty sentence of a short set") << Problem{QString(), QString(), 0, 0} << true << QString()
                                                   << QStringLiteral("もと") << false;
    QTest::newRow("empty sentence at position 1, length 0")
        << Problem{QString(), QString(), 1, 0} << false << QString() << QString() << false;
}

void TestDrill::set_mondai_prepares_the_problem()
{
    QFETCH(Problem, problem);
    QFETCH(bool, refused);
    QFETCH(QString, shown);
    QFETCH(QString, reading);
    QFETCH(bool, highlighted);
    TestEnvironment env;
    load_problems({problem});
    auto &s = mkanji2::state();
    s.kotae[0] = QStringLiteral("もと");
    if (refused)
        env.platform.expect_box(unusable, unusable_title, MessageButtons::ok);
    // Every draw 0 puts problem 0 first.
    frmkanjiy1 *drill = open_drill();
    env.platform.verify_all_boxes_shown();
    QCOMPARE(drill->lblmondai->text(), shown);
    QCOMPARE(s.kotae[0], reading);
    if (!refused)
        QCOMPARE(drill->drill().hyouji_bun(0), shown);
    QCOMPARE(drill->Label1->isVisibleTo(drill), highlighted);
    if (highlighted) {
        QCOMPARE(drill->Label1->text(), problem.kanji);
        QCOMPARE(drill->Label1->y(), drill->lblmondai->y());
        const double points = 50.0 * drill->bairitu;
        QCOMPARE(drill->Label1->x(),
                 drill->lblmondai->x() + static_cast<int>(std::nearbyint(points * 1.32 * (problem.position - 1))));
    }
    // The hint and the marking go by what was cut, and the drill goes on.
    click(drill->lblhinto);
    QCOMPARE(drill->lblhinto->text(), reading.left(1));
    drill->txtkana->setText(reading);
    click(drill->cmdtasikame);
    QCOMPARE(drill->lblmaru->text(), QStringLiteral("○"));
    QCOMPARE(drill->Label1->text(), reading);
    QCOMPARE(drill->drill().seikai_su(), 1);
}

void TestDrill::marking_compares_character_for_character_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    QTest::newRow("the marked kana") << QStringLiteral("しゅくだい") << true;
    QTest::newRow("katakana") << QStringLiteral("シュクダイ") << false;
    QTest::newRow("a space added") << QStringLiteral("しゅくだい ") << false;
    QTest::newRow("small kana written large") << QStringLiteral("しゆくだい") << false;
    QTest::newRow("half of it") << QStringLiteral("しゅく") << false;
    QTest::newRow("nothing") << QString() << false;
}

void TestDrill::marking_compares_character_for_character()
{
    QFETCH(QString, typed);
    QFETCH(bool, right);
    TestEnvironment env;
    QList<Problem> problems = sample_problems();
    std::swap(problems[0], problems[4]);
    load_problems(problems);
    frmkanjiy1 *drill = open_drill();
    drill->txtkana->setFocus();
    type_text(drill->txtkana, typed);
    QCOMPARE(drill->txtkana->text(), typed);
    click(drill->cmdtasikame);
    QVERIFY(drill->lblmaru->isVisibleTo(drill));
    QVERIFY(!drill->txtkana->isVisibleTo(drill));
    // The sentence stays, with the reading in the kanji's place.
    QVERIFY(drill->lblmondai->isVisibleTo(drill));
    QCOMPARE(drill->lblmondai->text(), QStringLiteral("しゅくだいをする"));
    QCOMPARE(drill->Label1->text(), QStringLiteral("しゅくだい"));
    QCOMPARE(drill->Label1->x(), drill->lblmondai->x());
    QCOMPARE(drill->lblmaru->text(), right ? QStringLiteral("○") : QStringLiteral("×"));
    QCOMPARE(drill->drill().seikai_su(), right ? 1 : 0);
    QCOMPARE(drill->lblten[0]->isVisibleTo(drill->picten), right);
    QCOMPARE(env.platform.sounds, QStringList{right ? QStringLiteral("seikai.wav") : QStringLiteral("matigai.wav")});
}

void TestDrill::the_pause_silences_keys_and_buttons_but_not_the_hint()
{
    TestEnvironment env;
    env.platform.pause = 60 * 60 * 1000;
    load_problems(sample_problems());
    frmkanjiy1 *drill = open_drill();
    click_kana(drill, QStringLiteral("えき"));
    click(drill->cmdtasikame);
    QVERIFY(drill->tasikame_chu);
    settle();

    click(key_for(drill, u'か'));
    click(drill->cmdkesu);
    QCOMPARE(drill->txtkana->text(), QStringLiteral("えき"));
    click(drill->cmdtasikame);
    QTest::keyClick(drill, Qt::Key_Return);
    QCOMPARE(env.platform.sounds.size(), 1);
    QCOMPARE(drill->drill().seikai_su(), 1);
    QCOMPARE(drill->lblten[1]->isVisibleTo(drill->picten), false);
    QCOMPARE(drill->drill().mondai_no(), 0);
    // The hint still answers, about the problem just marked.
    click(drill->lblhinto);
    QCOMPARE(drill->lblhinto->text(), QStringLiteral("え"));
}

void TestDrill::the_menu_leaves_during_a_pause_without_the_drill_going_on()
{
    TestEnvironment env;
    env.platform.pause = 20;
    load_problems(sample_problems());
    frmkanjiy1 *drill = open_drill();
    answer_right(drill);
    QCOMPARE(drill->drill().seikai_su(), 1);
    drill->mnuback->trigger();
    QTest::qWait(60);
    settle();
    QVERIFY(!find_window(QStringLiteral("frmkanjiy1")));
    QVERIFY(find_window(QStringLiteral("frmhyosi")));
    QVERIFY(!find_window(QStringLiteral("frmtokuten")));

    load_problems(sample_problems());
    drill = open_drill();
    drill->mnuend->trigger();
    QVERIFY(env.platform.ended);
}

void TestDrill::going_back_redoes_the_previous_problem_without_score()
{
    TestEnvironment env;
    load_problems(sample_problems());
    frmkanjiy1 *drill = open_drill();
    QVERIFY(!drill->cmdmodoru->isEnabled());
    answer_right(drill);
    settle();
    QVERIFY(drill->cmdmodoru->isEnabled());
    click_kana(drill, QStringLiteral("さ"));
    click(drill->lblhinto);

    click(drill->cmdmodoru);
    QCOMPARE(drill->drill().naosi_mode(), 1);
    QCOMPARE(drill->drill().mondai_no(), 0);
    QCOMPARE(drill->lblkai->text(), QStringLiteral("なおし"));
    QCOMPARE(drill->lblhinto->text(), QStringLiteral("？"));
    QCOMPARE(drill->txtkana->text(), QString());
    QCOMPARE(drill->lblmondai->text(), QStringLiteral("駅まであるく"));
    QVERIFY(!drill->cmdmodoru->isEnabled());
    click(drill->cmdmodoru); // disabled: one step back only
    QCOMPARE(drill->drill().mondai_no(), 0);

    for (const QString &redo : {QStringLiteral("えき"), QStringLiteral("えく")}) {
        click_kana(drill, redo);
        click(drill->cmdtasikame);
        QCOMPARE(drill->lblmaru->text(), redo == QStringLiteral("えき") ? QStringLiteral("○") : QStringLiteral("×"));
        QCOMPARE(drill->Label1->text(), QStringLiteral("えき"));
        QCOMPARE(drill->drill().seikai_su(), 1);
        QVERIFY(!drill->lblten[1]->isVisibleTo(drill->picten));
        QCOMPARE(env.platform.sounds.size(), 1);
        settle();
        // Back where the pupil left, shown afresh.
        QCOMPARE(drill->drill().mondai_no(), 1);
        QCOMPARE(drill->drill().naosi_mode(), 0);
        QCOMPARE(drill->lblkai->text(), QStringLiteral("だい２もん"));
        QCOMPARE(drill->lblmondai->text(), QStringLiteral("寒いふゆ"));
        QVERIFY(drill->cmdmodoru->isEnabled());
        click(drill->cmdmodoru);
    }
}

void TestDrill::ten_right_answers_fill_the_bar_and_show_a_hundred()
{
    TestEnvironment env;
    load_problems(sample_problems());
    frmkanjiy1 *drill = open_drill();
    for (int position = 0; position < 10; ++position) {
        answer_right(drill);
        QVERIFY(drill->lblten[static_cast<size_t>(position)]->isVisibleTo(drill->picten));
        if (position < 9)
            settle();
    }
    QCOMPARE(drill->drill().seikai_su(), 10);
    // The score screen waits for the last pause.
    QVERIFY(!find_window(QStringLiteral("frmtokuten")));
    settle();
    auto *score = qobject_cast<frmtokuten *>(find_window(QStringLiteral("frmtokuten")));
    QVERIFY(score);
    QCOMPARE(score->Label2->text(), QStringLiteral("100"));
    QVERIFY(!find_window(QStringLiteral("frmkanjiy1")));
}

void TestDrill::sounds_are_silent_when_switched_off()
{
    TestEnvironment env;
    load_problems(sample_problems());
    mkanji2::state().oto_ari = false;
    frmkanjiy1 *drill = open_drill();
    answer_right(drill);
    settle();
    drill->txtkana->setText(QStringLiteral("ちがう"));
    click(drill->cmdtasikame);
    QCOMPARE(drill->lblmaru->text(), QStringLiteral("×"));
    QVERIFY(env.platform.sounds.isEmpty());
}

void TestDrill::a_set_of_fewer_problems_still_runs_ten()
{
    TestEnvironment env;
    // Three problems; the seven empty slots each bring the message.
    load_problems(sample_problems().mid(0, 3));
    for (int box = 0; box < 7; ++box)
        env.platform.expect_box(unusable, unusable_title, MessageButtons::ok);
    frmkanjiy1 *drill = open_drill();
    for (int position = 0; position < 10; ++position) {
        answer_right(drill);
        settle();
    }
    env.platform.verify_all_boxes_shown();
    auto *score = qobject_cast<frmtokuten *>(find_window(QStringLiteral("frmtokuten")));
    QVERIFY(score);
    QCOMPARE(score->result.seikai_su, 10);
}

REGISTER_TEST(TestDrill)
#include "test_drill.moc"
