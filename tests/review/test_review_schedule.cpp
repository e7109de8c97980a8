// The review schedule without widgets, on a scripted clock: how misses and
// right answers move a kanji, modes apart, a kanji met in several sets, logs
// of two computers mixed, lines that are not the log's own, and how many
// kanji a drill moved on.

#include "core/problem_log.h"
#include "core/review_schedule.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QTest>

using Lines = QList<problem_log::Line>;

namespace {

// The scripted clock's day: every case counts from it.
QDate today() { return ScriptedPlatform().now().date(); }

// A line of the log `days` from today; content is the mode word and the set.
problem_log::Line line(int days, const QString &content, int problem, const QString &kanji, bool right)
{
    // Each line gets the same time of day, so two lines of one day differ only by their place in
    // the list. They come out untraced; traced() sets that flag.
    return {today().addDays(days).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:30"), content,
            problem, kanji, QStringLiteral("かな"), right, false};
}

// Takes its line by value, so the flag is set on a copy and calls can be nested inside a list of
// lines.
problem_log::Line traced(problem_log::Line line)
{
    line.traced = true;
    return line;
}

// The mode word stands before the comma and the set's name after it. reading_a and reading_b share
// a mode but not a set, reading_a and writing_a a set but not a mode, so a case can vary one and
// hold the other.
const QString reading_a = QStringLiteral("よむ,３年01 はる");
const QString reading_b = QStringLiteral("よむ,３年16 まとめ");
const QString writing_a = QStringLiteral("かく,３年01 はる");
// Two characters on purpose or not, the schedule is asked for this whole string as one entry.
const QString kanji = QStringLiteral("委員");

} // namespace

// Qt Test runs a slot ending in _data first and then calls the slot of the same name once for each
// row. The cases share no members: each builds its own Schedule from a list of lines, so they can
// run in any order. Q_OBJECT in a .cpp file is why the moc file is included at the end.
class TestReviewSchedule : public QObject {
    Q_OBJECT

private slots:
    void one_kanji_data();
    void one_kanji();
    void every_step_to_learned();
    void due_most_overdue_first();
    void a_kanji_in_several_sets();
    void a_corrupt_line_in_the_file_is_skipped();
    void most_missed_in_a_mode();
    void moved_on_data();
    void moved_on();
};

