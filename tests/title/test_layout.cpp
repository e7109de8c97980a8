// The layout arithmetic every full-screen window shares.

#include "tests/support/test_registry.h"
#include "windows/common/layout.h"
#include "windows/common/stage.h"

#include <QTest>

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void scaled_rounds_half_to_even_data();
    void scaled_rounds_half_to_even();
    void stage_data();
    void stage();
};

void TestLayout::scaled_rounds_half_to_even_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<float>("bairitu");
    QTest::addColumn<int>("pixels");
    QTest::newRow("12.5 goes down") << 10.0 << 1.25f << 12;
    QTest::newRow("37.5 goes up") << 30.0 << 1.25f << 38;
    QTest::newRow("2.5 goes down") << 5.0 << 0.5f << 2;
    QTest::newRow("plain") << 300.0 << 1.28f << 384;
    QTest::newRow("1024 screen") << 800.0 << 1024.0f / 800.0f << 1024;
}

void TestLayout::scaled_rounds_half_to_even()
{
    QFETCH(double, value);
    QFETCH(float, bairitu);
    QFETCH(int, pixels);
    QCOMPARE(scaled(value, bairitu), pixels);
}

void TestLayout::stage_data()
{
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<float>("bairitu");
    QTest::addColumn<QRect>("rect");
    // 800 x 540 design units.
    QTest::newRow("4:3, width decides") << QSize(1024, 720) << 1.28f << QRect(0, 14, 1024, 691);
    QTest::newRow("exact") << QSize(800, 540) << 1.0f << QRect(0, 0, 800, 540);
    QTest::newRow("wide, height decides") << QSize(1920, 1050) << 1050.0f / 540.0f << QRect(182, 0, 1556, 1050);
}

void TestLayout::stage()
{
    QFETCH(QSize, inner);
    QFETCH(float, bairitu);
    QFETCH(QRect, rect);
    const Stage stage = fit_stage(inner, 800, 540);
    QCOMPARE(stage.bairitu, bairitu);
    QCOMPARE(stage.rect, rect);
}

REGISTER_TEST(TestLayout)
#include "test_layout.moc"
