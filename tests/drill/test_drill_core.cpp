// The drill without widgets: the order, preparing a reading problem, the
// highlight, marking and redo, self-marking, and the result it hands on.

#include "core/drill.h"
#include "core/shared_state.h"
#include "tests/reading/drill_fixture.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/test_registry.h"

#include <QTest>
#include <algorithm>
#include <cmath>

using Order = QList<qint16>;

namespace {

// Problem k is slot k; the rest stay empty. In the writing drill the kanji
// is the answer slot, in the reading drill it is yomi_kanji.
ProblemSet set_of(const QList<Problem> &problems, DrillMode mode)
{
    ProblemSet set;
    for (int k = 0; k < problems.size(); ++k) {
        set.mondai_bun[k] = problems[k].question;
        (mode == DrillMode::reading ? set.yomi_kanji[k] : set.kotae[k]) = problems[k].kanji;
        set.ichi[k] = static_cast<qint16>(problems[k].position);
        set.mojisu[k] = static_cast<qint16>(problems[k].length);
    }
    return set;
}

const QList<Problem> ten = sample_problems();

// The drill in the order every draw 0 gives: 0, 2, 3, 4, 5, 6, 7, 8, 9, 1.
Drill drill_of(ProblemSet &set, DrillMode mode)
{
    ScriptedPlatform platform;
    return Drill(set, mode, platform);
}

} // namespace

class TestDrillCore : public QObject {
    Q_OBJECT

private slots:
    void ransu_data();
    void ransu();
    void ransu_always_gives_one_cycle_and_a_trade();
    void prepare_data();
    void prepare();
    void highlight_data();
    void highlight();
    void highlight_left_counts_each_character_before_it();
    void reading_marks_and_redo();
    void writing_self_marking_data();
    void writing_self_marking();
    void a_drill_over_the_missed_problems();
};

