// The writing drill, its canvas and the pen-width window, driven headless on
// a screen 1016 pixels wide, so that every layout number is a pixel value.

#include "app/register_windows.h"
#include "core/shared_state.h"
#include "tests/support/offscreen_screen.h"
#include "tests/support/strokes.h"
#include "tests/support/test_environment.h"
#include "tests/writing/pen_colour_window.h"
#include "windows/common/navigator.h"
#include "windows/writing/drawing_canvas.h"
#include "windows/writing/frmfutosa.h"
#include "windows/results/frmtokuten.h"
#include "windows/writing/frmtegaki.h"
#include "windows/writing/picture_box.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointingDevice>
#include <QPushButton>
#include <QTabletEvent>
#include <QTest>
#include <QTimer>

namespace {

// Runs the drill window through Qt Test by building it afresh in a test, feeding it clicks, menu
// triggers, mouse strokes, touches or tablet events, and comparing widgets, canvas pixels, the
// shared state and what the test platform recorded. Order matters: a TestEnvironment comes first,
// then load_problems() fills the shared state, then open_drill() makes the window that reads it,
// so a test that needs other data changes the state between the last two. Image checks count exact
// colours with count_colour() and all_of(), where green is the empty board, white the default pen
// and grey the practice model.
const QColor green(0x00, 0x80, 0x00);
const QColor white(0xFF, 0xFF, 0xFF);
const QColor grey(0x80, 0x80, 0x80);

// ichi is the 1-based place in the question of the kana to be written as kanji, and mojisu is how
// many characters they take: 5 and 2 in プールでおよぐ mark およ.
struct Problem {
    const char *question;
    const char *answer;
    qint16 ichi, mojisu;
};

// Ten problems; with no random numbers the drill shows them in the order
// 0, 2, 3, 4, 5, 6, 7, 8, 9, 1.
const Problem problems[10] = {
    {"えきまであるく", "駅", 1, 2},   {"プールでおよぐ", "泳", 5, 2},
    {"にもつをはこぶ", "荷物", 1, 3}, {"さむいふゆ", "寒", 1, 2},
    {"はしをわたる", "橋", 1, 2},     {"ふででかく", "筆", 1, 2},
    {"まめをまく", "豆", 1, 2},       {"さかをのぼる", "坂", 1, 2},
    {"しまにわたる", "島", 1, 2},     {"ばんごうをよぶ", "番号", 1, 4},
};

// Writes ten problems and the settings into the state that all tests share. It does not touch
// sen_futosa, so a test that cares about the pen-width choice sets that itself.
void load_problems()
{
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    s.font_name = QStringLiteral("Klee One");
    s.kaki_mode = true;
    s.oto_ari = true;
    // This is the index of the last problem, not the number of problems.
    s.mondai_last = 9;
    for (size_t k = 0; k < 10; ++k) {
        s.mondai_bun[k] = QString::fromUtf8(problems[k].question);
        s.kotae[k] = QString::fromUtf8(problems[k].answer);
        s.ichi[k] = problems[k].ichi;
        s.mojisu[k] = problems[k].mojisu;
    }
}

// Opens the drill with a chosen sequence of random numbers. They must be in the platform before
// the window is made, because the problem order is already drawn when the window comes back. The
// result is null if the navigator returns anything but a frmtegaki.
frmtegaki *open_drill(TestEnvironment &env, QList<double> randoms = {})
{
    env.platform.random_values = std::move(randoms);
    auto *drill = qobject_cast<frmtegaki *>(navigator::show_writing_drill());
    // Events still waiting after the window opens are handled here, so that tests read settled
    // geometry and pictures.
    if (drill)
        QApplication::processEvents();
    return drill;
}

// Both strokes fit on the 500 × 380 canvas and stay well apart: a covers x and y from 60 to 200, b
// starts at x = 300. A picture therefore tells which of them is on it.
const QList<QPoint> stroke_a{{60, 60}, {200, 60}, {200, 200}};
const QList<QPoint> stroke_b{{300, 100}, {300, 300}, {420, 300}};

// Counts pixels that match the colour exactly, so blended pixels at the edge of a stroke are left
// out. Without an area the whole image is counted. The area must lie inside the image.
int count_colour(const QImage &image, const QColor &colour, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    int found = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence <=: a cell 200
    // high that starts at 200 runs from 200 to 399.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            found += image.pixelColor(x, y) == colour;
    return found;
}

// True if every pixel of the area has exactly this colour. The missing area is filled in here as
// well as in count_colour(), because the expected count, width times height, is needed here.
bool all_of(const QImage &image, const QColor &colour, QRect area = QRect())
{
    if (area.isNull())
        area = image.rect();
    return count_colour(image, colour, area) == area.width() * area.height();
}

// A braced list cannot stand to the right of <<, so the empty list for a data row comes from a
// function.
QList<double> no_randoms() { return {}; }

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the table for the slot of the same name, which then runs once for each row.
// initTestCase() and cleanupTestCase() run once, before and after all the others.
class TestWriting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // The touch device a test creates is its own to delete.
    void cleanupTestCase() { delete touchscreen_; }

    void ransu_data();
    void ransu();
    void load_state();
    void layout_at_design_width_data();
    void layout_at_design_width();
    void answer_sizes_follow_answer_length_data();
    void answer_sizes_follow_answer_length();
    void highlight_data();
    void highlight();
    void reveal_saves_attempt_into_its_cell();
    void marks_data();
    void marks();
    void next_problem_keeps_marks_and_pen();
    void end_question_data();
    void end_question();
    void whole_drill();
    void menus();
    void close_box_ends_program();

    void a_new_size_keeps_the_drawing_in_place();
    void canvas_undo_data();
    void canvas_undo();
    void eraser_uses_pen_width_and_pen_is_white_again();
    void tool_in_the_hand_looks_pressed_in();
    void pen_width_window_layout();
    void pen_width_window_data();
    void pen_width_window();
    void pen_colour_data();
    void pen_colour();
    void finger_draws_as_mouse();
    void second_finger_draws_nothing();
    void clearing_while_drawing_draws_nothing_from_the_corner();
    void stylus_draws_as_mouse();

private:
    // Made once in initTestCase() and shared by the two finger tests; null until then.
    QPointingDevice *touchscreen_ = nullptr;
};

// Needs the QApplication that main() has already made. The windows are registered here, once,
// before any test asks the navigator for one.
void TestWriting::initTestCase()
{
    init_test_application();
    register_all_windows();
    touchscreen_ = QTest::createTouchDevice();
}

// The expected orders follow from nine draws. For place i from 9 down to 2, the problem there is
// swapped with the one at place 1 + int(r × (i − 1)); the ninth draw then swaps place 0 with place
// int(r × 10). A lower place is always chosen in the first eight, so problems 1 to 9 all move. An
// empty list counts as zeros, and a single value serves for all nine draws.
void TestWriting::ransu_data()
{
    QTest::addColumn<QList<double>>("randoms");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("all zero") << no_randoms() << QList<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 1};
    QTest::newRow("all near one") << QList<double>{0.99} << QList<int>{8, 9, 1, 2, 3, 4, 5, 6, 7, 0};
    // The first draw, 0.5, swaps places 9 and 1 + int(0.5 × 8) = 5, which puts problem 5 last. The
    // ninth, 0.55, swaps places 0 and 5: problem 4 stands at place 5 by then, so it comes first
    // and problem 0 goes to place 5.
    QTest::newRow("mixed") << QList<double>{0.5, 0.25, 0.75, 0.1, 0.9, 0.3, 0.6, 0.4, 0.55}
                           << QList<int>{4, 3, 7, 8, 6, 0, 1, 9, 2, 5};
    // Eight zeros give 0, 2, 3 and so on up to 9, 1. The last draw, int(0.95 × 10) = 9, then swaps
    // both ends, so problem 1 comes first and problem 0 last.
    QTest::newRow("problem 0 last") << QList<double>{0, 0, 0, 0, 0, 0, 0, 0, 0.95}
                                    << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
}

