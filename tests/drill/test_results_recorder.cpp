// Recording a finished drill: the record it appends, the grade it inherits,
// a full table, a file that cannot be written, and what it hands the
// results window.

#include "core/results_recorder.h"
#include "tests/support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using results_file::Record;

namespace {

const QDateTime when(QDate(2026, 4, 8), QTime(9, 30));

QList<Record> records_of(int count, const QString &grade)
{
    QList<Record> records;
    for (int r = 1; r <= count; ++r)
        records << Record{QStringLiteral("n%1").arg(r), QStringLiteral("26/01/01"), grade, QStringLiteral("よむ,山"),
                          QStringLiteral("50点")};
    return records;
}

} // namespace

class TestResultsRecorder : public QObject {
    Q_OBJECT

private slots:
    void records_the_drill_data();
    void records_the_drill();
    void a_file_that_cannot_be_written();
};

void TestResultsRecorder::records_the_drill_data()
{
    QTest::addColumn<int>("on_file");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("learner");
    QTest::addColumn<int>("outcome");
    const int recorded = int(results_recorder::Outcome::recorded);
    QTest::newRow("first drill") << 0 << QString() << QString() << recorded;
    QTest::newRow("grade of the record before") << 3 << QStringLiteral("４年") << QString() << recorded;
    // No grade button has it: kept as it stands.
    QTest::newRow("a grade the window has no button for") << 1 << QStringLiteral("7年") << QString() << recorded;
    QTest::newRow("a named learner") << 2 << QStringLiteral("２年") << QStringLiteral("はなこ") << recorded;
    QTest::newRow("99 on file") << 99 << QStringLiteral("２年") << QString() << recorded;
    QTest::newRow("100 on file: full") << 100 << QStringLiteral("２年") << QString()
                                       << int(results_recorder::Outcome::table_full);
}

void TestResultsRecorder::records_the_drill()
{
    QFETCH(int, on_file);
    QFETCH(QString, grade);
    QFETCH(QString, learner);
    QFETCH(int, outcome);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("kanji23.dat"));
    const QList<Record> before = records_of(on_file, grade);
    bool keep_old = false;
    if (on_file > 0)
        QVERIFY(results_file::write(path, before, keep_old));
    const DrillResult drill{DrillMode::writing, QStringLiteral("かく,川"), 7, {}};

    const results_recorder::Recording recording = results_recorder::record(drill, path, learner, when);
    QCOMPARE(int(recording.outcome), outcome);
    const Record expected{learner, QStringLiteral("26/04/08"), on_file > 0 ? grade : QStringLiteral("３年"),
                          QStringLiteral("かく,川"), QStringLiteral("70点")};
    QCOMPARE(recording.record, expected);
    // The window shows the new record last, saved or not.
    QCOMPARE(recording.records, before + QList<Record>{expected});
    QCOMPARE(recording.had_previous, on_file > 0);
    QCOMPARE(recording.previous_name, on_file > 0 ? QStringLiteral("n%1").arg(on_file) : QString());
    const bool full = outcome == int(results_recorder::Outcome::table_full);
    QCOMPARE(results_file::read(path).records, full ? before : recording.records);
}

void TestResultsRecorder::a_file_that_cannot_be_written()
{
    QTemporaryDir folder;
    // A folder where the file should be: it can be neither read nor replaced.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("kanji23.dat"));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("kanji23.dat")));
    const DrillResult drill{DrillMode::reading, QStringLiteral("よむ,山"), 4, {}};
    const results_recorder::Recording recording = results_recorder::record(drill, path, QString(), when);
    QCOMPARE(recording.outcome, results_recorder::Outcome::save_failed);
    QCOMPARE(recording.records.size(), 1);
    QCOMPARE(recording.records[0][4], QStringLiteral("40点"));
    QVERIFY(QFileInfo(path).isDir());
}

REGISTER_TEST(TestResultsRecorder)
#include "test_results_recorder.moc"
