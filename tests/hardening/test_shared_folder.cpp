// Copies of the program on one program folder, as on a classroom share: two
// recording into one results file at once lose nothing of each other's, also
// when one of them dies at any moment.

#include "core/learner_records.h"
#include "core/problem_log.h"
#include "core/results_file.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <memory>

namespace {

constexpr int unlimited = 32767;

// The numbers n of the records "よむ,TAG-n" in the file, in file order.
QList<int> numbers_of(const QList<results_file::Record> &records, const QString &tag)
{
    QList<int> numbers;
    const QRegularExpression own(QStringLiteral("^よむ,%1-(\\d+)$").arg(QRegularExpression::escape(tag)));
    for (const results_file::Record &record : records) {
        const auto match = own.match(record[3]);
        if (match.hasMatch())
            numbers << match.captured(1).toInt();
    }
    return numbers;
}

QList<int> first_numbers(int count)
{
    QList<int> numbers;
    for (int n = 0; n < count; ++n)
        numbers << n;
    return numbers;
}

std::unique_ptr<QProcess> start_copy(const QByteArray &mode, const QString &path, int count, const QString &tag)
{
    auto copy = std::make_unique<QProcess>();
    copy->start(QStringLiteral(RECORD_LOOP_PATH),
                {QString::fromLatin1(mode), path, QString::number(count), tag});
    return copy;
}

// Every record made: the whole file (the locked change knows no limit), or
// the archive and the results file (the recorder); a failure when they
// would not read whole.
QList<results_file::Record> whole_file(const QString &path, const QByteArray &mode = "update")
{
    if (mode == "log") {
        const auto lines = problem_log::read(problem_log::path_for(path));
        if (!lines)
            return {{QStringLiteral("torn")}};
        QList<results_file::Record> records;
        for (const problem_log::Line &line : *lines)
            records << results_file::Record{QString(), QString(), QString(), line.content, QString()};
        return records;
    }
    const results_file::Table table = results_file::read(path, unlimited);
    const History history = LearnerRecords::everyone(QFileInfo(path).path()).read();
    const bool torn = mode == "update" ? table.keep_old : history.damaged;
    if (torn)
        qWarning("the records do not read whole");
    if (torn)
        return {{QStringLiteral("torn")}};
    return mode == "update" ? table.records : history.all();
}

} // namespace

class TestSharedFolder : public QObject {
    Q_OBJECT

private slots:
    void two_copies_recording_at_once_keep_every_record_data();
    void two_copies_recording_at_once_keep_every_record();
    void a_copy_killed_at_any_moment_costs_the_other_nothing_data();
    void a_copy_killed_at_any_moment_costs_the_other_nothing();
    void a_lock_left_by_a_copy_killed_while_taking_it_is_waited_out();
};

void TestSharedFolder::two_copies_recording_at_once_keep_every_record_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<int>("each");     // drills each copy records
    QTest::addColumn<int>("in_table"); // records in the results file at the end
    QTest::newRow("the locked change: 2 × 200") << QByteArray("update") << 200 << 400;
    // The oldest go to the archive: every drill is kept.
    QTest::newRow("the recorder past 100: 2 × 60") << QByteArray("recorder") << 60 << 100;
    // The log takes its own lock: other callers than the recorder add to it.
    QTest::newRow("the log: 2 × 150 lines") << QByteArray("log") << 150 << 0;
}

void TestSharedFolder::two_copies_recording_at_once_keep_every_record()
{
    QFETCH(QByteArray, mode);
    QFETCH(int, each);
    QFETCH(int, in_table);
    TestEnvironment env;
    env.write_bytes(QStringLiteral("kanji23.dat"), "0\r\n");
    const QString path = env.file(QStringLiteral("kanji23.dat"));
    const QStringList tags{QStringLiteral("A"), QStringLiteral("B")};
    std::unique_ptr<QProcess> copies[2] = {start_copy(mode, path, each, tags[0]), start_copy(mode, path, each, tags[1])};
    int recorded[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(copies[i]->waitForFinished(300000), qPrintable(copies[i]->errorString()));
        QCOMPARE(copies[i]->exitStatus(), QProcess::NormalExit);
        QCOMPARE(copies[i]->exitCode(), 0);
        const QByteArray said = copies[i]->readAllStandardOutput();
        QCOMPARE(said.count("failed"), 0);
        recorded[i] = int(said.count("recorded"));
    }
    const QList<results_file::Record> records = whole_file(path, mode);
    QCOMPARE(records.size(), 2 * each);
    QCOMPARE(recorded[0] + recorded[1], 2 * each);
    QCOMPARE(results_file::read(path, unlimited).records.size(), in_table);
    // Each copy's records are all there, once each, in the order it made them.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(numbers_of(records, tags[i]), first_numbers(recorded[i]));
}