// Checks the whole order, and that the window starts with the problem the order names first rather
// than with problem 0.
void TestWriting::ransu()
{
    QFETCH(QList<double>, randoms);
    QFETCH(QList<int>, order);
    TestEnvironment env;
    load_problems();
    frmtegaki *drill = open_drill(env, randoms);
    QVERIFY(drill);
    // One opening of the drill seeds the generator exactly once; whole_drill() expects a second
    // seed after the second opening.
    QCOMPARE(env.platform.seeds, 1);
    // The order is copied into a list of int, so that it has the same type as the expected column.
    QList<int> drawn(drill->drill().mondai_jyun().begin(), drill->drill().mondai_jyun().end());
    QCOMPARE(drawn, order);
    // None of the problems 1 to 9 stays at its own place but where problem 0 went.
    for (int p = 1; p <= 9; ++p)
        QVERIFY(drawn[p] != p || drawn[0] == p);
    QCOMPARE(drill->lblmondai->text(), QString::fromUtf8(problems[order[0]].question));
}

// Checks what a freshly opened drill shows and allows: revealing is possible, marking is not,
// nothing is scored, and the saved answers are hidden.
void TestWriting::load_state()
{
    TestEnvironment env;
    load_problems();
    auto &s = mkanji2::state();
    // A choice left over from before. It differs from the normal 2, so the check below shows that
    // opening the drill really resets it.
    s.sen_futosa = 4;
    frmtegaki *drill = open_drill(env);
    QCOMPARE(drill->windowTitle(), QStringLiteral("えんぴつひろば　３年"));
    QCOMPARE(drill->bairitu, 1.0f);
    QCOMPARE(drill->lblkai->text(), QStringLiteral("だい１もん"));
    QCOMPARE(drill->lblten->text(), QString());
    QCOMPARE(drill->lblkotae->text(), QString());
    QCOMPARE(drill->drill().seikai_su(), qint16(0));
    QCOMPARE(s.sen_futosa, qint16(2));
    QVERIFY(drill->cmdtasikame->isEnabled() && drill->mnutasikame->isEnabled());
    QVERIFY(!drill->cmdmaru->isEnabled() && !drill->cmdbatu->isEnabled());
    QVERIFY(!drill->mnumaru->isEnabled() && !drill->mnubatu->isEnabled());
    QVERIFY(!drill->pichozon->isVisible());
    QVERIFY(!drill->picback->isVisible());
    QVERIFY(!drill->drill().rensyu_zumi() && !drill->kotae_mita);
    QCOMPARE(drill->pickotae->pen_width(), 10);
    QCOMPARE(drill->pickotae->pen_colour(), white);
    QVERIFY(all_of(drill->pickotae->picture(), green));
    // picback holds the picture that undo copies back, so it must be as large as the canvas.
    QCOMPARE(drill->picback->picture().size(), drill->pickotae->picture().size());
    // The backup starts white while the canvas starts green. An undo before any stroke therefore
    // turns the canvas white, as a row of canvas_undo_data() expects.
    QVERIFY(all_of(drill->picback->picture(), white));
    QCOMPARE(drill->lblmondai->font().family(), QStringLiteral("Klee One"));
    QCOMPARE(drill->pickotae->font().family(), QStringLiteral("Klee One"));
    QCOMPARE(drill->cmdtasikame->text(), QStringLiteral("たしかめ"));
    QCOMPARE(drill->cmdmaru->toolTip(), QStringLiteral("答えが合っていたらおす。"));
    QCOMPARE(drill->cmdbatu->toolTip(), QStringLiteral("まちがえたときにおす。"));
    QVERIFY(!drill->cmdmaru->icon().isNull() && !drill->cmdbatu->icon().isNull());
    QCOMPARE(drill->cmdyarinaosi->toolTip(), QStringLiteral("今かいたものをけす。"));
    QCOMPARE(drill->cmdfutosa->text(), QStringLiteral("線の太さ"));
    QCOMPARE(drill->cmdcolor->toolTip(), QStringLiteral("せんの色をかえる。"));
}

// The rectangles are relative to the parent of each widget, as geometry() gives them. Zero points
// means that the font size of that widget is not checked.
void TestWriting::layout_at_design_width_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<double>("points");
    QTest::newRow("lblkai") << "lblkai" << QRect(100, 20, 300, 60) << 30.0;
    QTest::newRow("lblten") << "lblten" << QRect(600, 20, 300, 60) << 30.0;
    QTest::newRow("lblmondai") << "lblmondai" << QRect(50, 80, 900, 100) << 64.0;
    QTest::newRow("lblkotae") << "lblkotae" << QRect(0, 180, 400, 300) << 200.0;
    QTest::newRow("picback") << "picback" << QRect(0, 180, 500, 380) << 0.0;
    QTest::newRow("pickotae") << "pickotae" << QRect(400, 180, 500, 380) << 280.0;
    QTest::newRow("pichozon") << "pichozon" << QRect(0, 0, 1000, 400) << 0.0;
    QTest::newRow("pictool") << "pictool" << QRect(900, 180, 100, 380) << 0.0;
    QTest::newRow("cmdtasikame") << "cmdtasikame" << QRect(100, 580, 200, 70) << 24.0;
    QTest::newRow("cmdmaru") << "cmdmaru" << QRect(330, 580, 70, 70) << 0.0;
    QTest::newRow("cmdbatu") << "cmdbatu" << QRect(430, 580, 70, 70) << 0.0;
    QTest::newRow("cmdrensyu") << "cmdrensyu" << QRect(530, 580, 150, 70) << 20.0;
    QTest::newRow("cmdtugi") << "cmdtugi" << QRect(700, 580, 150, 70) << 24.0;
    QTest::newRow("cmdsen") << "cmdsen" << QRect(10, 10, 80, 30) << 12.0;
    QTest::newRow("cmdkesu") << "cmdkesu" << QRect(10, 50, 80, 30) << 12.0;
    QTest::newRow("cmdyarinaosi") << "cmdyarinaosi" << QRect(10, 90, 80, 30) << 10.0;
    QTest::newRow("cmdclear") << "cmdclear" << QRect(10, 130, 80, 30) << 12.0;
    QTest::newRow("cmdfutosa") << "cmdfutosa" << QRect(10, 170, 80, 30) << 12.0;
    QTest::newRow("cmdcolor") << "cmdcolor" << QRect(10, 210, 80, 30) << 12.0;
}

// Opens a new drill for each row and looks at one widget only, so a wrong number is reported under
// the name of its widget.
void TestWriting::layout_at_design_width()
{
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    QFETCH(double, points);
    TestEnvironment env;
    load_problems();
    frmtegaki *drill = open_drill(env);
    // The search goes by object name, so the name in the row must be the object name of the
    // widget, and a renamed widget fails at the next line.
    auto *widget = drill->findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), geometry);
    if (points > 0)
        QCOMPARE(widget->font().pointSizeF(), points);
}