// Each row gives a log and the state it must lead to. Where scheduled is false, step and due_in
// are only fillers, since one_kanji() does not look at them then. The step counts from 0 and picks
// the wait: 1 day at step 0, 3 days at step 1.
void TestReviewSchedule::one_kanji_data()
{
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<bool>("scheduled");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("due_in"); // days from today
    QTest::addColumn<bool>("writing_scheduled");

    QTest::newRow("first miss: due the next day") << Lines{line(0, reading_a, 1, kanji, false)} << true << 0 << 1
                                                   << false;
    QTest::newRow("right on first sight: not scheduled") << Lines{line(-5, reading_a, 1, kanji, true)} << false
                                                          << 0 << 0 << false;
    // The miss on day -1 falls due on day 0. The right answer that day raises the step to 1, and 0
    // + 3 gives day 3.
    QTest::newRow("right on the due day: three days out")
        << Lines{line(-1, reading_a, 1, kanji, false), line(0, reading_a, 1, kanji, true)} << true << 1 << 3 << false;
    // The miss makes it due on day 1, so a right answer on day 0 is early and leaves both step and
    // due day alone.
    QTest::newRow("right the day of the miss: no move")
        << Lines{line(0, reading_a, 1, kanji, false), line(0, reading_a, 1, kanji, true)} << true << 0 << 1 << false;
    // A traced answer earns nothing: the kanji stays due on day 0, still waiting for an untraced
    // one.
    QTest::newRow("a traced right on the due day: no move")
        << Lines{line(-1, reading_a, 1, kanji, false), traced(line(0, reading_a, 1, kanji, true))} << true << 0 << 0
        << false;
    QTest::newRow("traced right on first sight: not scheduled")
        << Lines{traced(line(-5, reading_a, 1, kanji, true))} << false << 0 << 0 << false;
    // Missed on day -3, due on -2 and right that day: step 1, due on -2 + 3 = 1. The second right
    // answer, on day 0, is the early one and changes nothing.
    QTest::newRow("right before the due day: no move")
        << Lines{line(-3, reading_a, 1, kanji, false), line(-2, reading_a, 1, kanji, true),
                 line(0, reading_a, 1, kanji, true)}
        << true << 1 << 1 << false;
    // The wait counts from the day of the answer, 0 + 3 = 3. Counted from the missed due day, -9,
    // it would give -6 and the kanji would be due again at once.
    QTest::newRow("right long after the due day: moves from that day")
        << Lines{line(-10, reading_a, 1, kanji, false), line(0, reading_a, 1, kanji, true)} << true << 1 << 3
        << false;
    // The two right answers fall on the due days -19 and -16 and bring it to step 2. The miss on
    // day 0 drops it to step 0 rather than one step down, due on day 1.
    QTest::newRow("miss after moves: back to the start")
        << Lines{line(-20, reading_a, 1, kanji, false), line(-19, reading_a, 1, kanji, true),
                 line(-16, reading_a, 1, kanji, true), line(0, reading_a, 1, kanji, false)}
        << true << 0 << 1 << false;
    QTest::newRow("right first, missed later: scheduled")
        << Lines{line(-4, reading_a, 1, kanji, true), line(-1, reading_a, 1, kanji, false)} << true << 0 << 0
        << false;
    QTest::newRow("two modes apart: a reading miss leaves writing alone")
        << Lines{line(-1, reading_a, 1, kanji, false), line(-1, writing_a, 1, kanji, true)} << true << 0 << 0
        << false;
    QTest::newRow("two modes apart: a writing miss leaves reading alone")
        << Lines{line(-2, writing_a, 1, kanji, false), line(-2, reading_a, 1, kanji, true)} << false << 0 << 0
        << true;
    // By time, the miss on day -2 is due on -1, where the right answer moves it to step 1, due on
    // -1 + 3 = 2; the one on day 0 is early. Taken in list order, the miss would come last and
    // leave step 0.
    QTest::newRow("logs of two computers merged: taken in order of time")
        << Lines{line(-1, reading_a, 1, kanji, true), line(0, reading_a, 1, kanji, true),
                 line(-2, reading_a, 1, kanji, false)}
        << true << 1 << 2 << false;
    // In this and the rows below the answer is a wrong one, so a line that was not skipped would
    // show up as a scheduled kanji.
    QTest::newRow("a line with no date and time is skipped")
        << Lines{problem_log::Line{QStringLiteral("きのう"), reading_a, 1, kanji, QStringLiteral("かな"), false, false}}
        << false << 0 << 0 << false;
    QTest::newRow("a line of no mode is skipped")
        << Lines{line(-1, QStringLiteral("３年01 はる"), 1, kanji, false)} << false << 0 << 0 << false;
    QTest::newRow("a line with a month past 12 is skipped")
        << Lines{problem_log::Line{QStringLiteral("2026-13-01 09:30"), reading_a, 1, kanji, QStringLiteral("かな"),
                                   false, false}}
        << false << 0 << 0 << false;
    // The day itself a good number each time.
    QTest::newRow("lines with a year, a month or a day that is no number are skipped")
        << Lines{problem_log::Line{QStringLiteral("20x6-04-08 09:30"), reading_a, 1, kanji, QStringLiteral("かな"),
                                   false, false},
                 problem_log::Line{QStringLiteral("2026-0x-08 09:30"), reading_a, 1, kanji, QStringLiteral("かな"),
                                   false, false},
                 problem_log::Line{QStringLiteral("2026-04-0x 09:30"), reading_a, 1, kanji, QStringLiteral("かな"),
                                   false, false}}
        << false << 0 << 0 << false;
}

void TestReviewSchedule::one_kanji()
{
    QFETCH(Lines, lines);
    QFETCH(bool, scheduled);
    QFETCH(int, step);
    QFETCH(int, due_in);
    QFETCH(bool, writing_scheduled);
    const review_schedule::Schedule schedule(lines);
    const review_schedule::Kanji *reading = schedule.find(kanji, DrillMode::reading);
    // find() may give null for a kanji with no entry, and an entry may also be there but not
    // scheduled. Both count as false here.
    QCOMPARE(reading && reading->scheduled, scheduled);
    if (scheduled) {
        QCOMPARE(reading->step, step);
        QCOMPARE(reading->due, today().addDays(due_in));
        // Due from its day on, not before.
        QCOMPARE(schedule.due(DrillMode::reading, today().addDays(due_in)).size(), 1);
        QCOMPARE(schedule.due(DrillMode::reading, today().addDays(due_in - 1)).size(), 0);
    }
    const review_schedule::Kanji *writing = schedule.find(kanji, DrillMode::writing);
    QCOMPARE(writing && writing->scheduled, writing_scheduled);
}