void TestDrillCore::ransu_data()
{
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<Order>("order");
    QTest::newRow("always 0") << QList<double>{0.0} << Order{0, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    QTest::newRow("largest below 1") << QList<double>{std::nextafter(1.0, 0.0)}
                                     << Order{8, 9, 1, 2, 3, 4, 5, 6, 7, 0};
    // Every draw 0.5, the last one trading position 0 with itself.
    QTest::newRow("halves, then 0") << QList<double>{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.0}
                                    << Order{0, 9, 1, 7, 2, 6, 3, 8, 4, 5};
}

void TestDrillCore::ransu()
{
    QFETCH(QList<double>, draws);
    QFETCH(Order, order);
    ProblemSet set = set_of(ten, DrillMode::reading);
    ScriptedPlatform platform;
    platform.random_values = draws;
    const Drill drill(set, DrillMode::reading, platform);
    QCOMPARE(drill.mondai_jyun(), order);
    QCOMPARE(platform.seeds, 1);
    QCOMPARE(drill.problem(), order[0]);
}

void TestDrillCore::ransu_always_gives_one_cycle_and_a_trade()
{
    ProblemSet set;
    for (int run = 0; run < 200; ++run) {
        ScriptedPlatform platform;
        for (int draw = 0; draw < 9; ++draw)
            platform.random_values << std::fmod(0.137 * (run + 1) * (draw + 3), 1.0);
        Order order = Drill(set, DrillMode::writing, platform).mondai_jyun();
        // The trade of position 0 puts problem 0 where the other one stood,
        // so none of the problems 1..9 ends in its own place.
        for (int p = 1; p < 10; ++p)
            QVERIFY(order[p] != p);
        std::ranges::sort(order);
        QCOMPARE(order, (Order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
}

void TestDrillCore::prepare_data()
{
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("reading");
    // The answer slot holds "もと" before, and keeps it where nothing was cut.
    QTest::newRow("position 1") << Problem{QStringLiteral("えきまであるく"), QStringLiteral("駅"), 1, 2} << true
                                << QStringLiteral("駅まであるく") << QStringLiteral("えき");
    QTest::newRow("part ending the sentence") << Problem{QStringLiteral("がっこうのにわ"), QStringLiteral("庭"), 6, 2}
                                              << true << QStringLiteral("がっこうの庭") << QStringLiteral("にわ");
    QTest::newRow("one character more") << Problem{QStringLiteral("がっこうのにわ"), QStringLiteral("庭"), 6, 3}
                                        << false << QString() << QStringLiteral("にわ");
    QTest::newRow("one character more at position 1")
        << Problem{QStringLiteral("さむい"), QStringLiteral("寒"), 1, 4} << false << QString()
        << QStringLiteral("さむい");
    QTest::newRow("position 0") << Problem{QStringLiteral("あついなつ"), QStringLiteral("暑"), 0, 2} << false
                                << QString() << QStringLiteral("もと");
    QTest::newRow("negative length") << Problem{QStringLiteral("あついなつ"), QStringLiteral("暑"), 2, -1} << false
                                     << QString() << QStringLiteral("もと");
    QTest::newRow("length 0") << Problem{QStringLiteral("あついなつ"), QStringLiteral("暑"), 3, 0} << true
                              << QStringLiteral("あつ暑いなつ") << QString();
    QTest::newRow("empty sentence") << Problem{} << false << QString() << QStringLiteral("もと");
    QTest::newRow("empty sentence at position 1, length 0")
        << Problem{QString(), QString(), 1, 0} << true << QString() << QString();
}

void TestDrillCore::prepare()
{
    QFETCH(Problem, problem);
    QFETCH(bool, usable);
    QFETCH(QString, shown);
    QFETCH(QString, reading);
    ProblemSet set = set_of({problem}, DrillMode::reading);
    set.kotae[0] = QStringLiteral("もと");
    Drill drill = drill_of(set, DrillMode::reading);
    QCOMPARE(drill.problem(), 0);
    const std::optional<QString> prepared = drill.prepare();
    QCOMPARE(prepared.has_value(), usable);
    if (usable) {
        QCOMPARE(*prepared, shown);
        QCOMPARE(drill.hyouji_bun(0), shown);
        QCOMPARE(drill.sentence(), shown);
    }
    // The expected reading is written into the shared set, and marked against.
    QCOMPARE(set.kotae[0], reading);
    QCOMPARE(drill.kotae(), reading);
    QCOMPARE(drill.hint(), reading.left(1));
    QVERIFY(drill.mark(reading).right);
    QCOMPARE(drill.seikai_su(), 1);
}

void TestDrillCore::highlight_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    const int reading = int(DrillMode::reading);
    const int writing = int(DrillMode::writing);
    const Problem niwa{QStringLiteral("がっこうのにわ"), QStringLiteral("庭"), 6, 2};
    QTest::newRow("reading: the kanji") << reading << niwa << true << QStringLiteral("庭");
    QTest::newRow("writing: the marked kana") << writing << niwa << true << QStringLiteral("にわ");
    QTest::newRow("position 0") << writing << Problem{niwa.question, niwa.kanji, 0, 2} << false << QString();
    QTest::newRow("length 0") << reading << Problem{niwa.question, niwa.kanji, 6, 0} << false << QString();
    QTest::newRow("negative position") << writing << Problem{niwa.question, niwa.kanji, -3, 2} << false << QString();
    QTest::newRow("start beyond the end: no characters")
        << writing << Problem{niwa.question, niwa.kanji, 9, 2} << true << QString();
    QTest::newRow("part running past the end") << writing << Problem{niwa.question, niwa.kanji, 7, 4} << true
                                               << QStringLiteral("わ");
}

void TestDrillCore::highlight()
{
    QFETCH(int, mode);
    QFETCH(Problem, problem);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    ProblemSet set = set_of({problem}, DrillMode(mode));
    const Drill drill = drill_of(set, DrillMode(mode));
    const Highlight highlight = drill.highlight();
    QCOMPARE(highlight.shown, shown);
    if (shown) {
        QCOMPARE(highlight.text, text);
        QCOMPARE(highlight.ichi, problem.position);
    }
}

void TestDrillCore::highlight_left_counts_each_character_before_it()
{
    // 1.32 × the font size per character, from the sentence's left, rounded.
    QCOMPARE(highlight_left(100, 50, 1), 100);
    QCOMPARE(highlight_left(100, 50, 6), 430);
    QCOMPARE(highlight_left(50, 48, 3), 177);
}

void TestDrillCore::reading_marks_and_redo()
{
    ProblemSet set = set_of(ten, DrillMode::reading);
    Drill drill = drill_of(set, DrillMode::reading);
    // No going back from the first problem.
    QVERIFY(!drill.go_back());
    QCOMPARE(drill.naosi_mode(), 0);

    // 1 (problem 0): right.
    QVERIFY(drill.prepare());
    Marking marking = drill.mark(QStringLiteral("えき"));
    QVERIFY(marking.right && !marking.redo);
    QCOMPARE(drill.seikai_su(), 1);
    drill.next();
    // 2 (problem 2): wrong.
    QVERIFY(drill.prepare());
    QCOMPARE(drill.kotae(), QStringLiteral("さむ"));
    QVERIFY(!drill.mark(QStringLiteral("さか")).right);
    drill.next();
    // At 3, back to 2: a redo, right this time, scores nothing.
    QVERIFY(drill.go_back());
    QCOMPARE(drill.naosi_mode(), 1);
    QCOMPARE(drill.mondai_no(), 1);
    QVERIFY(drill.prepare());
    marking = drill.mark(QStringLiteral("さむ"));
    QVERIFY(marking.right && marking.redo);
    QCOMPARE(drill.seikai_su(), 1);
    // Back where the pupil left, not yet marked; a first attempt scores as usual.
    drill.next();
    QCOMPARE(drill.mondai_no(), 2);
    QCOMPARE(drill.naosi_mode(), 0);
    QVERIFY(drill.prepare());
    QVERIFY(drill.mark(QStringLiteral("うえ")).right);
    QCOMPARE(drill.seikai_su(), 2);
    for (int position = 3; position < 10; ++position) {
        drill.next();
        QVERIFY(!drill.finished());
        QVERIFY(drill.prepare());
        drill.mark(drill.kotae());
    }
    QVERIFY(drill.at_last());
    drill.next();
    QVERIFY(drill.finished());

    const DrillResult result = drill.result(QStringLiteral("よむ,tabi"));
    QCOMPARE(result.mode, DrillMode::reading);
    QCOMPARE(result.set_name(), QStringLiteral("tabi"));
    QCOMPARE(result.seikai_su, 9);
    QCOMPARE(result.points(), 90);
    QCOMPARE(result.problems.size(), 10);
    const ProblemResult &second = result.problems[1];
    QCOMPARE(second.index, 2);
    QCOMPARE(second.mark, Marked::wrong);
    QVERIFY(!second.right && second.redone);
    QCOMPARE(second.answer, QStringLiteral("さか"));
    QCOMPARE(second.kanji, QStringLiteral("寒"));
    QCOMPARE(second.reading, QStringLiteral("さむ"));
    QVERIFY(result.problems[0].right && !result.problems[0].redone);
    QCOMPARE(result.missed(), Order{2});
}

void TestDrillCore::writing_self_marking_data()
{
    QTest::addColumn<bool>("practised");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("scored");
    QTest::newRow("right") << false << true << true;
    QTest::newRow("right after practice") << true << true << false;
    QTest::newRow("wrong") << false << false << false;
    QTest::newRow("wrong after practice") << true << false << false;
}

void TestDrillCore::writing_self_marking()
{
    QFETCH(bool, practised);
    QFETCH(bool, right);
    QFETCH(bool, scored);
    ProblemSet set = set_of(ten, DrillMode::writing);
    Drill drill = drill_of(set, DrillMode::writing);
    QCOMPARE(drill.kotae(), QStringLiteral("駅"));
    QCOMPARE(drill.sentence(), QStringLiteral("えきまであるく"));
    if (practised)
        drill.practise();
    QCOMPARE(drill.rensyu_zumi(), practised);
    if (right)
        QCOMPARE(drill.mark_right(), scored);
    else
        drill.mark_wrong();
    QCOMPARE(drill.seikai_su(), scored ? 1 : 0);
    // The next problem starts unpractised.
    drill.next();
    QVERIFY(!drill.rensyu_zumi());
    QCOMPARE(drill.kotae(), QStringLiteral("寒"));
    for (int position = 2; position < 10; ++position)
        drill.next();
    QVERIFY(drill.at_last());

    const DrillResult result = drill.result(QStringLiteral("かく,tabi"));
    const ProblemResult &first = result.problems[0];
    QCOMPARE(first.mark, right ? Marked::right : Marked::wrong);
    QCOMPARE(first.right, scored);
    QCOMPARE(first.practised, practised);
    QCOMPARE(first.kanji, QStringLiteral("駅"));
    QCOMPARE(first.reading, QStringLiteral("えき"));
    QCOMPARE(result.problems[1].mark, Marked::none);
    QCOMPARE(result.missed().size(), scored ? 9 : 10);
}

void TestDrillCore::a_drill_over_the_missed_problems()
{
    ProblemSet set = set_of(ten, DrillMode::reading);
    Drill drill(set, DrillMode::reading, Order{7, 3});
    QCOMPARE(drill.length(), 2);
    QCOMPARE(drill.problem(), 7);
    QVERIFY(drill.prepare());
    QVERIFY(drill.mark(QStringLiteral("さかな")).right);
    drill.next();
    QVERIFY(drill.at_last());
    QVERIFY(drill.prepare());
    QCOMPARE(drill.hyouji_bun(3), QStringLiteral("にわにきを植る"));
    QVERIFY(!drill.mark(QStringLiteral("うる")).right);
    drill.next();
    QVERIFY(drill.finished());
    const DrillResult result = drill.result(QStringLiteral("よむ,tabi"));
    QCOMPARE(result.seikai_su, 1);
    QCOMPARE(result.problems.size(), 2);
    QCOMPARE(result.missed(), Order{3});
}

REGISTER_TEST(TestDrillCore)
#include "test_drill_core.moc"