// Only an answer of exactly one character gets the large sizes, 200 for the model and 280 for the
// practice print. Longer answers get 120 and 180, and so does an empty one.
void TestWriting::answer_sizes_follow_answer_length_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<double>("model_points");
    QTest::addColumn<double>("print_points");
    QTest::newRow("none") << QString() << 120.0 << 180.0;
    QTest::newRow("one") << QStringLiteral("駅") << 200.0 << 280.0;
    QTest::newRow("two") << QStringLiteral("荷物") << 120.0 << 180.0;
    QTest::newRow("three") << QStringLiteral("図書館") << 120.0 << 180.0;
}

// Checks the sizes twice, once as the drill opens and once after going on, because both paths have
// to set the fonts.
void TestWriting::answer_sizes_follow_answer_length()
{
    QFETCH(QString, answer);
    QFETCH(double, model_points);
    QFETCH(double, print_points);
    TestEnvironment env;
    load_problems();
    // The first problem shown, and the second (problem 2).
    mkanji2::state().kotae[0] = answer;
    mkanji2::state().kotae[2] = answer;
    frmtegaki *drill = open_drill(env);
    QCOMPARE(drill->lblkotae->font().pointSizeF(), model_points);
    QCOMPARE(drill->pickotae->font().pointSizeF(), print_points);
    // Problem 0 now has a one-character answer. If going on took the size from problem 0 again
    // instead of problem 2, the rows with other lengths would get 200 and 280 and fail.
    mkanji2::state().kotae[0] = QStringLiteral("駅");
    drill->cmdtugi->click();
    QCOMPARE(drill->lblkotae->font().pointSizeF(), model_points);
    QCOMPARE(drill->pickotae->font().pointSizeF(), print_points);
}

// Rows with shown = false leave text and left unused, because the test stops once it has seen that
// the label is hidden.
void TestWriting::highlight_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("ichi");
    QTest::addColumn<int>("mojisu");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("left");
    // left = 50 + 64 × 1.32 × (ichi − 1)
    QTest::newRow("start") << "えきまであるく" << 1 << 2 << true << "えき" << 50;
    // One character is 64 × 1.32 = 84.48 pixels wide. The fifth character starts after four of
    // them: 50 + 337.92 = 387.92, rounded to 388.
    QTest::newRow("middle") << "プールでおよぐ" << 5 << 2 << true << "およ" << 388;
    // Five characters are asked for from the fourth, but only two are left, so the text is cut to
    // ふゆ.
    QTest::newRow("runs past the end") << "さむいふゆ" << 4 << 5 << true << "ふゆ" << 303;
    // A start behind the last character still shows the label, with no text, at the place that the
    // formula gives: 50 + 7 × 84.48 = 641.36, so 641.
    QTest::newRow("starts past the end") << "さむいふゆ" << 8 << 2 << true << "" << 641;
    QTest::newRow("no position") << "さむいふゆ" << 0 << 2 << false << "" << 0;
    QTest::newRow("no length") << "さむいふゆ" << 1 << 0 << false << "" << 0;
    QTest::newRow("negative position") << "さむいふゆ" << -1 << 2 << false << "" << 0;
}

// The row replaces problem 0, which is the one shown first when there are no random numbers.
void TestWriting::highlight()
{
    QFETCH(QString, question);
    QFETCH(int, ichi);
    QFETCH(int, mojisu);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(int, left);
    TestEnvironment env;
    load_problems();
    auto &s = mkanji2::state();
    s.mondai_bun[0] = question;
    s.ichi[0] = static_cast<qint16>(ichi);
    s.mojisu[0] = static_cast<qint16>(mojisu);
    frmtegaki *drill = open_drill(env);
    QCOMPARE(drill->lblkana->isVisible(), shown);
    if (!shown)
        return;
    QCOMPARE(drill->lblkana->text(), text);
    QCOMPARE(drill->lblkana->x(), left);
    QCOMPARE(drill->lblkana->y(), drill->lblmondai->y());
    QCOMPARE(drill->lblkana->font(), drill->lblmondai->font());
    // In front of the question, behind the saved answers, and off the canvas.
    const QObjectList order = drill->lblkana->parentWidget()->children();
    // Qt stacks sibling widgets in the order of the child list, later ones in front, so the places
    // in this list are the front-to-back order.
    QVERIFY(order.indexOf(drill->lblkana) > order.indexOf(drill->lblmondai));
    QCOMPARE(order.last(), drill->pichozon);
    QVERIFY(drill->lblkana->geometry().bottom() < drill->pickotae->y());
}

// Goes through positions 0 to 7 and reveals only two of them. A revealed attempt must land in its
// own cell of the panel, five cells to a row, and the other cells must stay empty.
void TestWriting::reveal_saves_attempt_into_its_cell()
{
    TestEnvironment env;
    load_problems();
    frmtegaki *drill = open_drill(env);
    // Attempts at positions 0 and 7; the others pass unrevealed.
    for (int position = 0; position <= 7; ++position) {
        if (position == 0 || position == 7) {
            // The stroke runs between the opposite corners of the 500 × 380 canvas, so a part that
            // is cut off while shrinking would be missed at one end of the cell.
            mouse_stroke(drill->pickotae, {{0, 0}, {499, 379}});
            drill->cmdtasikame->click();
        }
        drill->cmdtugi->click();
    }
    const QImage panel = drill->pichozon->picture();
    QCOMPARE(panel.size(), QSize(1000, 400));
    // Position 7: column 2, row 1.
    const QRect cell7(2 * 200, 200, 200, 200);
    const QRect cell0(0, 0, 200, 200);
    // Position 7 gives column 7 % 5 = 2 and row 7 / 5 = 1, so its cell starts at (400, 200).
    QVERIFY(count_colour(panel, white, cell7) > 0);
    QVERIFY(count_colour(panel, white, cell0) > 0);
    // The whole canvas is shrunk into the cell: the stroke runs corner to corner.
    QVERIFY(panel.pixelColor(cell7.topLeft() + QPoint(3, 3)) != green);
    // The canvas is shrunk by 2.5 across and 1.9 down. The point (196, 196) of the cell comes from
    // about (490, 372) on the canvas, which lies on the stroke. Shrinking may blend colours, so
    // the check asks for anything but green.
    QVERIFY(panel.pixelColor(cell7.bottomRight() - QPoint(3, 3)) != green);
    // Positions 1 to 6 were passed without revealing, 8 is on the screen but not revealed, and 9
    // has not been reached.
    for (int position : {1, 2, 3, 4, 5, 6, 8, 9})
        QVERIFY2(all_of(panel, green, QRect((position % 5) * 200, (position / 5) * 200, 200, 200)),
                 qPrintable(QStringLiteral("cell %1").arg(position)));
    // Saving an attempt paints the panel while it is hidden and must not bring it to the front.
    QVERIFY(!drill->pichozon->isVisible());
}

// A right answer is worth ten points, a right answer after practice none. Switching the sounds off
// changes only what is played, not the score.
void TestWriting::marks_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("practised");
    QTest::addColumn<bool>("sounds");
    QTest::addColumn<bool>("by_menu");
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<int>("seikai_su");
    QTest::addColumn<QString>("score");
    QTest::newRow("right") << true << false << true << false << QStringList{"seikai.wav"} << 1 << "10点";
    QTest::newRow("right from the menu") << true << false << true << true << QStringList{"seikai.wav"} << 1
                                         << "10点";
    // The mark is accepted, but there is neither a point nor a sound. The score label is still
    // written, hence 0点 and not an empty text.
    QTest::newRow("right after practice") << true << true << true << false << QStringList{} << 0 << "0点";
    QTest::newRow("right, sounds off") << true << false << false << false << QStringList{} << 1 << "10点";
    // A wrong mark does not write the score label, so it stays as empty as it was when the drill
    // opened.
    QTest::newRow("wrong") << false << false << true << false << QStringList{"matigai.wav"} << 0 << "";
    QTest::newRow("wrong after practice") << false << true << true << true << QStringList{"matigai.wav"} << 0
                                          << "";
    QTest::newRow("wrong, sounds off") << false << false << false << false << QStringList{} << 0 << "";
}

