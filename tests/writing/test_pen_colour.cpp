// The pen colour on the real writing drill: six chalks a child tells apart
// on the green board, "ほかの いろ" for the colour dialog, and no colour that
// vanishes on the board, whichever way it was picked.

#include "app/register_windows.h"
#include "core/board_colour.h"
#include "core/shared_state.h"
#include "tests/support/offscreen_screen.h"
#include "tests/support/strokes.h"
#include "tests/support/test_environment.h"
#include "tests/writing/pen_colour_window.h"
#include "windows/common/navigator.h"
#include "windows/writing/drawing_canvas.h"
#include "windows/writing/frmiro.h"
#include "windows/writing/frmtegaki.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// With the eraser in the hand the pen colour is this same green, so erasing is drawing in the
// board's colour.
const QColor board(0x00, 0x80, 0x00);
const QColor white(0xFF, 0xFF, 0xFF);

// Fills all ten problems in the shared state and opens the real drill on them, without a title or
// a set file. The state has to be ready first, because the drill works from it.
frmtegaki *open_drill()
{
    auto &s = mkanji2::state();
    s.kaki_mode = true;
    for (size_t k = 0; k < 10; ++k) {
        s.mondai_bun[k] = QStringLiteral("かわであそぶ");
        s.kotae[k] = QStringLiteral("川");
        s.ichi[k] = 1;
        s.mojisu[k] = 2;
    }
    auto *drill = static_cast<frmtegaki *>(navigator::show_writing_drill());
    drill->show();
    return drill;
}

// What a stroke across the middle of the board leaves there.
QColor drawn_with(frmtegaki *drill)
{
    // A level line from x 100 to x 300. The pixel read back at x 200 is its middle, on the stroke
    // and away from both ends.
    const QList<QPoint> stroke{{100, 150}, {300, 150}};
    mouse_stroke(drill->pickotae, stroke);
    return drill->pickotae->picture().pixelColor(200, 150);
}

} // namespace

class TestPenColour : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_all_windows(); }
    // Runs after every test and data row. The pen-colour window is looked up by name among the
    // open windows, so one left from an earlier row could be taken for the new one.
    void cleanup() { close_all_windows(); }
    void the_window_offers_six_chalks();
    void a_chalk_becomes_the_pen_data();
    void a_chalk_becomes_the_pen();
    void the_dialog_refuses_the_boards_colour_data();
    void the_dialog_refuses_the_boards_colour();
    void closed_without_a_choice_the_pen_stays();
    void the_menu_opens_the_same_window();
    void too_close_to_the_board_data();
    void too_close_to_the_board();
    void distances_as_published();
};

void TestPenColour::the_window_offers_six_chalks()
{
    TestEnvironment env;
    frmtegaki *drill = open_drill();
    in_pen_colour_window([drill] { drill->cmdcolor->click(); }, [](frmiro &window) {
        QCOMPARE(window.windowTitle(), QStringLiteral("せんの いろ"));
        const QStringList names{"しろ", "きいろ", "ピンク", "みずいろ", "オレンジ", "きみどり"};
        // One index ties together the button, its object name, its text and its entry in
        // frmiro::chalks, so the order of all of them has to match.
        for (size_t i = 0; i < window.cmdiro.size(); ++i) {
            QPushButton *swatch = window.cmdiro[i];
            QCOMPARE(swatch->objectName(), QStringLiteral("cmdiro_%1").arg(i));
            QCOMPARE(swatch->text(), names[static_cast<qsizetype>(i)]);
            QCOMPARE(swatch->palette().color(QPalette::Button), frmiro::chalks[i].colour);
            QCOMPARE(QAccessible::queryAccessibleInterface(swatch)->text(QAccessible::Name), names[qsizetype(i)]);
            // Large enough for a child's finger, and every one shows on the board.
            QVERIFY(swatch->width() >= 90 && swatch->height() >= 90);
            QVERIFY2(!board_colour::too_close(frmiro::chalks[i].colour, board), qPrintable(names[qsizetype(i)]));
            // The chalk in the hand (white at first) is pressed in.
            QCOMPARE(swatch->isChecked(), i == 0);
        }
        QCOMPARE(window.cmdhoka->text(), QStringLiteral("ほかの いろ"));
        // In the middle of the screen, over the board.
        const QPoint off = window.geometry().center() - window.screen()->availableGeometry().center();
        // manhattanLength() adds the offsets in x and y, so 2 pixels off in each direction still
        // passes. The slack allows for rounding the centres to whole pixels.
        QVERIFY2(off.manhattanLength() <= 4, qPrintable(QStringLiteral("%1, %2").arg(off.x()).arg(off.y())));
    });
}

void TestPenColour::a_chalk_becomes_the_pen_data()
{
    QTest::addColumn<int>("chalk");
    QTest::addColumn<bool>("eraser");
    for (int i = 0; i < 6; ++i)
        QTest::newRow(qPrintable(frmiro::chalks[size_t(i)].name)) << i << false;
    // Index 2 is ピンク. Choosing a colour while erasing must also put the pen back into the hand.
    QTest::newRow("pink with the eraser in the hand") << 2 << true;
}

void TestPenColour::a_chalk_becomes_the_pen()
{
    QFETCH(int, chalk);
    QFETCH(bool, eraser);
    TestEnvironment env;
    frmtegaki *drill = open_drill();
    if (eraser)
        drill->cmdkesu->click();
    in_pen_colour_window([drill] { drill->cmdcolor->click(); },
                         [chalk](frmiro &window) { window.cmdiro[size_t(chalk)]->click(); });
    const QColor colour = frmiro::chalks[size_t(chalk)].colour;
    QCOMPARE(drill->pickotae->pen_colour(), colour);
    QVERIFY(drill->cmdsen->isChecked() && !drill->cmdkesu->isChecked());
    // Checked on the board as well as in the setting: pen_colour() could be right while strokes
    // still came out in another colour.
    QCOMPARE(drawn_with(drill), colour);
    QVERIFY(env.platform.boxes.isEmpty());
}