// Rebuilds the schedule from the growing log at each step, as the state comes from the lines
// alone.
void TestReviewSchedule::every_step_to_learned()
{
    // A miss, then right on every due day: 1, 3, 7, 14 and 30 days, then learned.
    Lines lines{line(-100, reading_a, 1, kanji, false)};
    int day = -100;
    QList<int> gaps;
    for (const int gap : review_schedule::intervals) {
        const review_schedule::Schedule schedule(lines);
        const review_schedule::Kanji *state = schedule.find(kanji, DrillMode::reading);
        QVERIFY(state && state->scheduled);
        // Read before the right answer is added, so it measures the wait now running: from day
        // -100 to -99 is 1, then from -99 to -96 is 3.
        gaps << static_cast<int>(today().addDays(day).daysTo(state->due));
        day += gap;
        lines << line(day, reading_a, 1, kanji, true);
    }
    // The numbers are written out because the loop itself follows review_schedule::intervals; a
    // changed interval has to fail here.
    QCOMPARE(gaps, (QList<int>{1, 3, 7, 14, 30}));
    const review_schedule::Schedule learned(lines);
    // The fifth right answer, on day -45, ends the schedule. The entry can still be found; only
    // its scheduled flag is down.
    QVERIFY(!learned.find(kanji, DrillMode::reading)->scheduled);
    QVERIFY(learned.due(DrillMode::reading, today().addYears(1)).isEmpty());
    // Missed again once learned: back at the start.
    lines << line(day + 40, reading_a, 1, kanji, false);
    // The new miss falls on day -45 + 40 = -5, and the earlier right answers no longer count
    // towards the step.
    const review_schedule::Schedule missed_again(lines);
    const review_schedule::Kanji *again = missed_again.find(kanji, DrillMode::reading);
    QVERIFY(again && again->scheduled);
    QCOMPARE(again->step, 0);
}

void TestReviewSchedule::due_most_overdue_first()
{
    // The lines are neither in order of date nor of due day, so the order checked below has to
    // come from due().
    const review_schedule::Schedule schedule(Lines{
        line(-2, reading_a, 1, QStringLiteral("係"), false),  // due yesterday
        line(-9, reading_a, 2, QStringLiteral("式"), false),  // due eight days ago
        line(-1, reading_a, 3, QStringLiteral("始"), false),  // due today
        line(0, reading_a, 4, QStringLiteral("開"), false),   // due tomorrow
        line(-9, reading_a, 5, QStringLiteral("級"), true),   // never missed
    });
    QStringList due;
    for (const review_schedule::Kanji *k : schedule.due(DrillMode::reading, today()))
        due << k->kanji;
    QCOMPARE(due, (QStringList{QStringLiteral("式"), QStringLiteral("係"), QStringLiteral("始")}));
    QVERIFY(schedule.due(DrillMode::writing, today()).isEmpty());
}

void TestReviewSchedule::a_kanji_in_several_sets()
{
    // Missed in one set, right on its due day in another: one kanji, moved on,
    // met in both (the newest first, each once).
    const review_schedule::Schedule schedule(Lines{line(-3, reading_a, 4, kanji, false),
                                                   line(-3, reading_a, 4, kanji, false),
                                                   line(-2, reading_b, 7, kanji, true)});
    // The misses of day -3 make it due on day -2, when the right answer in the other set moves it
    // to step 1, due on -2 + 3 = 1. Moving on does not clear the count of misses, and the two
    // equal lines add 2 misses but one place met.
    const review_schedule::Kanji *state = schedule.find(kanji, DrillMode::reading);
    QCOMPARE(state->step, 1);
    QCOMPARE(state->due, today().addDays(1));
    QCOMPARE(state->misses, 2);
    QCOMPARE(state->met, (QList<ProblemOrigin>{{QStringLiteral("３年16 まとめ"), 7}, {QStringLiteral("３年01 はる"), 4}}));
}

