// The layout arithmetic every full-screen window shares.

#include "tests/support/test_registry.h"
#include "windows/common/fonts.h"
#include "windows/common/layout.h"
#include "windows/common/stage.h"

#include <QFontMetrics>
#include <QTest>
#include <algorithm>

// Checks the rounding of scaled, the placing of the stage by fit_stage and the font size chosen by
// fitted_font. The first two are compared with worked numbers from data tables. The fitting is
// compared with a plain reference, fitted_by_every_line, over a range of widths, so a shortcut in
// fitted_font must not change its result.
class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void scaled_rounds_half_to_even_data();
    void scaled_rounds_half_to_even();
    void stage_data();
    void stage();
    void fitted_font_as_measuring_every_line_data();
    void fitted_font_as_measuring_every_line();
};

namespace {

// Fitting by measuring every line at every size tried.
QFont fitted_by_every_line(QFont font, const QStringList &texts, int width)
{
    // A width of zero or less skips the loop and returns the font unchanged. Text width does not
    // follow point size exactly, so one correction may not be enough; twenty tries bound the
    // search.
    for (int tries = 0; tries < 20 && width > 0; ++tries) {
        int needed = 0;
        const QFontMetrics metrics(font);
        for (const QString &text : texts)
            for (const QString &line : text.split(u'\n'))
                needed = std::max(needed, metrics.horizontalAdvance(line));
        if (needed <= width || font.pointSizeF() <= 1)
            break;
        // Shrinks in proportion to the overflow: 20 points needing 400 pixels in a width of 300
        // become 15. The floor of one point keeps the size valid.
        font.setPointSizeF(std::max(1.0, font.pointSizeF() * width / needed));
    }
    return font;
}

} // namespace

void TestLayout::scaled_rounds_half_to_even_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<float>("bairitu");
    QTest::addColumn<int>("pixels");
    // Exact halves go to the even neighbour: 12.5 gives 12, while 37.5 gives 38.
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
    // Here 1050/540 is smaller than 1920/800. The width becomes 1556, leaving 364 pixels, 182 on
    // each side.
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

// Lines of every length, so that at some widths a short line is the one
// that decides: the fitting skips lines, never the size it ends at.
void TestLayout::fitted_font_as_measuring_every_line_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("points");
    QTest::addColumn<QStringList>("texts");
    const QStringList names{
        QStringLiteral("3年01 はる 委員係式"), QStringLiteral("3年05 まとめ 4がつ"), QStringLiteral("3年15 どうぶつ 育羊美動"),
        QStringLiteral("3年29 まとめ 10がつ"), QStringLiteral("3年38 いのち 命死相真面"), QStringLiteral("WWWWWWWW"),
        QStringLiteral("iiiiiiiiiiiiiiii"), QStringLiteral("字"), QStringLiteral("ー"),
        QStringLiteral("まちがえた 3もんの うち\nぜんぶ できたね")};
    QTest::newRow("proportional gothic, list") << p_gothic << false << 20.0 << names;
    QTest::newRow("gothic bold, large") << gothic << true << 30.0 << names;
    QTest::newRow("mincho, small") << mincho << false << 11.0 << names;
    QTest::newRow("pupil's face") << QStringLiteral("Klee One") << false << 20.0 << names;
    QTest::newRow("one line") << p_gothic << false << 20.0 << QStringList{names.first()};
}

void TestLayout::fitted_font_as_measuring_every_line()
{
    QFETCH(QString, face);
    QFETCH(bool, bold);
    QFETCH(double, points);
    QFETCH(QStringList, texts);
    const QFont font = make_font(face, points, bold);
    // Steps of 7 run from 0 to 595, so the unchanged font at width 0 and the one-point floor at
    // narrow widths are compared too.
    for (int width = 0; width <= 600; width += 7)
        QCOMPARE(fitted_font(font, texts, width).pointSizeF(), fitted_by_every_line(font, texts, width).pointSizeF());
}

REGISTER_TEST(TestLayout)
#include "test_layout.moc"