// The steps keep the order a pupil must follow: practice if wanted, then reveal, which switches
// the marks on, then one mark. The mark replaces the revealed answer in the same label.
void TestWriting::marks()
{
    QFETCH(bool, right);
    QFETCH(bool, practised);
    QFETCH(bool, sounds);
    QFETCH(bool, by_menu);
    QFETCH(QStringList, played);
    QFETCH(int, seikai_su);
    QFETCH(QString, score);
    TestEnvironment env;
    load_problems();
    mkanji2::state().oto_ari = sounds;
    frmtegaki *drill = open_drill(env);
    if (practised)
        drill->cmdrensyu->click();
    drill->cmdtasikame->click();
    QCOMPARE(drill->lblkotae->text(), QStringLiteral("駅"));
    if (by_menu)
        (right ? drill->mnumaru : drill->mnubatu)->trigger();
    else
        (right ? drill->cmdmaru : drill->cmdbatu)->click();
    QCOMPARE(drill->lblkotae->text(), right ? QStringLiteral("○") : QStringLiteral("×"));
    QCOMPARE(env.platform.sounds, played);
    QCOMPARE(drill->drill().seikai_su(), qint16(seikai_su));
    QCOMPARE(drill->lblten->text(), score);
    // After one mark, both marks and the reveal are off in the window and in the menu alike, so a
    // problem cannot be marked twice.
    QVERIFY(!drill->cmdmaru->isEnabled() && !drill->cmdbatu->isEnabled());
    QVERIFY(!drill->mnumaru->isEnabled() && !drill->mnubatu->isEnabled());
    QVERIFY(!drill->cmdtasikame->isEnabled() && !drill->mnutasikame->isEnabled());
}

// Separates what going on resets (picture, pen position, practice flag, answer) from what it keeps
// (pen width, and marks that were not used).
void TestWriting::next_problem_keeps_marks_and_pen()
{
    TestEnvironment env;
    load_problems();
    env.platform.color_answer = QColor(0xFF, 0x00, 0x00);
    frmtegaki *drill = open_drill(env);
    pen_colour_from_dialog([drill] { drill->cmdcolor->click(); });
    drill->pickotae->set_pen_width(15);
    mouse_stroke(drill->pickotae, stroke_a);
    drill->cmdrensyu->click();
    drill->cmdtasikame->click();
    drill->cmdtugi->click();
    QCOMPARE(drill->drill().mondai_no(), qint16(1));
    QCOMPARE(drill->lblkai->text(), QStringLiteral("だい２もん"));
    // Nothing has been marked yet: going on writes the score label itself, and with no right
    // answer that gives 0点.
    QCOMPARE(drill->lblten->text(), QStringLiteral("0点"));
    QCOMPARE(drill->lblkotae->text(), QString());
    QCOMPARE(drill->lblmondai->text(), QStringLiteral("にもつをはこぶ"));
    QVERIFY(all_of(drill->pickotae->picture(), green));
    QCOMPARE(drill->pickotae->current_point(), QPointF(0, 0));
    QVERIFY(!drill->drill().rensyu_zumi());
    QVERIFY(drill->cmdtasikame->isEnabled() && drill->mnutasikame->isEnabled());
    // Revealed but not marked: the marks stay on, and a right mark here counts.
    QVERIFY(drill->cmdmaru->isEnabled() && drill->mnubatu->isEnabled());
    // The practice print made the pen white; the width carries over.
    QCOMPARE(drill->pickotae->pen_colour(), white);
    QCOMPARE(drill->pickotae->pen_width(), 15);
    // Problem 2 was neither practised nor revealed. The mark still counts, which shows that the
    // practice on problem 1 no longer takes the point away.
    drill->cmdmaru->click();
    QCOMPARE(drill->drill().seikai_su(), qint16(1));
    QCOMPARE(drill->lblten->text(), QStringLiteral("10点"));
    // Eight clicks lead from the second question to the tenth. Without random numbers the last one
    // is problem 1, プールでおよぐ.
    for (int n = 3; n <= 10; ++n) {
        drill->cmdtugi->click();
        QCOMPARE(drill->lblkai->text(), problem_caption(n));
    }
    QCOMPARE(drill->lblmondai->text(), QStringLiteral("プールでおよぐ"));
}

