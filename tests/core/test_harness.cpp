// The test harness itself: a test that throws ends its executable at once,
// as a failure, instead of hanging in the crash handler.

#include "tests/support/test_registry.h"

#include <QProcess>
#include <QTest>

class TestHarness : public QObject {
    Q_OBJECT

private slots:
    void a_throwing_test_ends_its_executable_at_once();
};

void TestHarness::a_throwing_test_ends_its_executable_at_once()
{
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral(THROWING_TEST_PATH), QStringList());
    // Far longer than the run takes; a hang would wait for a debugger forever.
    QVERIFY2(run.waitForFinished(120000), "the throwing test did not end");
    const QByteArray output = run.readAll();
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QVERIFY(run.exitCode() != 0);
    QVERIFY2(output.contains("FAIL!") && !output.contains("Received signal"), output.constData());
}

REGISTER_TEST(TestHarness)
#include "test_harness.moc"