void TestPenColour::the_dialog_refuses_the_boards_colour_data()
{
    QTest::addColumn<QColor>("answer");
    QTest::addColumn<bool>("refused");
    // The first three answers share the board's hue and differ in brightness at most. Full green
    // FF has that hue too, but is bright enough to be accepted.
    QTest::newRow("the board's own green") << board << true;
    QTest::newRow("a lighter green") << QColor(0x00, 0xA0, 0x00) << true;
    QTest::newRow("a darker green") << QColor(0x00, 0x64, 0x00) << true;
    QTest::newRow("red") << QColor(0xFF, 0x00, 0x00) << false;
    QTest::newRow("bright green") << QColor(0x00, 0xFF, 0x00) << false;
}

void TestPenColour::the_dialog_refuses_the_boards_colour()
{
    QFETCH(QColor, answer);
    QFETCH(bool, refused);
    TestEnvironment env;
    frmtegaki *drill = open_drill();
    // What the colour dialog will return when ほかの いろ is clicked.
    env.platform.color_answer = answer;
    if (refused)
        env.platform.expect_box(QStringLiteral("こくばんと おなじ いろは つかえないよ"), QStringLiteral("せんの いろ"),
                                MessageButtons::ok);
    // Has to be noted inside the callback, because in_pen_colour_window() closes a window that is
    // still open as soon as the callback returns.
    bool still_open = false;
    in_pen_colour_window([drill] { drill->cmdcolor->click(); }, [&still_open](frmiro &window) {
        window.cmdhoka->click();
        still_open = window.isVisible();
    });
    env.platform.verify_all_boxes_shown();
    // Refused, the window stays for another choice and the pen is as it was.
    QCOMPARE(still_open, refused);
    // White when refused, since that is the pen a freshly opened drill starts with.
    QCOMPARE(drill->pickotae->pen_colour(), refused ? white : answer);
    QCOMPARE(drawn_with(drill), refused ? white : answer);
}

void TestPenColour::closed_without_a_choice_the_pen_stays()
{
    TestEnvironment env;
    frmtegaki *drill = open_drill();
    // Starting with the eraser checks both things that must stay: the colour and the tool in the
    // hand.
    drill->cmdkesu->click();
    // The dialog cancelled, then the window closed from its close box.
    in_pen_colour_window([drill] { drill->cmdcolor->click(); }, [](frmiro &window) { window.cmdhoka->click(); });
    QCOMPARE(drill->pickotae->pen_colour(), board);
    QVERIFY(drill->cmdkesu->isChecked());
}

void TestPenColour::the_menu_opens_the_same_window()
{
    TestEnvironment env;
    frmtegaki *drill = open_drill();
    in_pen_colour_window([drill] { drill->mnucolor->trigger(); },
                         [](frmiro &window) { window.cmdiro[1]->click(); });
    QCOMPARE(drill->pickotae->pen_colour(), frmiro::chalks[1].colour);
}

void TestPenColour::too_close_to_the_board_data()
{
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<bool>("too_close");
    QTest::newRow("the board") << board << true;
    QTest::newRow("forest green") << QColor(0x22, 0x8B, 0x22) << true;
    QTest::newRow("sea green") << QColor(0x2E, 0x8B, 0x57) << true;
    // C0 is refused and FF below is allowed, so for pure greens the limit lies somewhere between
    // the two.
    QTest::newRow("green C0") << QColor(0x00, 0xC0, 0x00) << true;
    QTest::newRow("black") << QColor(0x00, 0x00, 0x00) << false;
    QTest::newRow("white") << white << false;
    // Teal has the same green part as the board and differs only in blue, by 0x80, which is
    // enough.
    QTest::newRow("teal") << QColor(0x00, 0x80, 0x80) << false;
    QTest::newRow("bright green") << QColor(0x00, 0xFF, 0x00) << false;
}

void TestPenColour::too_close_to_the_board()
{
    QFETCH(QColor, pen);
    QFETCH(bool, too_close);
    QCOMPARE(board_colour::too_close(pen, board), too_close);
    // Holds for every row: a colour has no distance from itself.
    QCOMPARE(board_colour::distance(pen, pen), 0.0);
}

// Against published CIE L*a*b* values (sRGB, D65): white and black are 100
// apart, red (53.24, 80.09, 67.20) and green (87.73, -86.18, 83.18) 170.57.
void TestPenColour::distances_as_published()
{
    QVERIFY(std::abs(board_colour::distance(Qt::white, Qt::black) - 100) < 0.01);
    const double red_green = board_colour::distance(QColor(0xFF, 0, 0), QColor(0, 0xFF, 0));
    // From the rounded values above: the differences 34.49, 166.27 and 15.98 give a root of about
    // 170.56. The tolerance of 0.05 covers such rounding.
    QVERIFY2(std::abs(red_green - 170.57) < 0.05, qPrintable(QString::number(red_green)));
}

int main(int argc, char **argv)
{
    // Must come before QApplication, which sets up the platform and its screen when it is
    // constructed. This test has its own main() and so can choose its own screen size.
    use_offscreen_screen(1016, 800);
    QApplication app(argc, argv);
    init_test_application();
    TestPenColour test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_pen_colour.moc"