// The answer to the question at the end decides whether the saved answers are shown before the
// score.
void TestWriting::end_question_data()
{
    QTest::addColumn<bool>("look");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// Both answers lead to the score window and to the deletion of the drill; with yes it takes one
// more click on the next button.
void TestWriting::end_question()
{
    QFETCH(bool, look);
    TestEnvironment env;
    load_problems();
    frmtegaki *drill = open_drill(env);
    for (int n = 1; n <= 9; ++n)
        drill->cmdtugi->click();
    // The box and its answer have to be announced before the click that opens it.
    env.platform.expect_box(QStringLiteral("今までの答えを見ますか"), QStringLiteral("おわりです"),
                            MessageButtons::yes_no, look ? MessageAnswer::yes : MessageAnswer::no);
    // The pointer turns null when the drill is deleted, so it can be asked afterwards without
    // touching a dead window.
    QPointer<frmtegaki> alive(drill);
    drill->mnutugi->trigger();
    env.platform.verify_all_boxes_shown();
    if (look) {
        QVERIFY(!find_window(QStringLiteral("frmtokuten")));
        QVERIFY(drill->kotae_mita && drill->pichozon->isVisible());
        // No second question.
        drill->cmdtugi->click();
    }
    // With yes, the extra click has brought this window without a second box, since only one was
    // announced. With no, it comes straight after the box.
    auto *score = qobject_cast<frmtokuten *>(find_window(QStringLiteral("frmtokuten")));
    QVERIFY(score && score->isVisible());
    QCOMPARE(score->Label2->text(), QStringLiteral("0"));
    QVERIFY(!env.platform.ended);
    // No event loop runs between the steps of a test, so a window given to deleteLater() is only
    // destroyed when its deferred delete is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
}

// One full round with every kind of result, then a second round started from the score window,
// which must begin with nothing left over from the first.
void TestWriting::whole_drill()
{
    TestEnvironment env;
    load_problems();
    frmtegaki *drill = open_drill(env);
    DrawingCanvas *canvas = drill->pickotae;

    // 1: written with the mouse, revealed, right.
    mouse_stroke(canvas, stroke_a);
    // Stroke a is 280 pixels long and 10 wide, about 2800 pixels. The limit of 1000 leaves room
    // for blended edges but not for a missing stroke.
    QVERIFY(count_colour(canvas->picture(), white) > 1000);
    drill->cmdtasikame->click();
    QCOMPARE(drill->lblkotae->text(), QStringLiteral("駅"));
    QVERIFY(drill->cmdmaru->isEnabled() && drill->cmdbatu->isEnabled());
    QVERIFY(drill->mnumaru->isEnabled() && drill->mnubatu->isEnabled());
    drill->cmdmaru->click();
    // 2: traced over the practice model: right, but no point and no sound.
    drill->cmdtugi->click();
    drill->cmdrensyu->click();
    QVERIFY(count_colour(canvas->picture(), grey) > 1000);
    mouse_stroke(canvas, stroke_b);
    drill->cmdtasikame->click();
    QCOMPARE(drill->lblkotae->text(), QStringLiteral("荷物"));
    drill->cmdmaru->click();
    QCOMPARE(drill->lblten->text(), QStringLiteral("10点"));
    // 3: wrong.
    drill->cmdtugi->click();
    mouse_stroke(canvas, stroke_a);
    drill->mnutasikame->trigger();
    drill->cmdbatu->click();
    // 4: revealed and passed without a mark; 5: marked right without revealing.
    drill->cmdtugi->click();
    drill->cmdtasikame->click();
    drill->cmdtugi->click();
    // The marks were still on from the reveal of question 4, which got no mark, and so they can be
    // used here without a reveal.
    drill->cmdmaru->click();
    // 6 to 10: right.
    for (int position = 5; position <= 9; ++position) {
        drill->cmdtugi->click();
        mouse_stroke(canvas, stroke_b);
        drill->cmdtasikame->click();
        drill->cmdmaru->click();
    }
    QCOMPARE(drill->lblkai->text(), QStringLiteral("だい１０もん"));
    // Questions 1, 5 and 6 to 10 earn a point: seven times ten. Question 2 was practised, 3 was
    // wrong and 4 had no mark.
    QCOMPARE(drill->lblten->text(), QStringLiteral("70点"));
    // Eight sounds for ten questions: question 2 was marked after practice and question 4 was not
    // marked, so both are silent.
    QCOMPARE(env.platform.sounds, (QStringList{"seikai.wav", "matigai.wav", "seikai.wav", "seikai.wav",
                                               "seikai.wav", "seikai.wav", "seikai.wav", "seikai.wav"}));

    env.platform.expect_box(QStringLiteral("今までの答えを見ますか"), QStringLiteral("おわりです"),
                            MessageButtons::yes_no, MessageAnswer::yes);
    drill->cmdtugi->click();
    QVERIFY(drill->pichozon->isVisible());
    drill->cmdtugi->click();
    env.platform.verify_all_boxes_shown();
    // The old drill and its canvas are gone after this line. The canvas pointer must not be used
    // again, which is why the second round reads drill->pickotae.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!find_window(QStringLiteral("frmtegaki")));
    auto *score = qobject_cast<frmtokuten *>(find_window(QStringLiteral("frmtokuten")));
    QVERIFY(score && score->isVisible());
    QCOMPARE(score->Label2->text(), QStringLiteral("70"));

    // Again: a new order, no points, an empty panel.
    env.platform.random_values = {0.99};
    // The random number has to be set before this click, because the new drill draws its order as
    // it opens. With 0.99 throughout, problem 8 comes first.
    score->Command1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    drill = qobject_cast<frmtegaki *>(find_window(QStringLiteral("frmtegaki")));
    QVERIFY(drill && drill->isVisible());
    QVERIFY(!find_window(QStringLiteral("frmtokuten")));
    QCOMPARE(env.platform.seeds, 2);
    QCOMPARE(drill->drill().mondai_jyun()[0], qint16(8));
    QCOMPARE(drill->drill().seikai_su(), qint16(0));
    QCOMPARE(drill->lblten->text(), QString());
    QCOMPARE(drill->lblkai->text(), QStringLiteral("だい１もん"));
    QVERIFY(all_of(drill->pichozon->picture(), green));
    QVERIFY(all_of(drill->pickotae->picture(), green));
}

// Triggers menu actions instead of buttons and expects the same effects on the canvas, the panel
// and the windows.
void TestWriting::menus()
{
    TestEnvironment env;
    load_problems();
    frmtegaki *drill = open_drill(env);
    QStringList titles;
    for (QAction *item : drill->menuBar()->actions())
        titles << item->text();
    QCOMPARE(titles, (QStringList{"えらぶ", "きのう", "保存した答え", "使い方"}));
    QVERIFY(!drill->mnuhelp->menu());

    // The text is compared as a whole, including the \r that separates its lines.
    env.platform.expect_box(QStringLiteral("ひらがなの部分を漢字になおします。\r漢字をかいたら「たしかめる」をおします。\r"
                                           "漢字が合っているかどうかは、自分でやります。\r"
                                           "「たしかめる」のあと、コンピューターも かいた字を見て ひとこと いいます。"),
                            QStringLiteral("このソフトの使い方"), MessageButtons::ok);
    drill->mnuhelp->trigger();
    env.platform.verify_all_boxes_shown();

    drill->mnudasu->trigger();
    QVERIFY(drill->pichozon->isVisible());
    drill->mnukakusu->trigger();
    QVERIFY(!drill->pichozon->isVisible());

    // The drawing tools from the menu.
    env.platform.color_answer = QColor(0x00, 0x00, 0xFF);
    pen_colour_from_dialog([drill] { drill->mnucolor->trigger(); });
    QCOMPARE(drill->pickotae->pen_colour(), QColor(0x00, 0x00, 0xFF));
    // The eraser is a pen in the colour of the board, so choosing it shows as a green pen.
    drill->mnukesigomu->trigger();
    QCOMPARE(drill->pickotae->pen_colour(), green);
    drill->mnusen->trigger();
    QCOMPARE(drill->pickotae->pen_colour(), white);
    mouse_stroke(drill->pickotae, stroke_a);
    const QImage drawn = drill->pickotae->picture();
    // Clearing first puts the drawing into the backup, which is why the undo that follows brings
    // back exactly the same picture.
    drill->mnuclear->trigger();
    QVERIFY(all_of(drill->pickotae->picture(), green));
    drill->mnuyarinaosu->trigger();
    QCOMPARE(drill->pickotae->picture(), drawn);
    drill->mnurensyu->trigger();
    QVERIFY(drill->drill().rensyu_zumi());

    // Back to the title screen, which replaces the drill.
    drill->mnumodoru->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(find_window(QStringLiteral("frmhyosi")));
    QVERIFY(!find_window(QStringLiteral("frmtegaki")));
    QVERIFY(!env.platform.ended);
}

// Both ways out, the close box and the menu entry, end the program at once, without the score or
// the title window.
void TestWriting::close_box_ends_program()
{
    TestEnvironment env;
    load_problems();
    frmtegaki *drill = open_drill(env);
    drill->close();
    QVERIFY(env.platform.ended);

    // The second environment brings a platform with its own ended flag, so the first ending cannot
    // make the second check pass.
    TestEnvironment again;
    load_problems();
    drill = open_drill(again);
    drill->mnuend->trigger();
    QVERIFY(again.platform.ended);
    QVERIFY(!find_window(QStringLiteral("frmtokuten")));
    QVERIFY(!find_window(QStringLiteral("frmhyosi")));
}

// Tests PictureBox alone, without a drill: when the box grows, the picture must keep its pixels
// where they are and fill the new area with the board colour, not stretch.
void TestWriting::a_new_size_keeps_the_drawing_in_place()
{
    const QColor board(0x00, 0x80, 0x00);
    PictureBox box(board);
    box.resize(40, 30);
    // The image takes its size from the picture and not from the widget, because the two differ
    // when the screen has more than one device pixel for each point.
    QImage drawn(box.picture().size(), QImage::Format_RGB32);
    drawn.fill(board);
    drawn.setPixelColor(5, 7, Qt::white);
    box.copy_from(drawn);
    box.resize(60, 50);
    const QImage &after = box.picture();
    QCOMPARE(after.size(), QSize(60, 50) * after.devicePixelRatio());
    QCOMPARE(after.pixelColor(5, 7), QColor(Qt::white));
    // Stretching from 40 to 60 columns would move or smear the white pixel. Clean neighbours on
    // both sides show that it was neither scaled nor blended.
    QCOMPARE(after.pixelColor(6, 7), board);
    QCOMPARE(after.pixelColor(4, 7), board);
    // This point lies outside the old 40 × 30 area, so it shows how the new part is filled.
    QCOMPARE(after.pixelColor(50, 40), board);
}

void TestWriting::canvas_undo_data()
{
    // Steps: a and b are strokes with the left button; "click" a press and
    // release in place; "right" a drag with the right button; "both" a drag
    // with the left button pressed while the right one is held.
    QTest::addColumn<QString>("steps");
    // The picture at the end equals the one after this many steps; -1: all white.
    QTest::addColumn<int>("same_as_after");
    QTest::newRow("undo takes the stroke back") << "a undo" << 0;
    QTest::newRow("a click leaves no mark") << "a click" << 1;
    QTest::newRow("a click replaces the backup") << "a click undo" << 1;
    QTest::newRow("the right button draws nothing") << "a right" << 1;
    QTest::newRow("the right button saves nothing") << "a right undo" << 0;
    QTest::newRow("left with right draws nothing") << "a both" << 1;
    QTest::newRow("left with right saves nothing") << "a both undo" << 0;
    // There is one backup and undo only copies it back. It was taken as b began, so both undos
    // give the picture after a.
    QTest::newRow("two undos are one") << "a b undo undo" << 1;
    QTest::newRow("undo after clear brings the whole drawing back") << "a b clear undo" << 2;
    // The stroke b saves the cleared board as it starts, so the undo leads to the state after two
    // steps and the drawing a is no longer reachable.
    QTest::newRow("undo after clear and a stroke") << "a clear b undo" << 2;
    // Going on empties the canvas but takes no backup. The undo therefore still brings back what
    // was there before b, from the last problem.
    QTest::newRow("undo after the next problem") << "a b next undo" << 1;
    QTest::newRow("undo after practice") << "a b practice undo" << 1;
    QTest::newRow("undo before any stroke") << "undo" << -1;
    // Clearing saves the empty green board over the white that the backup starts with, so this
    // undo gives green again.
    QTest::newRow("undo after clear before any stroke") << "clear undo" << 0;
}

// Plays the steps of a row and keeps a picture after each one; the row then names the picture that
// the last one must equal.
void TestWriting::canvas_undo()
{
    QFETCH(QString, steps);
    QFETCH(int, same_as_after);
    TestEnvironment env;
    load_problems();
    frmtegaki *drill = open_drill(env);
    DrawingCanvas *canvas = drill->pickotae;
    // The empty canvas comes first, so pictures[n] is the picture after n steps.
    QList<QImage> pictures{canvas->picture()};
    for (const QString &step : steps.split(u' ')) {
        if (step == QLatin1String("a") || step == QLatin1String("b")) {
            mouse_stroke(canvas, step == QLatin1String("a") ? stroke_a : stroke_b);
            // A stroke that left no mark would let the comparison at the end pass for no reason.
            QVERIFY(canvas->picture() != pictures.last());
        } else if (step == QLatin1String("click")) {
            // This point is away from both strokes, so even a single dot would change the picture.
            QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(450, 350));
        } else if (step == QLatin1String("right")) {
            // The drag runs along y = 300, below stroke a, where a line would be seen at once.
            QTest::mousePress(canvas, Qt::RightButton, Qt::NoModifier, QPoint(100, 300));
            for (int x = 100; x <= 300; x += 3)
                QTest::mouseMove(canvas, QPoint(x, 300));
            QTest::mouseRelease(canvas, Qt::RightButton, Qt::NoModifier, QPoint(300, 300));
        } else if (step == QLatin1String("both")) {
            // The right button goes down first and comes up last, so it is held during the whole
            // time that the left one is down.
            QTest::mousePress(canvas, Qt::RightButton, Qt::NoModifier, QPoint(100, 300));
            QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(100, 300));
            for (int x = 100; x <= 300; x += 3)
                QTest::mouseMove(canvas, QPoint(x, 300));
            QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
            QTest::mouseRelease(canvas, Qt::RightButton, Qt::NoModifier, QPoint(300, 300));
        } else if (step == QLatin1String("undo")) {
            drill->cmdyarinaosi->click();
        } else if (step == QLatin1String("clear")) {
            drill->cmdclear->click();
            QVERIFY(all_of(canvas->picture(), green));
        } else if (step == QLatin1String("next")) {
            drill->cmdtugi->click();
            QVERIFY(all_of(canvas->picture(), green));
        } else if (step == QLatin1String("practice")) {
            drill->cmdrensyu->click();
            QVERIFY(count_colour(canvas->picture(), grey) > 1000);
        } else {
            QFAIL(qPrintable(step));
        }
        pictures << canvas->picture();
    }
    // No picture in the list is white, so this case has a mark of its own.
    if (same_as_after < 0)
        QVERIFY(all_of(canvas->picture(), white));
    else
        QVERIFY(canvas->picture() == pictures[same_as_after]);
}

