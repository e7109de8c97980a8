// The score screen at the end of a drill.

#include "app/register_windows.h"
#include "core/shared_state.h"
#include "tests/reading/drill_fixture.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/fonts.h"
#include "windows/common/navigator.h"
#include "windows/results/frmtokuten.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTest>
#include <QTimer>

// Opens the score window through the navigator with a made-up drill result, then checks its texts,
// its layout, the points it shows and where its buttons lead. Qt Test runs initTestCase() first
// and the other slots in the order declared; a slot with a _data partner runs once for each row
// that partner adds. A test creates its own TestEnvironment before it opens a window, and the
// tests that go on to another window first set the program's shared state that they need.
class TestScoreScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void the_screen_shows_its_texts();
    void the_layout_follows_the_inner_size_data();
    void the_layout_follows_the_inner_size();
    void the_points_are_ten_for_each_right_answer_data();
    void the_points_are_ten_for_each_right_answer();
    void the_results_button_shows_only_with_the_results_table();
    void the_buttons_lead_on();
    void enter_presses_the_focused_button_data();
    void enter_presses_the_focused_button();
};

namespace {

// The score screen at the end of a drill with this many right answers.
frmtokuten *open_score(int right)
{
    // Only the count of right answers varies; the second and last fields stay empty. The cast
    // gives null if the navigator returns another kind of window.
    const DrillResult drill{DrillMode::reading, QString(), static_cast<qint16>(right), {}};
    return qobject_cast<frmtokuten *>(navigator::show_score(drill));
}

// Where a control stands in the window's client area.
QRect placed(const QWidget *control)
{
    // geometry() would be relative to the parent, which is the stage and not the window. On the
    // tall screen the stage starts at y = 160, so a label at the stage's top must come out as 160
    // here, not 0.
    return QRect(control->mapTo(control->window(), QPoint(0, 0)), control->size());
}

} // namespace

void TestScoreScreen::initTestCase()
{
    // The application is set up before the windows are registered, and both come before a test
    // asks the navigator for a window.
    init_test_application();
    register_all_windows();
}

