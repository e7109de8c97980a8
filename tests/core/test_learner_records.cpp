// A learner's records as one object: recording a drill (the grade it takes,
// the move of the oldest to the archive), a file that cannot be written, and
// the ink kept with its record.

#include "core/learner_records.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

const QDateTime when(QDate(2026, 4, 8), QTime(9, 30));

QList<Record> records_of(int count, const QString &grade, const QString &first_grade = QString())
{
    QList<Record> records;
    for (int r = 1; r <= count; ++r)
        records << Record{QStringLiteral("n%1").arg(r), QStringLiteral("26/01/01"),
                          r == 1 && !first_grade.isEmpty() ? first_grade : grade, QStringLiteral("よむ,山"),
                          QStringLiteral("50点")};
    return records;
}

} // namespace

class TestLearnerRecords : public QObject {
    Q_OBJECT

private slots:
    void records_the_drill_data();
    void records_the_drill();
    void a_file_that_cannot_be_written();
    void an_archive_longer_than_one_count_line_can_say();
};

void TestLearnerRecords::records_the_drill_data()
{
    QTest::addColumn<int>("on_file");
    QTest::addColumn<QString>("grade");       // of the newest record
    QTest::addColumn<QString>("first_grade"); // of the oldest, when it differs
    QTest::addColumn<QString>("learner");
    QTest::newRow("first drill") << 0 << QString() << QString() << QString();
    QTest::newRow("grade of the record before") << 3 << QStringLiteral("４年") << QString() << QString();
    QTest::newRow("the newest record's grade, not the first's")
        << 3 << QStringLiteral("５年") << QStringLiteral("１年") << QString();
    // No grade button has it: kept as it stands.
    QTest::newRow("a grade the window has no button for") << 1 << QStringLiteral("7年") << QString() << QString();
    QTest::newRow("a named learner") << 2 << QStringLiteral("２年") << QString() << QStringLiteral("はなこ");
    QTest::newRow("99 on file") << 99 << QStringLiteral("２年") << QString() << QString();
    QTest::newRow("100 on file: the oldest to the archive") << 100 << QStringLiteral("２年") << QString() << QString();
}

void TestLearnerRecords::records_the_drill()
{
    QFETCH(int, on_file);
    QFETCH(QString, grade);
    QFETCH(QString, first_grade);
    QFETCH(QString, learner);
    TestEnvironment env;
    const LearnerRecords records = learner.isEmpty() ? LearnerRecords::everyone(env.program_folder())
                                                     : LearnerRecords::of_learner(env.program_folder(), learner);
    const QList<Record> before = records_of(on_file, grade, first_grade);
    bool keep_old = false;
    if (on_file > 0)
        QVERIFY(results_file::write(records.results_path(), before, keep_old));
    const DrillResult drill{DrillMode::writing, QStringLiteral("かく,川"), 7, {}};

    const Recording recording = records.record(drill, when);
    QVERIFY(recording.saved());
    const Record expected{learner, QStringLiteral("26/04/08"), on_file > 0 ? grade : QStringLiteral("３年"),
                          QStringLiteral("かく,川"), QStringLiteral("70点")};
    QCOMPARE(recording.record, expected);
    QCOMPARE(recording.had_previous, on_file > 0);
    QCOMPARE(recording.previous_name, on_file > 0 ? QStringLiteral("n%1").arg(on_file) : QString());
    // Every drill kept: the newest 100 in the results file, the rest before them.
    const QList<Record> all = before + QList<Record>{expected};
    QCOMPARE(recording.history.all(), all);
    QCOMPARE(records.read(), recording.history);
    QCOMPARE(results_file::read(records.results_path()).records, all.mid(std::max<qsizetype>(0, all.size() - 100)));
    QCOMPARE(QFileInfo::exists(records.archive_path()), all.size() > 100);
}

void TestLearnerRecords::a_file_that_cannot_be_written()
{
    TestEnvironment env;
    const LearnerRecords records = LearnerRecords::everyone(env.program_folder());
    // A folder where the file should be: it can be neither read nor replaced.
    QVERIFY(QDir(env.program_folder()).mkdir(QStringLiteral("kanji23.dat")));
    const DrillResult drill{DrillMode::reading, QStringLiteral("よむ,山"), 4, {}};
    const Recording recording = records.record(drill, when);
    QCOMPARE(recording.outcome, RecordsChange::failed);
    QCOMPARE(recording.record[4], QStringLiteral("40点"));
    QCOMPARE(recording.history.size(), 0);
    QVERIFY(QFileInfo(records.results_path()).isDir());
}

// A class's everyone table moves about 12,000 records a school year into its
// archive: past 32767 the count no longer fits one count line.
void TestLearnerRecords::an_archive_longer_than_one_count_line_can_say()
{
    TestEnvironment env;
    const LearnerRecords records = LearnerRecords::everyone(env.program_folder());
    const QList<Record> archived = records_of(32766, QStringLiteral("２年"));
    const QList<Record> table = records_of(100, QStringLiteral("３年"));
    bool keep_old = false;
    QVERIFY(QDir().mkpath(QFileInfo(records.archive_path()).absolutePath()));
    QVERIFY(results_file::write(records.archive_path(), archived, keep_old));
    QVERIFY(results_file::write(records.results_path(), table, keep_old));
    const DrillResult drill{DrillMode::reading, QStringLiteral("よむ,山"), 4, {}};

    // 32767 (one full count line), then 32768 and 32769 archived.
    QList<Record> all = archived + table;
    for (int drills = 1; drills <= 3; ++drills) {
        const Recording recording = records.record(drill, when);
        QVERIFY(recording.saved());
        all << recording.record;
        const History history = records.read();
        QVERIFY(!history.damaged);
        QCOMPARE(history.archive.size(), 32766 + drills);
        QCOMPARE(history.all(), all);
    }
}

REGISTER_TEST(TestLearnerRecords)
#include "test_learner_records.moc"