// Draws a wide line, crosses it with a narrower eraser and looks at the edges of the gap, then
// checks how the pen comes back.
void TestWriting::eraser_uses_pen_width_and_pen_is_white_again()
{
    TestEnvironment env;
    load_problems();
    env.platform.color_answer = QColor(0xFF, 0x00, 0x00);
    frmtegaki *drill = open_drill(env);
    DrawingCanvas *canvas = drill->pickotae;
    canvas->set_pen_width(40);
    mouse_stroke(canvas, {{50, 200}, {450, 200}});
    canvas->set_pen_width(10);
    drill->cmdkesu->click();
    mouse_stroke(canvas, {{250, 100}, {250, 300}});
    const QImage picture = canvas->picture();
    // Erased across the wide line as wide as the pen, no wider.
    QCOMPARE(picture.pixelColor(250, 200), green);
    // The line covers y from 180 to 220 and the eraser, 10 wide, takes x from about 245 to 255 out
    // of it. The points at 246 and 254 are just inside the gap, those at 243 and 257 just outside.
    QCOMPARE(picture.pixelColor(246, 200), green);
    QCOMPARE(picture.pixelColor(254, 200), green);
    QCOMPARE(picture.pixelColor(243, 200), white);
    QCOMPARE(picture.pixelColor(257, 200), white);
    QCOMPARE(picture.pixelColor(250, 250), green);
    // "線の色" turns the eraser into a pen of the colour; "せん" makes it white, not that colour.
    pen_colour_from_dialog([drill] { drill->cmdcolor->click(); });
    QCOMPARE(canvas->pen_colour(), QColor(0xFF, 0x00, 0x00));
    drill->cmdsen->click();
    QCOMPARE(canvas->pen_colour(), white);
    QCOMPARE(canvas->pen_width(), 10);
}

// Pen or eraser: the one in the hand is the checked button, drawn pressed in.
void TestWriting::tool_in_the_hand_looks_pressed_in()
{
    TestEnvironment env;
    load_problems();
    env.platform.color_answer = QColor(0xFF, 0x00, 0x00);
    frmtegaki *drill = open_drill(env);
    // Gives one entry for each tool, empty if its button is up, so a comparison with the list also
    // fails when both or neither are pressed in.
    const auto in_hand = [drill] {
        return QStringList{drill->cmdsen->isChecked() ? "せん" : "", drill->cmdkesu->isChecked() ? "けしごむ" : ""};
    };
    const QStringList pen{"せん", ""};
    const QStringList eraser{"", "けしごむ"};
    QCOMPARE(in_hand(), pen);
    drill->cmdkesu->click();
    QCOMPARE(in_hand(), eraser);
    // A second click keeps the tool.
    drill->cmdkesu->click();
    // A checkable button normally comes up again on a second click; here one tool must always be
    // in the hand.
    QCOMPARE(in_hand(), eraser);
    drill->mnusen->trigger();
    QCOMPARE(in_hand(), pen);
    drill->mnukesigomu->trigger();
    QCOMPARE(in_hand(), eraser);
    // A colour turns the eraser into a pen, and so does practice.
    pen_colour_from_dialog([drill] { drill->cmdcolor->click(); });
    QCOMPARE(in_hand(), pen);
    drill->cmdkesu->click();
    drill->cmdrensyu->click();
    QCOMPARE(in_hand(), pen);
    // Other tools are buttons that do not stay in.
    QVERIFY(!drill->cmdclear->isCheckable());
    QVERIFY(!drill->cmdyarinaosi->isCheckable());
}