void TestReviewSchedule::a_corrupt_line_in_the_file_is_skipped()
{
    TestEnvironment env;
    const QString path = env.file(QStringLiteral("kiroku/k3はなこ.csv"));
    QVERIFY(problem_log::append(path, {line(-1, reading_a, 1, QStringLiteral("係"), false)}));
    // A line cut short (a crash while another copy wrote, a hand edit), then a good one.
    QByteArray bytes = env.read_bytes(path);
    // This line ends after the kanji, with the later fields left out. It keeps its line end, so
    // the line appended next starts on a row of its own.
    bytes += QStringLiteral("%1 09:30,よむ,３年01 はる,2,式\r\n").arg(today().addDays(-1).toString(Qt::ISODate)).toUtf8();
    env.write_bytes(path, bytes);
    QVERIFY(problem_log::append(path, {line(-1, reading_a, 3, QStringLiteral("始"), false)}));
    const auto lines = problem_log::read(path);
    QVERIFY(lines);
    const review_schedule::Schedule schedule(*lines);
    QStringList due;
    for (const review_schedule::Kanji *k : schedule.due(DrillMode::reading, today()))
        due << k->kanji;
    // Only the outcome is checked, whether read() or Schedule drops the short line. Both kanji
    // left are due today.
    QCOMPARE(due, (QStringList{QStringLiteral("係"), QStringLiteral("始")}));
}

void TestReviewSchedule::most_missed_in_a_mode()
{
    // In reading, 係 has 2 misses, 式 and 委 have 1 each, and 級 has none and is left out. 式 is logged
    // before 委 but must be listed after it.
    const review_schedule::Schedule schedule(Lines{
        line(-3, reading_a, 1, QStringLiteral("係"), false), line(-2, reading_a, 1, QStringLiteral("係"), false),
        line(-3, reading_a, 2, QStringLiteral("式"), false), line(-3, reading_a, 3, QStringLiteral("委"), false),
        line(-3, writing_a, 4, QStringLiteral("開"), false), line(-3, writing_a, 4, QStringLiteral("開"), false),
        line(-3, writing_a, 4, QStringLiteral("開"), false), line(-3, reading_a, 5, QStringLiteral("級"), true)});
    QStringList missed;
    for (const review_schedule::Kanji *k : schedule.most_missed(DrillMode::reading))
        missed << k->kanji;
    // Most first, equal counts in character order; the writing misses apart.
    QCOMPARE(missed, (QStringList{QStringLiteral("係"), QStringLiteral("委"), QStringLiteral("式")}));
    // Three misses of 開 make one entry, not three.
    QCOMPARE(schedule.most_missed(DrillMode::writing).size(), 1);
}

void TestReviewSchedule::moved_on_data()
{
    QTest::addColumn<Lines>("earlier");
    QTest::addColumn<Lines>("added");
    QTest::addColumn<int>("moved");
    // The kanji were missed in one set and most rows answer them in another, so they must be
    // matched by kanji and not by problem.
    const Lines due_two{line(-1, reading_a, 1, QStringLiteral("係"), false),
                        line(-1, reading_a, 2, QStringLiteral("式"), false),
                        line(0, reading_a, 3, QStringLiteral("始"), false)}; // 始 not due till tomorrow
    QTest::newRow("both due right") << due_two
                                    << Lines{line(0, reading_b, 1, QStringLiteral("係"), true),
                                             line(0, reading_b, 2, QStringLiteral("式"), true)}
                                    << 2;
    // Only 係 counts: 式 goes back to the start, and 始 is right a day before it is due.
    QTest::newRow("one right, one missed, one early")
        << due_two
        << Lines{line(0, reading_b, 1, QStringLiteral("係"), true), line(0, reading_b, 2, QStringLiteral("式"), false),
                 line(0, reading_b, 3, QStringLiteral("始"), true)}
        << 1;
    QTest::newRow("a kanji never missed does not count")
        << due_two << Lines{line(0, reading_b, 4, QStringLiteral("級"), true)} << 0;
    // The first right answer puts 係 three days out, so the second is early and moves nothing.
    QTest::newRow("the same due kanji twice counts once")
        << due_two
        << Lines{line(0, reading_b, 1, QStringLiteral("係"), true), line(0, reading_a, 1, QStringLiteral("係"), true)}
        << 1;
    QTest::newRow("right in the other mode does not move it")
        << due_two << Lines{line(0, QStringLiteral("かく,３年01 はる"), 1, QStringLiteral("係"), true)} << 0;
}

void TestReviewSchedule::moved_on()
{
    QFETCH(Lines, earlier);
    QFETCH(Lines, added);
    QFETCH(int, moved);
    // The earlier lines settle what is due; the added ones are the answers whose effect is
    // counted.
    QCOMPARE(review_schedule::moved_on(earlier, added), moved);
}

REGISTER_TEST(TestReviewSchedule)

#include "test_review_schedule.moc"
