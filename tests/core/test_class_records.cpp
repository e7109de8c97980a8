// The per-problem logs and the teacher's PIN.

#include "core/cp932.h"
#include "core/csv.h"
#include "core/problem_log.h"
#include "core/learner_records.h"
#include "core/teacher_lock.h"
#include "core/text_file.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <map>
#include <numeric>

namespace {

problem_log::Line line(const QString &kanji, bool right, bool redone = false)
{
    return {QStringLiteral("2026-04-08 09:30"), QStringLiteral("よむ,天気,よほう"), 3, kanji,
            QStringLiteral("よみ"), right, redone};
}

QByteArray file_bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The settings file of the test, as bytes.
QByteArray settings_bytes()
{
    const QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tomoeapri"),
                          QStringLiteral("tomoeapri"));
    return file_bytes(store.fileName());
}

constexpr int quick = 1000; // iterations for the cases that are not about the count

} // namespace

class TestClassRecords : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { init_test_application(); }
    void cleanup() { text_file::set_write_fault({}); }

    void csv_fields_data();
    void csv_fields();
    void log_beside_each_results_file_data();
    void log_beside_each_results_file();
    void log_appends_erases_and_removes();
    void old_logs_are_read_and_brought_up_to_date_data();
    void old_logs_are_read_and_brought_up_to_date();
    void odd_logs_are_read_and_added_to_data();
    void odd_logs_are_read_and_added_to();
    void a_damaged_log_is_repaired_when_added_to_data();
    void a_damaged_log_is_repaired_when_added_to();
    void a_failed_append_keeps_the_old_log();
    void the_recorder_logs_what_it_records_data();
    void the_recorder_logs_what_it_records();
    void pins_data();
    void pins();
    void right_pin_passes_wrong_refuses_three_lock_a_minute();
    void the_store_holds_no_pin_in_clear();
};

void TestClassRecords::csv_fields_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringList{"a", "川", ""} << QStringLiteral("a,川,\r\n");
    QTest::newRow("comma") << QStringList{"かく,山"} << QStringLiteral("\"かく,山\"\r\n");
    QTest::newRow("quote") << QStringList{"a\"b"} << QStringLiteral("\"a\"\"b\"\r\n");
    QTest::newRow("line end") << QStringList{"a\r\nb", "c"} << QStringLiteral("\"a\r\nb\",c\r\n");
    QTest::newRow("one empty field") << QStringList{""} << QStringLiteral("\r\n");
    // A spreadsheet would run these as formulas: they are kept as text.
    QTest::newRow("formulas") << QStringList{"=HYPERLINK(\"x\")", "+1", "-2", "@a", "\tb"}
                              << QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\",'+1,'-2,'@a,'\tb\r\n");
    QTest::newRow("formula after a line end") << QStringList{"\r=1"} << QStringLiteral("\"'\r=1\"\r\n");
    QTest::newRow("apostrophes") << QStringList{"'=1", "'a", "a=b", "'"}
                                 << QStringLiteral("''=1,'a,a=b,'\r\n");
}

void TestClassRecords::csv_fields()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, text);
    QCOMPARE(csv::line(fields), text);
    // An empty line carries no row; every other line reads back as written.
    const QList<QStringList> expected = fields == QStringList{""} ? QList<QStringList>{} : QList<QStringList>{fields};
    QCOMPARE(csv::rows((text + text).toUtf8()), expected + expected);
    QCOMPARE(csv::rows(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUtf8()).size(),
             expected.size());
}

void TestClassRecords::log_beside_each_results_file_data()
{
    QTest::addColumn<QString>("results");
    QTest::addColumn<QString>("log");
    QTest::newRow("learner") << "/p/k3はなこ.dat" << "/p/kiroku/k3はなこ.csv";
    QTest::newRow("everyone") << "/p/kanji23.dat" << "/p/kiroku/kanji23.csv";
    QTest::newRow("dotted name") << "/p/k3a.b.dat" << "/p/kiroku/k3a.b.csv";
}