void TestScoreScreen::the_screen_shows_its_texts()
{
    TestEnvironment env;
    frmtokuten *score = open_score(7);
    QVERIFY(score);
    QCOMPARE(score->windowTitle(), QStringLiteral("ふでまる　３年　得点"));
    QCOMPARE(score->Label1->text(), QStringLiteral("あなたのとくてんは"));
    QCOMPARE(score->Label2->text(), QStringLiteral("70"));
    QCOMPARE(score->Label3->text(), QStringLiteral("てん"));
    QCOMPARE(score->cmdkekka->text(), QStringLiteral("せいせきを見る"));
    QCOMPARE(score->Command1->text(), QStringLiteral("もういちどする"));
    QCOMPARE(score->Command2->text(), QStringLiteral("ちがうもんだいをする"));
    QCOMPARE(score->Command3->text(), QStringLiteral("おわりにする"));
    // The four buttons in one size and font.
    for (const QPushButton *button : {score->Command1, score->Command2, score->Command3}) {
        // Comparing three buttons with cmdkekka is enough to show that all four are alike.
        QCOMPARE(button->font(), score->cmdkekka->font());
        QCOMPARE(button->size(), score->cmdkekka->size());
    }
    QVERIFY(!(score->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(score->windowFlags() & Qt::WindowCloseButtonHint);
    // The illustration in the top-left corner, beside the greeting: as tall
    // as its line, in its own proportions.
    const QRect picture = score->picture->geometry();
    QCOMPARE(picture.topLeft(), QPoint(0, 0));
    QCOMPARE(picture.height(), score->Label1->height());
    // The width follows from the height by the picture's proportions, about 1.432 to 1; one pixel
    // of difference is allowed for rounding. A height of 115 gives 164.7, so 164 and 165 both
    // pass.
    QVERIFY(std::abs(picture.width() - picture.height() * 5620.0 / 3924) <= 1);
    // QRect::right() is the last column inside the rectangle, so the label starts one further on,
    // with neither gap nor overlap.
    QCOMPARE(score->Label1->x(), picture.right() + 1);
    QVERIFY(score->picture->renderer()->isValid());
}

// The numbers follow from the stage height: U is a fifth of it and A a fifth of U, rounded. For
// 575, U = 115 and A = 23: Label2 stands at x = 2U = 230, y = U = 115 and is 2U each way; Label3
// is U wide and 3A = 69 high; the buttons are 2U wide, a quarter of U high (29), and start at
// three quarters of the height (431).
void TestScoreScreen::the_layout_follows_the_inner_size_data()
{
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<QRect>("stage");
    // Positions count from the window's corner, not the stage's, so in the last row each y
    // includes the 160 above the stage.
    QTest::addColumn<QList<QRect>>("rects"); // Label1..3, cmdkekka, Command1..3
    QTest::addColumn<QList<int>>("points");  // Label1..3, Command1..3

    // U = 115, A = 23.
    QTest::newRow("inner height 575")
        << QSize(800, 575) << QRect(0, 0, 800, 575)
        << QList<QRect>{{165, 0, 635, 115},   {230, 115, 230, 230}, {460, 230, 115, 69}, {570, 431, 230, 29},
                        {570, 460, 230, 29}, {570, 489, 230, 29},  {570, 518, 230, 29}}
        << QList<int>{59, 119, 39, 14};
    // U = 91, A = 18.
    QTest::newRow("inner height 455")
        << QSize(640, 455) << QRect(0, 0, 640, 455)
        << QList<QRect>{{130, 0, 510, 91},    {182, 91, 182, 182}, {364, 182, 91, 54}, {458, 341, 182, 23},
                        {458, 364, 182, 23}, {458, 387, 182, 23}, {458, 410, 182, 23}}
        << QList<int>{47, 94, 31, 11};
    // Narrower than 5:4: a centred stage 600 × 480, U = 96, A = 19.
    QTest::newRow("a tall screen")
        << QSize(600, 800) << QRect(0, 160, 600, 480)
        << QList<QRect>{{137, 160, 463, 96},   {192, 256, 192, 192}, {384, 352, 96, 57}, {408, 520, 192, 24},
                        {408, 544, 192, 24}, {408, 568, 192, 24},  {408, 592, 192, 24}}
        << QList<int>{49, 99, 33, 11};
}

void TestScoreScreen::the_layout_follows_the_inner_size()
{
    QFETCH(QSize, inner);
    QFETCH(QRect, stage);
    QFETCH(QList<QRect>, rects);
    QFETCH(QList<int>, points);
    TestEnvironment env;
    frmtokuten *score = open_score(7);
    // The size is handed straight to lay_out(), so the expected numbers do not depend on the
    // screen the test runs on.
    score->lay_out(inner);
    const QList<QWidget *> controls{score->Label1,   score->Label2,   score->Label3,  score->cmdkekka,
                                    score->Command1, score->Command2, score->Command3};
    // Label1's parent is the stage, the area that keeps its shape when the window is too narrow.
    QCOMPARE(score->Label1->parentWidget()->geometry(), stage);
    for (qsizetype i = 0; i < controls.size(); ++i)
        QCOMPARE(placed(controls[i]), rects[i]);
    // The design's sizes, smaller only where a line would not fit its label.
    const QList<QLabel *> labels{score->Label1, score->Label2, score->Label3};
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QFont font = labels[i]->font();
        // The design size is an upper limit: a font may shrink to fit its label but never grow
        // past it.
        QVERIFY(font.pointSizeF() <= points[i]);
        const int width = QFontMetrics(font).horizontalAdvance(labels[i]->text());
        QVERIFY2(width <= labels[i]->width(), qPrintable(labels[i]->objectName()));
        const QFont design = make_font(font.family(), points[i], font.bold());
        // A font below the design size is accepted only if the text at the design size would
        // overflow the label.
        QVERIFY(font.pointSizeF() == points[i] || QFontMetrics(design).horizontalAdvance(labels[i]->text()) > labels[i]->width());
        // No smaller than it must be: a tenth larger would not fit.
        QFont larger = font;
        // The trial size is capped at the design size. With a design of 59 points, a font at 50 is
        // tried at 55, and one at 55 is tried at 59, not 60.5.
        larger.setPointSizeF(std::min<double>(points[i], font.pointSizeF() * 1.1));
        QVERIFY2(font.pointSizeF() == points[i]
                     || QFontMetrics(larger).horizontalAdvance(labels[i]->text()) > labels[i]->width(),
                 qPrintable(labels[i]->objectName()));
    }
    QVERIFY(score->Label2->font().bold());
    // The buttons get no such leeway: their font must be exactly the design size.
    for (const QPushButton *button : {score->cmdkekka, score->Command1, score->Command2, score->Command3})
        QCOMPARE(button->font().pointSizeF(), points[3]);
}

void TestScoreScreen::the_points_are_ten_for_each_right_answer_data()
{
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("shown");
    QTest::newRow("none") << 0 << QStringLiteral("0");
    QTest::newRow("seven") << 7 << QStringLiteral("70");
    // Three digits make the widest text Label2 has to hold here, so this row is the hardest for
    // the fit check.
    QTest::newRow("all ten") << 10 << QStringLiteral("100");
}

void TestScoreScreen::the_points_are_ten_for_each_right_answer()
{
    QFETCH(int, right);
    QFETCH(QString, shown);
    TestEnvironment env;
    frmtokuten *score = open_score(right);
    QCOMPARE(score->Label2->text(), shown);
    // Never clipped, whatever the screen.
    for (const QSize inner : {QSize(800, 575), QSize(640, 455), QSize(1920, 1050)}) {
        // The same window is laid out again for each size, so a font made smaller for one size
        // must also suit the next.
        score->lay_out(inner);
        QVERIFY(QFontMetrics(score->Label2->font()).horizontalAdvance(shown) <= score->Label2->width());
    }
}

void TestScoreScreen::the_results_button_shows_only_with_the_results_table()
{
    TestEnvironment env;
    // A reference, so that the setting below reaches the program's own state and not a copy.
    auto &s = mkanji2::state();
    for (const bool in_use : {false, true}) {
        s.seiseki_siyou = in_use;
        frmtokuten *score = open_score(0);
        QCOMPARE(score->cmdkekka->isVisibleTo(score), in_use);
        // The results window comes up modal; its close box leads back here.
        QTimer::singleShot(0, [] {
            // The zero timer fires from the modal window's own event loop, while click() below has
            // not yet returned. Without it the test would hang there. The null check covers a pass
            // in which no results window is open.
            if (QWidget *results = find_window(QStringLiteral("frmkekka")))
                results->close();
        });
        // click() also works on a hidden button, so this runs in both passes, and each time the
        // score screen must still be there afterwards.
        score->cmdkekka->click();
        QVERIFY(score->isVisible());
        // The next pass needs a new score screen, opened under the other setting.
        close_all_windows();
    }
}

void TestScoreScreen::the_buttons_lead_on()
{
    TestEnvironment env;
    // Command1 leads back into a drill, which needs problems to ask.
    load_problems(sample_problems());
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");

    click(open_score(7)->Command1);
    settle();
    QVERIFY(!find_window(QStringLiteral("frmtokuten")));
    QVERIFY(find_window(QStringLiteral("frmkanjiy1")));
    // The score window goes away here too, but only because another takes its place, so the
    // program must not end.
    QVERIFY(!env.platform.ended);
    close_all_windows();

    click(open_score(7)->Command2);
    settle();
    QVERIFY(!find_window(QStringLiteral("frmtokuten")));
    QVERIFY(find_window(QStringLiteral("frmhyosi")));
    QVERIFY(!env.platform.ended);
    close_all_windows();

    click(open_score(7)->Command3);
    // Checked before settle(): the end must come with the click itself.
    QVERIFY(env.platform.ended);
    settle();

    // The close box ends the program too: no window would be left otherwise.
    env.platform.ended = false;
    // The flag was cleared first because Command3 had already set it, and the check below would
    // otherwise pass whatever close() did.
    open_score(7)->close();
    QVERIFY(env.platform.ended);
}

void TestScoreScreen::enter_presses_the_focused_button_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    // Qt gives the number pad's Enter its own key code and modifier, so handling Return alone
    // would fail this row.
    QTest::newRow("Enter on the number pad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestScoreScreen::enter_presses_the_focused_button()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TestEnvironment env;
    load_problems(sample_problems());
    mkanji2::state().hozon_basyo = QStringLiteral("app_path");
    frmtokuten *score = open_score(7);
    score->Command2->setFocus();
    // The key goes to the window and not to Command2, so the window has to pass it on to the
    // button with the focus. The title screen below proves which one was pressed: Command1 would
    // open a drill, and Command3 would end the program.
    QTest::keyClick(score, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    settle();
    QVERIFY(!find_window(QStringLiteral("frmtokuten")));
    QVERIFY(find_window(QStringLiteral("frmhyosi")));
    close_all_windows();
}

REGISTER_TEST(TestScoreScreen)
#include "test_score_screen.moc"
