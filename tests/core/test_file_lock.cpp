// The lock beside a file when it cannot be had: a holder that never lets go
// is waited for as long as one lock may take, not for the longest wait of
// several copies taking turns; a lock that cannot be made at all fails at
// once, with no wait to tell of.

#include "core/file_lock.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QTest>

class TestFileLock : public QObject {
    Q_OBJECT

private slots:
    void when_it_cannot_be_had_data();
    void when_it_cannot_be_had();
};

void TestFileLock::when_it_cannot_be_had_data()
{
    QTest::addColumn<bool>("held");  // else the lock's folder is a file
    QTest::addColumn<bool>("told");  // whether on_held was called
    QTest::addColumn<int>("least_ms");
    QTest::addColumn<int>("below_ms");
    QTest::newRow("a holder that never lets go") << true << true << FileLock::wait_ms << FileLock::longest_wait_ms;
    QTest::newRow("the lock's folder is a file") << false << false << 0 << FileLock::wait_ms;
}

void TestFileLock::when_it_cannot_be_had()
{
    QFETCH(bool, held);
    QFETCH(bool, told);
    QFETCH(int, least_ms);
    QFETCH(int, below_ms);
    TestEnvironment env;
    env.write_bytes(QStringLiteral("a_file"), "x");
    const QString path = held ? env.file(QStringLiteral("kanji23.dat")) : env.file(QStringLiteral("a_file/kanji23.dat"));
    // Another holder on this computer, alive: its lock never goes stale.
    QLockFile holder(path + QStringLiteral(".lock"));
    if (held)
        QVERIFY(holder.tryLock(0));
    int times_told = 0;
    QElapsedTimer waited;
    waited.start();
    const FileLock lock(path, [&times_told] { ++times_told; });
    const qint64 ms = waited.elapsed();
    QVERIFY(!lock.locked());
    QCOMPARE(times_told, told ? 1 : 0);
    QVERIFY2(ms >= least_ms && ms < below_ms, qPrintable(QString::number(ms)));
}

REGISTER_TEST(TestFileLock)
#include "test_file_lock.moc"