void TestClassRecords::log_beside_each_results_file()
{
    QFETCH(QString, results);
    QFETCH(QString, log);
    QCOMPARE(problem_log::path_for(results), log);
}

void TestClassRecords::log_appends_erases_and_removes()
{
    TestEnvironment env;
    const QString path = problem_log::path_for(env.file(QStringLiteral("k3はなこ.dat")));
    QCOMPARE(problem_log::read(path).value(), QList<problem_log::Line>{});
    QVERIFY(problem_log::append(path, {line(QStringLiteral("天気"), false, true)}));
    QCOMPARE(file_bytes(path), QStringLiteral("日時,学習した内容,問題,漢字,よみ,正誤,やりなおし,チェック,なぞり\r\n"
                                              "2026-04-08 09:30,\"よむ,天気,よほう\",3,天気,よみ,×,1,,0\r\n")
                                   .toUtf8());
    QVERIFY(problem_log::append(path, {line(QStringLiteral("川"), true), line(QStringLiteral("山"), false),
                                       line(QStringLiteral("天気"), false)}));
    QCOMPARE(problem_log::read(path).value(),
             (QList{line(QStringLiteral("天気"), false, true), line(QStringLiteral("川"), true),
                    line(QStringLiteral("山"), false), line(QStringLiteral("天気"), false)}));
    QCOMPARE(problem_log::misses(path).value(),
             (QHash<QString, int>{{QStringLiteral("天気"), 2}, {QStringLiteral("山"), 1}}));

    QVERIFY(problem_log::erase(path));
    QCOMPARE(file_bytes(path), QStringLiteral("日時,学習した内容,問題,漢字,よみ,正誤,やりなおし,チェック,なぞり\r\n").toUtf8());
    QVERIFY(problem_log::remove(path));
    QVERIFY(!QFile::exists(path));
    QVERIFY(problem_log::remove(path));
    QVERIFY(problem_log::erase(path));
    QVERIFY(!QFile::exists(path));
}

void TestClassRecords::old_logs_are_read_and_brought_up_to_date_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<int>("check"); // of the old line
    // A line of one field more than the log has is none of the log's.
    QTest::newRow("before the check's column")
        << QStringLiteral("日時,学習した内容,問題,漢字,よみ,正誤,やりなおし\r\n"
                          "2026-04-07 09:30,\"かく,川\",1,川,かわ,○,0\r\n"
                          "2026-04-07 09:30,\"かく,川\",2,山,やま,○,0,×,1,9\r\n")
               .toUtf8()
        << int(CheckSaid::nothing);
    QTest::newRow("before the tracing's column")
        << QStringLiteral("日時,学習した内容,問題,漢字,よみ,正誤,やりなおし,チェック\r\n"
                          "2026-04-07 09:30,\"かく,川\",1,川,かわ,○,0,？\r\n"
                          "2026-04-07 09:30,\"かく,川\",2,山,やま,○,0,×,1,9\r\n")
               .toUtf8()
        << int(CheckSaid::unsure);
}

// The writing check's outcome and the tracing in the last columns; a log
// written before them is read as it is, and its header brought up to date
// when added to.
void TestClassRecords::old_logs_are_read_and_brought_up_to_date()
{
    QFETCH(QByteArray, log);
    QFETCH(int, check);
    TestEnvironment env;
    QDir(env.program_folder()).mkpath(QStringLiteral("kiroku"));
    env.write_bytes(QStringLiteral("kiroku/kanji23.csv"), log);
    const QString path = env.file(QStringLiteral("kiroku/kanji23.csv"));
    const auto old = problem_log::read(path);
    QCOMPARE(old->size(), 1);
    QCOMPARE(int(old->first().check), check);
    QVERIFY(!old->first().traced);

    QList<problem_log::Line> added;
    for (CheckSaid said : {CheckSaid::right, CheckSaid::unsure, CheckSaid::shape, CheckSaid::order,
                           CheckSaid::direction, CheckSaid::missing, CheckSaid::extra, CheckSaid::nothing}) {
        added << line(QStringLiteral("川"), true);
        added.last().check = said;
        added.last().traced = said == CheckSaid::shape;
    }
    QVERIFY(problem_log::append(path, added));
    const QByteArray bytes = file_bytes(path);
    QVERIFY(bytes.startsWith(
        QStringLiteral("日時,学習した内容,問題,漢字,よみ,正誤,やりなおし,チェック,なぞり\r\n2026-04-07").toUtf8()));
    QVERIFY(bytes.contains(QStringLiteral(",川,よみ,○,0,？,0\r\n").toUtf8()));
    QVERIFY(bytes.contains(QStringLiteral(",川,よみ,○,0,×,1\r\n").toUtf8()));
    QVERIFY(bytes.contains(QStringLiteral(",川,よみ,○,0,かきじゅん,0\r\n").toUtf8()));
    QCOMPARE(problem_log::read(path).value(), old.value() + added);
}