// Builds the window directly, without a drill, because making it is enough to set the choice back
// to normal.
void TestWriting::pen_width_window_layout()
{
    TestEnvironment env;
    mkanji2::state().sen_futosa = 4;
    frmfutosa window;
    QCOMPARE(mkanji2::state().sen_futosa, qint16(2));
    const QList<QPushButton *> options{window.Option1, window.Option2, window.Option3, window.Option4,
                                       window.Option5};
    const QStringList captions{"もっとほそい", "ほそい", "ふつう", "ふとい", "もっとふとい"};
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(options[k]->text(), captions[k]);
        // The options start 32 pixels apart and are 33 high, so each overlaps the next by one
        // pixel; the fifth starts at 16 + 4 × 32 = 144.
        QCOMPARE(options[k]->geometry(), QRect(16, 16 + 32 * k, 129, 33));
        QCOMPARE(options[k]->font().pointSizeF(), 14.25);
        QVERIFY(options[k]->font().bold() && options[k]->isCheckable());
        QCOMPARE(options[k]->isChecked(), k == 2);
    }
    window.Option1->click();
    QVERIFY(window.Option1->isChecked() && !window.Option3->isChecked());
    // A choice goes into the shared state as soon as it is clicked, before OK.
    QCOMPARE(mkanji2::state().sen_futosa, qint16(0));
    QCOMPARE(window.Command1->text(), QStringLiteral("OK"));
    QCOMPARE(window.Command1->toolTip(), QStringLiteral("太さをえらんだらおしてね"));
    QCOMPARE(window.Command1->geometry(), QRect(32, 192, 97, 33));
    QCOMPARE(window.Command1->font().pointSizeF(), 15.75);
}

// The five choices are stored as 0 to 4 and become pen widths of 3, 6, 10, 15 and 20 pixels.
void TestWriting::pen_width_window_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("close_box");
    QTest::addColumn<int>("sen_futosa");
    QTest::addColumn<int>("width");
    QTest::newRow("もっとほそい") << "Option1" << false << 0 << 3;
    QTest::newRow("ほそい") << "Option2" << false << 1 << 6;
    QTest::newRow("ふつう") << "Option3" << false << 2 << 10;
    QTest::newRow("ふとい") << "Option4" << false << 3 << 15;
    QTest::newRow("もっとふとい") << "Option5" << false << 4 << 20;
    QTest::newRow("OK alone") << "" << false << 2 << 10;
    // The close box does not cancel: the option clicked before it still sets the width, just as
    // with OK.
    QTest::newRow("close box") << "Option5" << true << 4 << 20;
}

// Opens the window from the drill and checks that the choice arrives both in the shared state and
// on the canvas.
void TestWriting::pen_width_window()
{
    QFETCH(QString, option);
    QFETCH(bool, close_box);
    QFETCH(int, sen_futosa);
    QFETCH(int, width);
    TestEnvironment env;
    load_problems();
    frmtegaki *drill = open_drill(env);
    // An earlier choice is not where the window opens.
    drill->pickotae->set_pen_width(1);
    // State and canvas are given values other than the normal ones, so a window that kept the
    // earlier choice would open at the wrong option.
    mkanji2::state().sen_futosa = 0;
    drill->cmdkesu->click();
    // Looked at and answered while it is open; checked once it has closed.
    QPointer<frmfutosa> window;
    QString title;
    QSize size;
    QPoint position;
    bool opened_at_normal = false;
    qint16 opened_with = -1;
    // The click on the button below does not return until the window has closed. The timer
    // therefore has to be set first; it fires inside the window's own event loop, answers it and
    // lets the click return.
    QTimer::singleShot(0, [&] {
        window = qobject_cast<frmfutosa *>(find_window(QStringLiteral("frmfutosa")));
        if (!window)
            return;
        // The values are copied out because the window is deleted before they are checked.
        title = window->windowTitle();
        size = window->size();
        position = window->pos();
        opened_at_normal = window->Option3->isChecked() && window->isModal();
        opened_with = mkanji2::state().sen_futosa;
        if (auto *chosen = window->findChild<QPushButton *>(option))
            chosen->click();
        if (close_box)
            window->close();
        else
            window->Command1->click();
    });
    drill->cmdfutosa->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QCOMPARE(title, QStringLiteral("線の太さ"));
    // On the 1016 × 800 screen this size gives (1016 − 164) / 2 = 426 and (800 − 230) / 2 = 285.
    // The position below may differ by one pixel for rounding.
    QCOMPARE(size, QSize(164, 230));
    // Centred on the 1016 × 800 screen.
    QVERIFY(std::abs(position.x() - 426) <= 1 && std::abs(position.y() - 285) <= 1);
    QVERIFY(opened_at_normal);
    QCOMPARE(opened_with, qint16(2));
    QCOMPARE(mkanji2::state().sen_futosa, qint16(sen_futosa));
    QCOMPARE(drill->pickotae->pen_width(), width);
    // The eraser stays an eraser.
    QCOMPARE(drill->pickotae->pen_colour(), green);
}

// An invalid colour stands for a cancelled dialog, which must leave the tool as it was. A chosen
// colour also ends erasing.
void TestWriting::pen_colour_data()
{
    QTest::addColumn<bool>("eraser");
    QTest::addColumn<QColor>("answer");
    QTest::addColumn<QColor>("pen");
    QTest::newRow("cancelled: the pen stays white") << false << QColor() << white;
    QTest::newRow("cancelled: the eraser stays") << true << QColor() << green;
    QTest::newRow("chosen") << false << QColor(0xFF, 0x80, 0x00) << QColor(0xFF, 0x80, 0x00);
    QTest::newRow("chosen with the eraser on") << true << QColor(0xFF, 0x80, 0x00) << QColor(0xFF, 0x80, 0x00);
}

void TestWriting::pen_colour()
{
    QFETCH(bool, eraser);
    QFETCH(QColor, answer);
    QFETCH(QColor, pen);
    TestEnvironment env;
    load_problems();
    // For a cancelled dialog the platform is left without a colour to give.
    if (answer.isValid())
        env.platform.color_answer = answer;
    frmtegaki *drill = open_drill(env);
    if (eraser)
        drill->cmdkesu->click();
    pen_colour_from_dialog([drill] { drill->cmdcolor->click(); });
    QCOMPARE(drill->pickotae->pen_colour(), pen);
    mouse_stroke(drill->pickotae, stroke_a);
    // The second point is the corner of the stroke, in the middle of the line's width, where the
    // colour is not blended with the board.
    QCOMPARE(drill->pickotae->picture().pixelColor(stroke_a[1]), pen);
}