void TestSharedFolder::a_copy_killed_at_any_moment_costs_the_other_nothing_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<int>("drills"); // of the copy left alone
    QTest::addColumn<int>("rounds"); // copies killed at most
    QTest::newRow("the locked change") << QByteArray("update") << 200 << 10;
    // A full table: every drill moves the oldest to the archive, which a kill
    // must leave in neither file or in one, never in both.
    QTest::newRow("the recorder past 100") << QByteArray("recorder") << 150 << 10;
}

void TestSharedFolder::a_copy_killed_at_any_moment_costs_the_other_nothing()
{
    QFETCH(QByteArray, mode);
    QFETCH(int, drills);
    QFETCH(int, rounds);
    TestEnvironment env;
    const QString path = env.file(QStringLiteral("kanji23.dat"));
    bool keep_old = false;
    QList<results_file::Record> before;
    for (int n = 0; n < results_file::most_records; ++n)
        before << results_file::Record{QStringLiteral("P"), QStringLiteral("26/04/08"), QStringLiteral("３年"),
                                       QStringLiteral("よむ,P-%1").arg(n), QStringLiteral("70点")};
    QVERIFY(results_file::write(path, mode == "recorder" ? before : QList<results_file::Record>{}, keep_old));
    const auto steady = start_copy(mode, path, drills, QStringLiteral("A"));
    QRandomGenerator random(12);
    QMap<QString, int> killed_copies; // tag: records it said it made
    int round = 0;
    // A few kills are enough: each round starts a copy anew.
    for (; steady->state() != QProcess::NotRunning && round < rounds; ++round) {
        const QString tag = QStringLiteral("K%1").arg(round);
        const auto doomed = start_copy(mode, path, 1000000, tag);
        // Let it record a few, then kill it somewhere in the next ones: in the
        // middle of a write, while it holds the lock, or between the two.
        const int before_kill = 1 + random.bounded(4);
        QByteArray said;
        while (said.count('\n') < before_kill && doomed->waitForReadyRead(30000))
            said += doomed->readAllStandardOutput();
        QThread::usleep(random.bounded(3000u));
        doomed->kill();
        QVERIFY(doomed->waitForFinished(30000));
        said += doomed->readAllStandardOutput();
        QCOMPARE(said.count("failed"), 0);
        killed_copies[tag] = int(said.count("recorded"));
        const QList<results_file::Record> now = whole_file(path, mode);
        const QList<int> kept = numbers_of(now, tag);
        // What it said it made is there; the one it was making may be too.
        QVERIFY2(kept == first_numbers(killed_copies[tag]) || kept == first_numbers(killed_copies[tag] + 1),
                 qPrintable(QStringLiteral("%1: said %2, kept %3").arg(tag).arg(killed_copies[tag]).arg(kept.size())));
        killed_copies[tag] = kept.size();
    }
    // Kills enough fell while the other copy was recording.
    QVERIFY2(round >= 5, qPrintable(QStringLiteral("%1 kills").arg(round)));
    QVERIFY(steady->waitForFinished(300000));
    QCOMPARE(steady->exitCode(), 0);
    QCOMPARE(steady->readAllStandardOutput().count("recorded"), drills);
    const QList<results_file::Record> records = whole_file(path, mode);
    QCOMPARE(numbers_of(records, QStringLiteral("A")), first_numbers(drills));
    if (mode == "recorder")
        QCOMPARE(numbers_of(records, QStringLiteral("P")), first_numbers(results_file::most_records));
    for (auto it = killed_copies.cbegin(); it != killed_copies.cend(); ++it)
        QCOMPARE(numbers_of(records, it.key()), first_numbers(it.value()));
}

void TestSharedFolder::a_lock_left_by_a_copy_killed_while_taking_it_is_waited_out()
{
    // A live copy holds the lock for a while; the copy that takes it next is
    // killed between making the lock file and writing into it, so the empty
    // lock can only go stale by its age. The waiting copy must outlast it.
    TestEnvironment env;
    const QString path = env.file(QStringLiteral("kanji23.dat"));
    const QString lock_path = path + QStringLiteral(".lock");
    QLockFile live(env.file(QStringLiteral("live.lock")));
    QVERIFY(live.tryLock(0));
    QVERIFY(QFile::copy(live.fileName(), lock_path));
    QScopedPointer<QThread> next_copy(QThread::create([&] {
        QThread::msleep(1000);
        const QString empty = env.file(QStringLiteral("empty"));
        QFile(empty).open(QIODevice::WriteOnly);
        std::rename(qPrintable(empty), qPrintable(lock_path));
    }));
    next_copy->start();
    const FileLock lock(path);
    next_copy->wait();
    QVERIFY(lock.locked());
}

REGISTER_TEST(TestSharedFolder)
#include "test_shared_folder.moc"