void TestClassRecords::odd_logs_are_read_and_added_to_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("missed");
    QTest::newRow("a miss with no kanji is none")
        << QByteArray("2026-04-08 09:30,x,1,,x,\xc3\x97,0\r\n2026-04-08 09:30,x,2,\xe5\xb1\xb1,x,\xc3\x97,0") << 2 << 1;
    // Lines of another shape are passed over, and kept.
    QTest::newRow("foreign lines") << QByteArray("a,b\r\n\r\n2026-04-08 09:30,x,1,\xe5\xb1\xb1,x,\xc3\x97,0")
                                   << 1 << 1;
    // A quote left open at the end must not swallow the lines added after it.
    QTest::newRow("open quote at the end") << QByteArray("2026-04-08 09:30,x,1,\xe5\xb1\xb1,x,\xc3\x97,0\r\n\"abc") << 1
                                           << 1;
}

void TestClassRecords::odd_logs_are_read_and_added_to()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);
    QFETCH(int, missed);
    TestEnvironment env;
    QDir(env.program_folder()).mkpath(QStringLiteral("kiroku"));
    env.write_bytes(QStringLiteral("kiroku/kanji23.csv"), bytes);
    const QString path = env.file(QStringLiteral("kiroku/kanji23.csv"));
    QCOMPARE(problem_log::read(path)->size(), lines);
    // Every miss is one of 山: the class overview's count agrees.
    const auto misses = problem_log::misses(path).value();
    QCOMPARE(std::accumulate(misses.begin(), misses.end(), 0), missed);
    QCOMPARE(misses.value(QStringLiteral("山")), missed);
    const problem_log::Tally tally = problem_log::tally(path).value();
    int tallied = 0;
    for (const problem_log::Miss &miss : tally.misses)
        tallied += miss.kanji == QStringLiteral("山") ? miss.count : 1000;
    QCOMPARE(tallied, missed);
    QVERIFY(!tally.repaired);
    QVERIFY(problem_log::append(path, {line(QStringLiteral("川"), true)}));
    QCOMPARE(problem_log::read(path)->size(), lines + 1);
    QVERIFY(problem_log::kept_aside(path).isEmpty());
}

