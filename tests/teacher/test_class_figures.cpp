// The class figures apart from the window: dates and kanji as the records
// and logs hold them, a learner's figures over a period, and the tables whose
// files cannot be read.

#include "core/class_summary.h"
#include "core/problem_log.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QDir>
#include <QTest>

namespace {

results_file::Record record(const char *date, const char *content, const char *score)
{
    return {QStringLiteral("はなこ"), QString::fromUtf8(date), QStringLiteral("３年"), QString::fromUtf8(content),
            QString::fromUtf8(score)};
}

} // namespace

class TestClassFigures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { init_test_application(); }

    void record_days_data();
    void record_days();
    void kanji_of_a_field_data();
    void kanji_of_a_field();
    void a_learners_figures_over_a_period_data();
    void a_learners_figures_over_a_period();
    void each_drill_gets_its_time_from_the_log();
    void a_log_that_cannot_be_read_marks_the_learner();
};

void TestClassFigures::record_days_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QDate>("day");
    QTest::newRow("as the program writes it") << "26/04/08" << QDate(2026, 4, 8);
    QTest::newRow("four-digit year") << "2026/04/08" << QDate(2026, 4, 8);
    QTest::newRow("one-digit month and day") << "26/4/8" << QDate(2026, 4, 8);
    // Eight characters of a longer date form: the day is cut off.
    QTest::newRow("cut short") << "2026/04/" << QDate();
    QTest::newRow("no such day") << "26/02/30" << QDate();
    QTest::newRow("words") << "きのう" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestClassFigures::record_days()
{
    QFETCH(QString, date);
    QFETCH(QDate, day);
    QCOMPARE(class_summary::record_day(date), day);
}

void TestClassFigures::kanji_of_a_field_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("kanji");
    QTest::newRow("one") << "川" << QStringList{"川"};
    QTest::newRow("a word: each once") << "練習" << QStringList{"練", "習"};
    QTest::newRow("the same twice") << "日日" << QStringList{"日"};
    QTest::newRow("the repeat mark") << "人々" << QStringList{"人"};
    QTest::newRow("with kana") << "早い" << QStringList{"早"};
    QTest::newRow("beyond the BMP") << "\U00020BB7田" << QStringList{"\U00020BB7", "田"};
    QTest::newRow("none") << "かわ" << QStringList{};
}

void TestClassFigures::kanji_of_a_field()
{
    QFETCH(QString, field);
    QFETCH(QStringList, kanji);
    QCOMPARE(class_summary::kanji_of(field), kanji);
}

void TestClassFigures::a_learners_figures_over_a_period_data()
{
    QTest::addColumn<QList<results_file::Record>>("records");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("drills");
    QTest::addColumn<int>("reading_last");
    QTest::addColumn<double>("reading_average");
    QTest::addColumn<int>("writing_drills");
    QTest::addColumn<QList<int>>("progress"); // record numbers
    QTest::addColumn<QDate>("last_day");
    const auto all = int(class_summary::Period::all);
    const auto week = int(class_summary::Period::this_week);
    QTest::newRow("none") << QList<results_file::Record>{} << all << 0 << -1 << -1.0 << 0 << QList<int>{} << QDate();
    QTest::newRow("both modes") << QList{record("26/04/08", "よむ,a", "70点"), record("26/04/09", "かく,b", "30点"),
                                         record("26/04/10", "よむ,c", "100点")}
                                << all << 3 << 100 << 85.0 << 1 << QList<int>{1, 2, 3} << QDate(2026, 4, 10);
    // A score or a content the drills never write counts as a drill, not as points.
    QTest::newRow("garbled") << QList{record("26/04/08", "よむ,a", "点"), record("26/04/08", "ほか", "50点"),
                                      record("26/04/08", "よむ,a", "0点")}
                             << all << 3 << 0 << 0.0 << 0 << QList<int>{3} << QDate(2026, 4, 8);
    // Today is Wednesday 8 April 2026: the week began on Monday the 6th.
    QTest::newRow("this week") << QList{record("26/04/05", "よむ,a", "90点"), record("26/04/06", "よむ,a", "40点"),
                                        record("26/04/08", "かく,a", "20点"), record("2026/04/", "よむ,a", "10点")}
                               << week << 2 << 40 << 40.0 << 1 << QList<int>{2, 3} << QDate(2026, 4, 8);
}

