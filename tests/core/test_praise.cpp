// The score screen's kind line by score.

#include "core/praise.h"
#include "tests/support/test_registry.h"

#include <QTest>

class TestPraise : public QObject {
    Q_OBJECT

private slots:
    void praise_data();
    void praise();
};

void TestPraise::praise_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("line");
    const QString all = QStringLiteral("ぜんぶ できたね！すごい！");
    const QString good = QStringLiteral("よくできました");
    const QString nearly = QStringLiteral("もうすこし！");
    const QString together = QStringLiteral("いっしょに がんばろう");
    QTest::newRow("100") << 10 << 10 << all;
    QTest::newRow("90") << 9 << 10 << good;
    QTest::newRow("70") << 7 << 10 << good;
    QTest::newRow("60") << 6 << 10 << nearly;
    QTest::newRow("40") << 4 << 10 << nearly;
    QTest::newRow("30") << 3 << 10 << together;
    QTest::newRow("0") << 0 << 10 << together;
    QTest::newRow("missed drill all right") << 3 << 3 << all;
    QTest::newRow("missed drill two of three") << 2 << 3 << nearly;
    QTest::newRow("missed drill none of one") << 0 << 1 << together;
    QTest::newRow("nothing asked") << 0 << 0 << QString();
}

void TestPraise::praise()
{
    QFETCH(int, right);
    QFETCH(int, asked);
    QFETCH(QString, line);
    QCOMPARE(::praise(right, asked), line);
}

REGISTER_TEST(TestPraise)
#include "test_praise.moc"