// Draws the same path with the mouse and with a finger and expects equal pictures, pixel for
// pixel.
void TestWriting::finger_draws_as_mouse()
{
    TestEnvironment env;
    load_problems();
    frmtegaki *drill = open_drill(env);
    DrawingCanvas *canvas = drill->pickotae;
    mouse_stroke(canvas, stroke_a);
    const QImage by_mouse = canvas->picture();
    drill->cmdclear->click();

    const QList<QPoint> points = along(stroke_a);
    // Each touchEvent() call is a sequence that is sent when the temporary object dies at the end
    // of the statement. The points are given in canvas coordinates, although the event goes to the
    // drill window.
    QTest::touchEvent(drill, touchscreen_).press(0, points.first(), canvas);
    // The backup is taken as the finger lands; nothing is drawn yet.
    QVERIFY(all_of(drill->picback->picture(), green));
    // The first point has already been sent with the press.
    for (qsizetype k = 1; k < points.size(); ++k)
        QTest::touchEvent(drill, touchscreen_).move(0, points[k], canvas);
    QTest::touchEvent(drill, touchscreen_).release(0, points.last(), canvas);
    QCOMPARE(canvas->picture(), by_mouse);
    drill->cmdyarinaosi->click();
    QVERIFY(all_of(canvas->picture(), green));
}

// The finger that lands first draws and any later one is ignored, even after the first has lifted.
void TestWriting::second_finger_draws_nothing()
{
    TestEnvironment env;
    load_problems();
    frmtegaki *drill = open_drill(env);
    DrawingCanvas *canvas = drill->pickotae;

    QTest::touchEvent(drill, touchscreen_).press(0, QPoint(50, 100), canvas);
    // Every event has to report all fingers on the screen, so the one that does not move is listed
    // as stationary.
    QTest::touchEvent(drill, touchscreen_).stationary(0).press(1, QPoint(300, 300), canvas);
    for (int step = 1; step <= 50; ++step)
        QTest::touchEvent(drill, touchscreen_)
            .move(0, QPoint(50 + 3 * step, 100), canvas)
            .move(1, QPoint(300 + 2 * step, 300 - step), canvas);
    // The first finger lifts; the second goes on alone.
    QTest::touchEvent(drill, touchscreen_).release(0, QPoint(200, 100), canvas).stationary(1);
    // The second finger goes on from (400, 250) to (460, 220), where it must not take over the
    // stroke.
    for (int step = 51; step <= 80; ++step)
        QTest::touchEvent(drill, touchscreen_).move(1, QPoint(300 + 2 * step, 300 - step), canvas);
    QTest::touchEvent(drill, touchscreen_).release(1, QPoint(460, 220), canvas);

    const QImage picture = canvas->picture();
    // The rectangle holds the path of the first finger, x from 50 to 200 at y = 100, with room for
    // the pen width. That line is about 1500 pixels in size.
    QVERIFY(count_colour(picture, white, QRect(40, 90, 170, 20)) > 1000);
    // As many white pixels in the whole picture as in the rectangle means that there are none
    // along the path of the second finger.
    QCOMPARE(count_colour(picture, white), count_colour(picture, white, QRect(40, 90, 170, 20)));
}

// けす pressed with a second finger (or a key) while the first still draws:
// the stroke goes on where the pen is, never with a line from the corner.
void TestWriting::clearing_while_drawing_draws_nothing_from_the_corner()
{
    TestEnvironment env;
    load_problems();
    frmtegaki *drill = open_drill(env);
    DrawingCanvas *canvas = drill->pickotae;
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    QTest::mouseMove(canvas, QPoint(240, 200));
    // The left button is still down here, so the moves that follow belong to a stroke whose
    // beginning has just been wiped.
    drill->cmdclear->click();
    QVERIFY(all_of(canvas->picture(), green));
    // Clearing sets the pen back to the corner. The next move must only set a new starting point,
    // or it would draw a line from (0, 0) to (250, 220).
    QCOMPARE(canvas->current_point(), QPointF(0, 0));
    for (int x = 250; x <= 300; x += 10)
        QTest::mouseMove(canvas, QPoint(x, 220));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(300, 220));

    const QImage picture = canvas->picture();
    QVERIFY(count_colour(picture, white) > 0);
    // The rectangle leaves room for the pen width around the line from (250, 220) to (300, 220); a
    // line from the corner would add white outside it.
    QCOMPARE(count_colour(picture, white), count_colour(picture, white, QRect(240, 210, 70, 20)));
    // The part drawn before clearing is gone from the stored strokes too, and the rest of the
    // movement counts as one new stroke.
    QCOMPARE(canvas->strokes().size(), 1);
    QCOMPARE(canvas->strokes().first().first(), QPointF(250, 220));
}

// Sends tablet events straight to the canvas: first with an extra button held, then as a plain
// stroke, and compares the result with the mouse.
void TestWriting::stylus_draws_as_mouse()
{
    TestEnvironment env;
    load_problems();
    frmtegaki *drill = open_drill(env);
    DrawingCanvas *canvas = drill->pickotae;
    const QPointingDevice stylus(QStringLiteral("stylus"), 7, QInputDevice::DeviceType::Stylus,
                                 QPointingDevice::PointerType::Pen,
                                 QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    // Sends one event at a point in canvas coordinates, with the global position worked out to
    // match. button is the one that changed, none for a move; buttons are those held after the
    // change.
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QTabletEvent event(type, &stylus, at, canvas->mapToGlobal(at), 0.5, 0, 0, 0, 0, 0, Qt::NoModifier,
                           button, buttons);
        QApplication::sendEvent(canvas, &event);
        // Qt turns a tablet event that nobody accepts into a mouse event, which would draw the
        // stroke a second time, so even ignored ones must be accepted.
        QVERIFY(event.isAccepted());
    };
    // With the barrel button held, the pen draws nothing.
    send(QEvent::TabletPress, QPointF(50, 300), Qt::LeftButton, Qt::LeftButton | Qt::MiddleButton);
    for (int x = 53; x <= 400; x += 3)
        send(QEvent::TabletMove, QPointF(x, 300), Qt::NoButton, Qt::LeftButton | Qt::MiddleButton);
    send(QEvent::TabletRelease, QPointF(400, 300), Qt::LeftButton, Qt::MiddleButton);
    QVERIFY(all_of(canvas->picture(), green));
    // The backup still has the white it started with: a press with the barrel button held does not
    // save the picture either.
    QVERIFY(all_of(drill->picback->picture(), white));

    const QList<QPoint> points = along(stroke_a);
    send(QEvent::TabletPress, points.first(), Qt::LeftButton, Qt::LeftButton);
    for (qsizetype k = 1; k < points.size(); ++k)
        send(QEvent::TabletMove, points[k], Qt::NoButton, Qt::LeftButton);
    send(QEvent::TabletRelease, points.last(), Qt::LeftButton, Qt::NoButton);
    // Hovering draws nothing.
    send(QEvent::TabletMove, QPointF(300, 300), Qt::NoButton, Qt::NoButton);
    const QImage by_stylus = canvas->picture();
    // The proper press has saved the board, still empty, in the backup, and hovering has not
    // replaced it.
    QVERIFY(all_of(drill->picback->picture(), green));

    drill->cmdclear->click();
    mouse_stroke(canvas, stroke_a);
    QCOMPARE(canvas->picture(), by_stylus);
}

// The screen has to be set up before the QApplication, which picks its platform as it is
// constructed, and widgets can only be made after that.
int main(int argc, char **argv)
{
    // 1016 wide: the drill's layout scale is exactly 1.
    use_offscreen_screen(1016, 800);
    QApplication app(argc, argv);
    TestWriting test;
    // The result is 0 only if no test failed, and so the exit code tells a test runner how it
    // went.
    return QTest::qExec(&test, argc, argv);
}

#include "test_writing.moc"