void TestClassRecords::a_damaged_log_is_repaired_when_added_to_data()
{
    const auto sjis = [](const char *utf8) { return cp932::encode(QString::fromUtf8(utf8)).value(); };
    const QByteArray header = "日時,学習した内容,問題,漢字,よみ,正誤,やりなおし,チェック,なぞり\r\n";
    const QByteArray river = "2026-04-07 09:30,\"かく,川\",1,川,かわ,○,0,,0\r\n";
    const QByteArray mountain = "2026-04-07 09:30,\"かく,川\",2,山,やま,×,0,？,0\r\n";
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lines");    // read from it
    QTest::addColumn<QByteArray>("unread"); // the side file after the repair
    QTest::addColumn<bool>("earlier"); // repaired once before
    QTest::newRow("saved back in code page 932")
        << sjis("日時,学習した内容,問題,漢字,よみ,正誤,やりなおし,チェック\r\n"
                "2026-04-07 09:30,\"かく,川\",1,川,かわ,○,0,\r\n2026-04-07 09:30,\"かく,川\",2,山,やま,×,0,？\r\n")
        << 2 << QByteArray() << false;
    const QByteArray neither = "2026-04-07 09:30,x,3,\xff\xfe,x,\xc3\x97,0,,0\r\n";
    QTest::newRow("a line that is text in neither") << header + river + neither + mountain << 2 << neither << false;
    QTest::newRow("code page 932 with a broken line")
        << sjis(header + river) + "\x81\r\n" + sjis(mountain) << 2 << QByteArray("\x81\r\n") << false;
    // Read as code page 932 the cut-off line is text, but none of the log's.
    QTest::newRow("a character cut off at the end")
        << header + river + mountain + "2026-04-07 09:30,x,3,\xe5\xb1" << 2
        << QByteArray("2026-04-07 09:30,x,3,\xe5\xb1\r\n") << false;
    QTest::newRow("repaired before: the first copy and the lines passed over then stay")
        << header + river + neither + mountain << 2 << QByteArray("earlier\r\n") + neither << true;
}

// Appending never stops at a damaged log: it is written back in UTF-8, what it
// was kept beside it, and the lines that cannot be read kept aside.
void TestClassRecords::a_damaged_log_is_repaired_when_added_to()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);
    QFETCH(QByteArray, unread);
    QFETCH(bool, earlier);
    TestEnvironment env;
    QDir(env.program_folder()).mkpath(QStringLiteral("kiroku"));
    env.write_bytes(QStringLiteral("kiroku/k3はなこ.csv"), bytes);
    if (earlier) {
        env.write_bytes(QStringLiteral("kiroku/k3はなこ.csv.bak"), "first copy");
        env.write_bytes(QStringLiteral("kiroku/k3はなこ.csv.unread"), "earlier");
    }
    const QString path = env.file(QStringLiteral("kiroku/k3はなこ.csv"));

    // Read as repaired, the file left as it is until a drill is added.
    const QList<problem_log::Line> before = problem_log::read(path).value();
    QCOMPARE(before.size(), lines);
    QCOMPARE(before[0].kanji, QStringLiteral("川"));
    QCOMPARE(before[1].kanji, QStringLiteral("山"));
    QCOMPARE(before[1].check, CheckSaid::unsure);
    QCOMPARE(problem_log::misses(path).value(), (QHash<QString, int>{{QStringLiteral("山"), 1}}));
    const problem_log::Tally tally = problem_log::tally(path).value();
    QVERIFY(tally.repaired);
    QCOMPARE(tally.misses.size(), 1);
    QCOMPARE(tally.misses[0].kanji, QStringLiteral("山"));
    QCOMPARE(env.read_bytes(QStringLiteral("kiroku/k3はなこ.csv")), bytes);

    const QList<problem_log::Line> added{line(QStringLiteral("天気"), false)};
    QVERIFY(problem_log::append(path, added));
    const QByteArray after = env.read_bytes(QStringLiteral("kiroku/k3はなこ.csv"));
    QVERIFY(after.isValidUtf8());
    QVERIFY(after.startsWith("日時,学習した内容,問題,漢字,よみ,正誤,やりなおし,チェック,なぞり\r\n2026-04-07"));
    QCOMPARE(problem_log::read(path).value(), before + added);
    const QString copy = earlier ? QStringLiteral("kiroku/k3はなこ.csv.bak2") : QStringLiteral("kiroku/k3はなこ.csv.bak");
    QCOMPARE(env.read_bytes(copy), bytes);
    if (earlier)
        QCOMPARE(env.read_bytes(QStringLiteral("kiroku/k3はなこ.csv.bak")), QByteArray("first copy"));
    QCOMPARE(QFile::exists(env.file(QStringLiteral("kiroku/k3はなこ.csv.unread"))), !unread.isEmpty());
    if (!unread.isEmpty())
        QCOMPARE(env.read_bytes(QStringLiteral("kiroku/k3はなこ.csv.unread")), unread);
    const int kept = (earlier ? 2 : 1) + (unread.isEmpty() ? 0 : 1);
    QCOMPARE(problem_log::kept_aside(path).size(), kept);
    QVERIFY(problem_log::tally(path)->repaired);

    // Sound now: the next drill is added with no further copy.
    QVERIFY(problem_log::append(path, added));
    QCOMPARE(problem_log::read(path)->size(), lines + 2);
    QCOMPARE(problem_log::kept_aside(path).size(), kept);

    // Removing the log takes what was kept of it.
    QVERIFY(problem_log::remove(path));
    QVERIFY(problem_log::kept_aside(path).isEmpty());
    QVERIFY(!QFile::exists(path));
}

