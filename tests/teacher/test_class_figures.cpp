// The class figures apart from the window: dates and kanji as the records
// and logs hold them, a learner's figures over a period, and the tables whose
// files cannot be read.

#include "core/class_summary.h"
#include "core/problem_log.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QMap>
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
    void a_logs_tally_agrees_with_its_lines_data();
    void a_logs_tally_agrees_with_its_lines();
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
    QTest::newRow("no such month") << "26/13/01" << QDate();
    QTest::newRow("spaces around") << " 26/04/08 " << QDate(2026, 4, 8);
    QTest::newRow("a sign") << "26/+4/08" << QDate(2026, 4, 8);
    QTest::newRow("a letter") << "26/0a/08" << QDate();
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

void TestClassFigures::a_logs_tally_agrees_with_its_lines_data()
{
    QTest::addColumn<QByteArray>("lines");
    const QByteArray header = "日時,学習した内容,問題,漢字,よみ,正誤,やりなおし,チェック\r\n";
    QTest::newRow("as the program writes it")
        << header + "2026-04-08 09:30,\"よむ,a\",1,山,やま,×,0,\r\n2026-04-08 09:30,\"よむ,a\",2,川,かわ,○,0,\r\n"
                    "2026-04-08 09:30,\"よむ,a\",3,山,やま,×,1,\r\n2026-04-08 10:00,\"かく,a\",1,山,やま,×,0,×\r\n"
                    "2026-04-09 08:00,\"よむ,a\",1,山,やま,×,0,\r\n";
    // The same day and kanji again after another day: one miss of that day.
    QTest::newRow("days in turn")
        << header + "2026-04-08 09:30,\"よむ,a\",1,山,やま,×,0,\r\n2026-04-09 09:30,\"よむ,a\",1,山,やま,×,0,\r\n"
                    "2026-04-08 11:00,\"よむ,a\",1,山,やま,×,0,\r\n";
    QTest::newRow("times not as written")
        << header + "\"2026-04-08 09:30\",\"よむ,a\",1,山,やま,×,0,\r\n2026-4-8 9:30,\"よむ,a\",1,山,やま,×,0,\r\n"
                    "2026-04-08,\"よむ,a\",1,川,かわ,×,0,\r\n2026-04-08 09:30:45,\"よむ,a\",1,川,かわ,×,0,\r\n"
                    "２０２６-04-08 09:30,\"よむ,a\",1,川,かわ,×,0,\r\n'2026-04-08 09:30,\"よむ,a\",1,川,かわ,×,0,\r\n"
                    "0000-04-08 09:30,\"よむ,a\",1,川,かわ,×,0,\r\n2026-02-30 09:30,\"よむ,a\",1,川,かわ,×,0,\r\n"
                    "2026-04-08 ９:30,\"よむ,a\",1,川,かわ,×,0,\r\n+026-04-08 09:30,\"よむ,a\",1,川,かわ,×,0,\r\n";
    QTest::newRow("fields of other shapes")
        << header + "2026-04-08 09:30,\"よむ,a\",1,練習,れんしゅう,×,0\r\n2026-04-08 09:30,\"よむ,a\",2,\"山\"\"川\",x,×,0,\r\n"
                    "2026-04-08 09:30,\"よむ,a\",2,山\"\"川,x,×,0,\r\n"
                    "2026-04-08 09:30,\"よむ,a\",3,,x,×,0,\r\n2026-04-08 09:30,\"よむ,a\",x,山,x,×,0,\r\n"
                    "2026-04-08 09:30,\"よむ,a\",4,山,x,?,0,\r\n2026-04-08 09:30,よむ,5,山,x,×,0,\r\n"
                    "2026-04-08 09:30,\"かく,a\",1,'=山,x,×,0,\r\n";
}

// Counted apart from the tally: from the log's lines, as read for the results window.
void TestClassFigures::a_logs_tally_agrees_with_its_lines()
{
    QFETCH(QByteArray, lines);
    TestEnvironment env;
    const QString path = env.file(QStringLiteral("kiroku.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(lines);
    file.close();
    const auto read = problem_log::read(path);
    QVERIFY(read);
    QStringList drills;
    QMap<QString, int> misses;
    QString last;
    for (const problem_log::Line &line : *read) {
        const QString day = QDate::fromString(line.when.left(10), QStringLiteral("yyyy-MM-dd")).toString(Qt::ISODate);
        const QString drill = day + u' ' + line.when.mid(11, 5) + u' ' + line.content;
        if (line.when + line.content != last)
            drills << drill;
        last = line.when + line.content;
        if (!line.right && !line.kanji.isEmpty())
            misses[day + (line.content.startsWith(QStringLiteral("かく,")) ? u'w' : u'r') + line.kanji] += 1;
    }
    const auto tally = problem_log::tally(path);
    QVERIFY(tally);
    QStringList tallied;
    for (const problem_log::LoggedDrill &drill : tally->drills)
        tallied << drill.day.toString(Qt::ISODate) + u' ' + drill.time + u' ' + drill.content;
    QCOMPARE(tallied, drills);
    QMap<QString, int> counted;
    for (const problem_log::Miss &miss : tally->misses)
        counted[miss.day.toString(Qt::ISODate) + (miss.writing ? u'w' : u'r') + miss.kanji] += miss.count;
    QCOMPARE(counted, misses);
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