void TestClassFigures::a_learners_figures_over_a_period()
{
    QFETCH(QList<results_file::Record>, records);
    QFETCH(int, period);
    QFETCH(int, drills);
    QFETCH(int, reading_last);
    QFETCH(double, reading_average);
    QFETCH(int, writing_drills);
    QFETCH(QList<int>, progress);
    QFETCH(QDate, last_day);
    problem_log::Tally log;
    log.misses = {{QDate(2026, 4, 8), false, QStringLiteral("山"), 1},
                  {QDate(2026, 4, 8), false, QStringLiteral("山川"), 2},
                  {QDate(2026, 4, 1), true, QStringLiteral("川"), 5}};
    const class_summary::Learner learner = class_summary::summarise(
        class_summary::make_records(QStringLiteral("はなこ"), false, records, log), class_summary::Period(period),
        QDate(2026, 4, 8));
    QCOMPARE(learner.drills, drills);
    QCOMPARE(learner.reading.last.value_or(-1), reading_last);
    QCOMPARE(learner.reading.average.value_or(-1), reading_average);
    QCOMPARE(learner.writing.drills, writing_drills);
    QList<int> numbers;
    for (const class_summary::ProgressPoint &point : learner.progress)
        numbers << point.drill;
    QCOMPARE(numbers, progress);
    QCOMPARE(learner.last_day, last_day);
    QCOMPARE(learner.reading_missed,
             (QList<class_summary::KanjiCount>{{QStringLiteral("山"), 3}, {QStringLiteral("川"), 2}}));
    // The writing misses were before this week.
    const QList<class_summary::KanjiCount> writing_missed{{QStringLiteral("川"), 5}};
    QCOMPARE(learner.writing_missed,
             period == int(class_summary::Period::all) ? writing_missed : QList<class_summary::KanjiCount>());
}

void TestClassFigures::each_drill_gets_its_time_from_the_log()
{
    TestEnvironment env;
    const QString results = env.file(QStringLiteral("k3はなこ.dat"));
    bool keep_old = false;
    // The second drill was never logged; the fourth has a date cut short.
    QVERIFY(results_file::write(results,
                                {record("26/04/08", "よむ,a", "70点"), record("26/04/08", "よむ,a", "80点"),
                                 record("26/04/09", "かく,b", "30点"), record("2026/04/", "よむ,c", "10点")},
                                keep_old));
    const auto line = [](const char *when, const char *content, bool right) {
        return problem_log::Line{QString::fromUtf8(when), QString::fromUtf8(content), 1, QStringLiteral("山"),
                                 QStringLiteral("やま"), right, false};
    };
    QVERIFY(problem_log::append(problem_log::path_for(results),
                                {line("2026-04-08 09:30", "よむ,a", false), line("2026-04-08 09:30", "よむ,a", true),
                                 line("2026-04-09 10:05", "かく,b", false), line("2026-04-10 11:00", "よむ,c", true)}));
    const class_summary::Records records = class_summary::read_records(env.program_folder(), true,
                                                                       QStringLiteral("はなこ"));
    QVERIFY(!records.unreadable);
    QStringList times;
    for (const class_summary::Drill &drill : records.drills)
        times << drill.day.toString(Qt::ISODate) + u' ' + drill.time;
    QCOMPARE(times, (QStringList{"2026-04-08 09:30", "2026-04-08 ", "2026-04-09 10:05", "2026-04-10 11:00"}));
    QCOMPARE(records.misses.size(), 2);
}

void TestClassFigures::a_log_that_cannot_be_read_marks_the_learner()
{
    TestEnvironment env;
    const QString results = env.file(QStringLiteral("k3はなこ.dat"));
    bool keep_old = false;
    QVERIFY(results_file::write(results, {record("26/04/08", "よむ,a", "70点")}, keep_old));
    QVERIFY(!class_summary::read_records(env.program_folder(), true, QStringLiteral("はなこ")).unreadable);
    // A log there that cannot be opened.
    QVERIFY(QDir().mkpath(problem_log::path_for(results)));
    const class_summary::Records records = class_summary::read_records(env.program_folder(), true,
                                                                       QStringLiteral("はなこ"));
    QVERIFY(records.unreadable);
    QCOMPARE(records.drills.size(), 1);
}

REGISTER_TEST(TestClassFigures)
#include "test_class_figures.moc"