void TestClassRecords::a_failed_append_keeps_the_old_log()
{
    TestEnvironment env;
    const QString path = env.file(QStringLiteral("kiroku/kanji23.csv"));
    QVERIFY(problem_log::append(path, {line(QStringLiteral("川"), true)}));
    const QByteArray before = file_bytes(path);
    text_file::set_write_fault([](const QString &) { return true; });
    QVERIFY(!problem_log::append(path, {line(QStringLiteral("山"), false)}));
    QVERIFY(!problem_log::erase(path));
    QCOMPARE(file_bytes(path), before);
}

void TestClassRecords::the_recorder_logs_what_it_records_data()
{
    QTest::addColumn<int>("on_file");
    QTest::addColumn<bool>("log_fault");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("logged_lines"); // -1: the append failed
    QTest::newRow("recorded") << 0 << false << int(RecordsChange::saved) << 2;
    QTest::newRow("100 on file: the oldest archived, both kept") << 100 << false << int(RecordsChange::saved) << 2;
    QTest::newRow("log cannot be written") << 3 << true << int(RecordsChange::saved) << -1;
}

void TestClassRecords::the_recorder_logs_what_it_records()
{
    QFETCH(int, on_file);
    QFETCH(bool, log_fault);
    QFETCH(int, outcome);
    QFETCH(int, logged_lines);
    TestEnvironment env;
    const QString results = env.file(QStringLiteral("k3はなこ.dat"));
    bool keep_old = false;
    QVERIFY(results_file::write(results, QList<results_file::Record>(on_file), keep_old));
    if (log_fault)
        text_file::set_write_fault([](const QString &path) { return path.endsWith(QStringLiteral(".csv")); });
    DrillResult drill;
    drill.gakusyu_naiyou = QStringLiteral("よむ,天気,よほう");
    drill.seikai_su = 1;
    drill.problems = {ProblemResult{4, Marked::wrong, false, true, false, QStringLiteral("天気"),
                                    QStringLiteral("てんき"), QStringLiteral("てんけ")},
                      ProblemResult{0, Marked::right, true, false, false, QStringLiteral("川"),
                                    QStringLiteral("かわ"), QStringLiteral("かわ")}};
    const auto recording = LearnerRecords::of_learner(env.program_folder(), QStringLiteral("はなこ"))
                               .record(drill, QDateTime(QDate(2026, 4, 8), QTime(9, 30)));
    QCOMPARE(int(recording.outcome), outcome);
    QCOMPARE(recording.logged, logged_lines >= 0);
    const QList<problem_log::Line> lines = problem_log::read(problem_log::path_for(results)).value();
    QCOMPARE(lines.size(), std::max(logged_lines, 0));
    if (logged_lines > 0)
        QCOMPARE(lines, (QList<problem_log::Line>{
                            {"2026-04-08 09:30", "よむ,天気,よほう", 5, "天気", "てんき", false, true},
                            {"2026-04-08 09:30", "よむ,天気,よほう", 1, "川", "かわ", true, false}}));
}

void TestClassRecords::pins_data()
{
    QTest::addColumn<QString>("pin");
    QTest::addColumn<bool>("valid");
    QTest::newRow("four") << "0000" << true;
    QTest::newRow("eight") << "12345678" << true;
    QTest::newRow("three") << "123" << false;
    QTest::newRow("nine") << "123456789" << false;
    QTest::newRow("letter") << "12a4" << false;
    QTest::newRow("wide digits") << "１２３４" << false;
    QTest::newRow("space") << "1234 " << false;
    QTest::newRow("empty") << "" << false;
}

void TestClassRecords::pins()
{
    QFETCH(QString, pin);
    QFETCH(bool, valid);
    TestEnvironment env;
    QCOMPARE(teacher_lock::is_valid_pin(pin), valid);
    QCOMPARE(teacher_lock::set(pin, quick), valid);
    QCOMPARE(teacher_lock::is_set(), valid);
}

void TestClassRecords::right_pin_passes_wrong_refuses_three_lock_a_minute()
{
    TestEnvironment env;
    using teacher_lock::Check;
    const QDateTime t0(QDate(2026, 4, 8), QTime(9, 30));
    QVERIFY(!teacher_lock::is_set());
    QVERIFY(teacher_lock::set(QStringLiteral("2468"), quick));
    QCOMPARE(teacher_lock::check(QStringLiteral("2468"), t0), Check::passed);
    QCOMPARE(teacher_lock::check(QStringLiteral("2469"), t0), Check::wrong);
    QCOMPARE(teacher_lock::check(QStringLiteral("24680"), t0), Check::wrong);
    // A right one in between starts the count again.
    QCOMPARE(teacher_lock::check(QStringLiteral("2468"), t0), Check::passed);
    QCOMPARE(teacher_lock::check(QStringLiteral("1"), t0), Check::wrong);
    QCOMPARE(teacher_lock::check(QStringLiteral("2"), t0), Check::wrong);
    QCOMPARE(teacher_lock::check(QStringLiteral("3"), t0), Check::locked);
    // Locked: even the right PIN is refused, until the minute is over.
    QCOMPARE(teacher_lock::check(QStringLiteral("2468"), t0.addSecs(59)), Check::locked);
    QVERIFY(teacher_lock::is_locked(t0.addSecs(59)));
    QVERIFY(!teacher_lock::is_locked(t0.addSecs(60)));
    // A clock put back an hour does not make the lock an hour longer.
    QVERIFY(!teacher_lock::is_locked(t0.addSecs(-3600)));
    QCOMPARE(teacher_lock::check(QStringLiteral("2468"), t0.addSecs(60)), Check::passed);

    QVERIFY(teacher_lock::clear());
    QVERIFY(!teacher_lock::is_set());
}

void TestClassRecords::the_store_holds_no_pin_in_clear()
{
    TestEnvironment env;
    QVERIFY(teacher_lock::set(QStringLiteral("73914682")));
    const QByteArray stored = env.read_bytes(QStringLiteral("kagi.dat"));
    QVERIFY(!stored.contains("73914682"));
    QVERIFY(!stored.contains(QByteArray("73914682").toBase64()));
    // Salt, hash, the full count, no wrong tries, no lock; one CR LF record.
    const QList<QByteArray> fields = stored.chopped(2).split(',');
    QCOMPARE(fields.size(), 5);
    QVERIFY(stored.endsWith("\r\n"));
    QCOMPARE(fields[2], QByteArray("\"200000\""));
    QCOMPARE(fields.mid(3), (QList<QByteArray>{"\"0\"", "\"0\""}));
    QVERIFY(!settings_bytes().contains("pin"));
    // Two stores of one PIN differ: the salt is new each time.
    QVERIFY(teacher_lock::set(QStringLiteral("73914682")));
    QVERIFY(env.read_bytes(QStringLiteral("kagi.dat")) != stored);
    QCOMPARE(teacher_lock::check(QStringLiteral("73914682"), QDateTime::currentDateTime()),
             teacher_lock::Check::passed);
}

REGISTER_TEST(TestClassRecords)
#include "test_class_records.moc"
