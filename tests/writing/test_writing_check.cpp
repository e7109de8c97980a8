// The writing check in the writing drill, on the real window headless: the
// strokes the canvas records, the kind line after たしかめ, the number on the
// model, the switch on the title screen, the stroke-order view, and attempts
// drawn on the canvas with mouse events.

#include "core/ink_file.h"
#include "core/problem_log.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/writing_check.h"
#include "tests/check/attempt_file.h"
#include "tests/support/offscreen_screen.h"
#include "tests/support/strokes.h"
#include "tests/support/test_environment.h"
#include "app/register_windows.h"
#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/title/frmhyosi.h"
#include "windows/writing/drawing_canvas.h"
#include "windows/writing/frmtegaki.h"
#include "windows/writing/stroke_order_view.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using Corners = QList<QList<QPoint>>;

// With no random numbers the drill shows problem 0 first, then 2, 3 ….
void load_problems(const QString &first_answer)
{
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    s.font_name = QStringLiteral("Klee One");
    s.kaki_mode = true;
    s.oto_ari = false;
    s.mondai_last = 9;
    for (size_t k = 0; k < 10; ++k) {
        s.mondai_bun[k] = QStringLiteral("かわであそぶ");
        s.kotae[k] = k == 0 ? first_answer : QStringLiteral("川");
        s.ichi[k] = 1;
        s.mojisu[k] = 2;
    }
}

frmtegaki *open_drill(TestEnvironment &env, const QString &answer = QStringLiteral("川"))
{
    load_problems(answer);
    env.platform.random_values = {};
    auto *drill = qobject_cast<frmtegaki *>(navigator::show_writing_drill());
    QApplication::processEvents();
    return drill;
}

// Corners on a 0..100 square, three pixels a unit, drawn with the mouse.
void draw(frmtegaki *drill, const Corners &corners, int left = 60, int top = 40)
{
    for (const QList<QPoint> &stroke : corners) {
        QList<QPoint> path;
        for (const QPoint &p : stroke)
            path.append(QPoint(left, top) + p * 3);
        mouse_stroke(drill->pickotae, path);
    }
}

const Corners kawa{{{30, 15}, {28, 50}, {20, 85}}, {{50, 20}, {50, 75}}, {{75, 10}, {75, 90}}};
const Corners kawa_right_to_left{kawa[2], kawa[1], kawa[0]};
const Corners san{{{25, 25}, {75, 23}}, {{30, 50}, {70, 49}}, {{15, 80}, {85, 78}}};
// Near enough to be 川, too far to be sure of it.
const Corners kawa_askew{{{30, 15}, {28, 50}, {20, 85}}, {{42, 30}, {58, 62}}, {{75, 10}, {75, 90}}};

QString line_for(WritingCheckResult::Finding finding)
{
    WritingCheckResult result;
    if (finding != WritingCheckResult::Finding::nothing_written) {
        CharacterCheck c;
        c.known = true;
        c.right_shape = finding != WritingCheckResult::Finding::shape;
        c.order_first = finding == WritingCheckResult::Finding::order ? 0 : -1;
        result.characters.append(c);
    }
    return frmtegaki::check_line(result);
}

} // namespace

class TestWritingCheck : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        init_test_application();
        register_all_windows();
    }

    void lines_after_tasikame_data();
    void lines_after_tasikame();
    void switch_survives_a_restart();
    void without_templates_the_check_says_so_once();
    void canvas_records_strokes_as_the_picture_goes();
    void after_the_eraser_the_picture_judges();
    void stroke_order_view_data();
    void stroke_order_view();
    void wrong_order_shown();
    void the_check_beside_the_pupils_mark();
    void guides_are_never_ink_data();
    void guides_are_never_ink();
    void attempts_drawn_with_the_mouse();
};

void TestWritingCheck::lines_after_tasikame_data()
{
    using Finding = WritingCheckResult::Finding;
    QTest::addColumn<Corners>("written");
    QTest::addColumn<bool>("check_on");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("number");
    QTest::newRow("川: right shape") << kawa << true << line_for(Finding::right) << QString();
    QTest::newRow("川 right to left: the order") << kawa_right_to_left << true << line_for(Finding::order) << "1";
    QTest::newRow("三 for 川: the shape") << san << true << line_for(Finding::shape) << QString();
    QTest::newRow("川 askew: unsure, no verdict") << kawa_askew << true << QStringLiteral("お手本と くらべてみよう")
                                                << QString();
    QTest::newRow("switched off") << kawa << false << QString() << QString();
    QTest::newRow("nothing written") << Corners() << true << line_for(Finding::nothing_written) << QString();
}

// Nothing shows while drawing; after たしかめ one line; the score is the pupil's own.
void TestWritingCheck::lines_after_tasikame()
{
    QFETCH(Corners, written);
    QFETCH(bool, check_on);
    QFETCH(QString, line);
    QFETCH(QString, number);
    TestEnvironment env;
    env.copy_built_program_folder();
    mkanji2::state().check_ari = check_on;
    frmtegaki *drill = open_drill(env);
    QVERIFY(drill);
    draw(drill, written);
    QVERIFY(drill->lblcheck->text().isEmpty());

    drill->cmdtasikame->click();
    QCOMPARE(drill->lblcheck->text(), line);
    QCOMPARE(drill->lblbangou->isVisible(), !number.isEmpty());
    if (!number.isEmpty())
        QCOMPARE(drill->lblbangou->text(), number);

    drill->cmdmaru->click();
    QCOMPARE(drill->lblten->text(), QStringLiteral("10点"));
    QCOMPARE(drill->drill().seikai_su(), 1);
    QVERIFY(!drill->lblbangou->isVisible());
    drill->cmdtugi->click();
    QVERIFY(drill->lblcheck->text().isEmpty());
}

void TestWritingCheck::switch_survives_a_restart()
{
    TestEnvironment env;
    env.copy_built_program_folder();
    mkanji2::settei_yomikomi();
    QVERIFY(mkanji2::state().check_ari); // on in a fresh store

    auto *title = qobject_cast<frmhyosi *>(navigator::show_title());
    QVERIFY(title);
    QVERIFY(title->mnucheck->isChecked());
    title->mnucheck->trigger();
    QVERIFY(!mkanji2::state().check_ari);
    title->close();

    // The next start reads it back.
    mkanji2::reset_state();
    mkanji2::settei_yomikomi();
    QVERIFY(!mkanji2::state().check_ari);
    title = qobject_cast<frmhyosi *>(navigator::show_title());
    QVERIFY(!title->mnucheck->isChecked());
    title->close();

    frmtegaki *drill = open_drill(env);
    draw(drill, kawa);
    drill->cmdtasikame->click();
    QVERIFY(drill->lblcheck->text().isEmpty());
}

void TestWritingCheck::without_templates_the_check_says_so_once()
{
    TestEnvironment env;
    env.install_shipped_files();
    frmtegaki *drill = open_drill(env);
    draw(drill, kawa);
    drill->cmdtasikame->click();
    QCOMPARE(drill->lblcheck->text(), frmtegaki::check_off_line);
    drill->cmdmaru->click();
    QCOMPARE(drill->lblten->text(), QStringLiteral("10点"));
    drill->cmdtugi->click();
    draw(drill, kawa);
    drill->cmdtasikame->click();
    QVERIFY(drill->lblcheck->text().isEmpty());
}

void TestWritingCheck::canvas_records_strokes_as_the_picture_goes()
{
    TestEnvironment env;
    env.copy_built_program_folder();
    frmtegaki *drill = open_drill(env);
    DrawingCanvas *canvas = drill->pickotae;

    draw(drill, san);
    QCOMPARE(canvas->strokes().size(), 3);
    QCOMPARE(canvas->strokes()[0].first(), QPointF(60 + 75, 40 + 75));
    QCOMPARE(canvas->strokes()[2].last(), QPointF(60 + 255, 40 + 234));

    // A click without moving, or a drag with the right button, is no stroke.
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
    QTest::mousePress(canvas, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseMove(canvas, QPoint(100, 100));
    QTest::mouseRelease(canvas, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
    QCOMPARE(canvas->strokes().size(), 3);

    draw(drill, {kawa[0]});
    QCOMPARE(canvas->strokes().size(), 4);
    drill->cmdyarinaosi->click();
    QCOMPARE(canvas->strokes().size(), 3);
    drill->cmdyarinaosi->click();
    QCOMPARE(canvas->strokes().size(), 3);

    // "けす" empties the record; undo brings the drawing back with it.
    drill->cmdclear->click();
    QVERIFY(canvas->strokes().isEmpty());
    drill->cmdyarinaosi->click();
    QCOMPARE(canvas->strokes().size(), 3);

    // The eraser draws no stroke, and undoing it makes the strokes true again.
    drill->cmdkesu->click();
    draw(drill, {{{10, 10}, {20, 20}}});
    QCOMPARE(canvas->strokes().size(), 3);
    QVERIFY(canvas->erased());
    drill->cmdyarinaosi->click();
    QVERIFY(!canvas->erased());

    // The practice print starts afresh.
    drill->cmdrensyu->click();
    QVERIFY(canvas->strokes().isEmpty());
    QVERIFY(!canvas->erased());
}

void TestWritingCheck::after_the_eraser_the_picture_judges()
{
    TestEnvironment env;
    env.copy_built_program_folder();
    frmtegaki *drill = open_drill(env);
    draw(drill, san);
    // Rubbed out where nothing was: the strokes no longer count, the picture does.
    drill->cmdkesu->click();
    draw(drill, {{{95, 95}, {100, 100}}}, 60, 40);
    drill->cmdsen->click();
    drill->cmdtasikame->click();
    QCOMPARE(drill->lblcheck->text(), line_for(WritingCheckResult::Finding::shape));
}

void TestWritingCheck::stroke_order_view_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("strokes");
    QTest::addColumn<int>("turning"); // a stroke that turns a corner, or -1
    QTest::newRow("川") << "川" << 3 << -1;
    QTest::newRow("田: its second stroke turns") << "田" << 5 << 1;
}

// From the menu before the reveal: the model's strokes one by one, stepped
// and played again; a model to copy, so ○ earns nothing, and says so once.
void TestWritingCheck::stroke_order_view()
{
    QFETCH(QString, answer);
    QFETCH(int, strokes);
    QFETCH(int, turning);
    TestEnvironment env;
    env.copy_built_program_folder();
    frmtegaki *drill = open_drill(env, answer);
    QVERIFY(drill->mnukakijun->isEnabled());
    drill->mnukakijun->trigger();
    StrokeOrderView *view = drill->kakijun_view;
    QVERIFY(view->isVisible());
    // Over the board and the answer's box, nothing on it.
    QWidget *on_top = drill->childAt(view->mapTo(drill, view->rect().center()));
    QVERIFY(on_top == view || view->isAncestorOf(on_top));
    QCOMPARE(view->stroke_count(), strokes);
    QCOMPARE(view->stroke(), 1);
    QVERIFY(!view->cmdmae->isEnabled());
    for (int s = 2; s <= strokes; ++s) {
        view->cmdsusumu->click();
        QCOMPARE(view->stroke(), s);
    }
    QVERIFY(!view->cmdsusumu->isEnabled());
    view->cmdmae->click();
    QCOMPARE(view->stroke(), strokes - 1);
    view->cmdmouitido->click();
    QCOMPARE(view->stroke(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(view->stroke(), 2, 3 * StrokeOrderView::step_time);
    for (int s = 0; s < strokes; ++s)
        QCOMPARE(view->paths()[s].size(), s == turning ? 3 : 2);

    draw(drill, answer == u"川" ? kawa : Corners{{{20, 15}, {20, 85}}});
    drill->cmdtasikame->click();
    QVERIFY(!view->isVisible());
    drill->cmdmaru->click();
    QCOMPARE(drill->drill().seikai_su(), 0);
    QCOMPARE(drill->lblcheck->text(), frmtegaki::practice_line);

    // Said once a drill: the next traced ○ is quiet.
    drill->cmdtugi->click();
    drill->cmdrensyu->click();
    drill->cmdtasikame->click();
    drill->cmdmaru->click();
    QVERIFY(drill->lblcheck->text() != frmtegaki::practice_line);
}

// The order line brings the かきじゅん button; the pupil's stroke that came
// too soon is shown in another colour over the ink, never in it.
void TestWritingCheck::wrong_order_shown()
{
    TestEnvironment env;
    env.copy_built_program_folder();
    frmtegaki *drill = open_drill(env);
    draw(drill, kawa);
    drill->cmdtasikame->click();
    QVERIFY(!drill->cmdkakijun->isVisible());
    QVERIFY(!drill->pickotae->has_mark());
    drill->cmdtugi->click();

    draw(drill, kawa_right_to_left);
    drill->cmdtasikame->click();
    QCOMPARE(drill->lblcheck->text(), line_for(WritingCheckResult::Finding::order));
    QVERIFY(drill->cmdkakijun->isVisible());
    QVERIFY(drill->pickotae->has_mark());
    const QColor orange(0xFF, 0x80, 0x00);
    auto has = [&](const QImage &image) {
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                if (image.pixelColor(x, y) == orange)
                    return true;
        return false;
    };
    QVERIFY(has(drill->pickotae->grab().toImage()));
    QVERIFY(!has(drill->pickotae->picture()));
    QVERIFY(!has(drill->pichozon->picture()));

    drill->cmdkakijun->click();
    QVERIFY(drill->kakijun_view->isVisible());
    QCOMPARE(drill->kakijun_view->stroke(), 1);
    // After the reveal it costs nothing.
    drill->cmdmaru->click();
    QVERIFY(!drill->kakijun_view->isVisible());
    QCOMPARE(drill->drill().seikai_su(), 1);
    drill->cmdtugi->click();
    QVERIFY(!drill->pickotae->has_mark());
    QVERIFY(!drill->cmdkakijun->isVisible());
}

// The check's outcome goes with the pupil's mark into the drill's result
// (the log's column), and the ink marks the cells where the two disagree.
void TestWritingCheck::the_check_beside_the_pupils_mark()
{
    TestEnvironment env;
    env.copy_built_program_folder();
    frmtegaki *drill = open_drill(env);
    const struct {
        Corners written;
        bool pupil_right;
        CheckSaid said;
    } problems[] = {
        {san, true, CheckSaid::shape},  // ○ for another shape: they disagree
        {kawa, false, CheckSaid::right}, // × for a right one: they disagree
        {kawa, true, CheckSaid::right},
        {kawa_askew, true, CheckSaid::unsure},
    };
    for (const auto &p : problems) {
        draw(drill, p.written);
        drill->cmdtasikame->click();
        (p.pupil_right ? drill->cmdmaru : drill->cmdbatu)->click();
        drill->cmdtugi->click();
    }
    const DrillResult result = drill->drill().result(QStringLiteral("かく,川"));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(result.problems[i].check, problems[i].said);
    QCOMPARE(result.problems[4].check, CheckSaid::nothing);
    QCOMPARE(problem_log::lines_for(result, QDateTime::currentDateTime())[0].check, CheckSaid::shape);

    const QImage ink = ink_file::compose(drill->pichozon->layout_picture(), drill->bairitu * 200.0, result);
    auto marked = [&](int position) {
        const QRect cell((position % 5) * ink.width() / 5, (position / 5) * ink.height() / 2, ink.width() / 5,
                         ink.height() / 2);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (ink.pixelColor(x, y) == ink_file::disagreement_colour)
                    return true;
        return false;
    };
    QVERIFY(marked(0));
    QVERIFY(marked(1));
    QVERIFY(!marked(2));
    QVERIFY(!marked(3));
}

void TestWritingCheck::guides_are_never_ink_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("boxes");
    QTest::newRow("one kanji") << "川" << 1;
    QTest::newRow("a word") << "三川" << 2;
}

// A dotted cross per character on the screen; none in the picture the saved
// answers, the ink and the check are made from.
void TestWritingCheck::guides_are_never_ink()
{
    QFETCH(QString, answer);
    QFETCH(int, boxes);
    TestEnvironment env;
    env.copy_built_program_folder();
    frmtegaki *drill = open_drill(env, answer);
    const QList<QRectF> guides = drill->pickotae->guide_boxes();
    QCOMPARE(guides.size(), boxes);
    const QColor board = drill->pickotae->background();
    auto guide_pixels = [&](const QImage &image) {
        int found = 0;
        for (const QRectF &box : guides)
            for (int y = int(box.top()) + 4; y < int(box.bottom()) - 4; ++y)
                found += image.pixelColor(int(box.center().x()), y) != board;
        return found;
    };
    QVERIFY(guide_pixels(drill->pickotae->grab().toImage()) > 0);
    QCOMPARE(guide_pixels(drill->pickotae->picture()), 0);
    QCOMPARE(guide_pixels(drill->pickotae->layout_picture()), 0);
    drill->cmdtasikame->click();
    const QImage saved = drill->pichozon->picture();
    for (int y = 0; y < saved.height(); y += 3)
        for (int x = 0; x < saved.width(); x += 3)
            QCOMPARE(saved.pixelColor(x, y), board);
}

// Twenty kanji written by eye, drawn on the real canvas with mouse events:
// the check reads them as the canvas recorded them.
void TestWritingCheck::attempts_drawn_with_the_mouse()
{
    QString error;
    const QList<RecordedAttempt> attempts = read_attempts(
        qEnvironmentVariable("FUDEMARU_SOURCE") + QStringLiteral("/tests/check/fixtures/independent.txt"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(attempts.size() >= 20);
    TestEnvironment env;
    env.copy_built_program_folder();
    const StrokeTemplates *templates = StrokeTemplates::installed();
    QVERIFY(templates);
    const WritingCheck check(*templates, QFont(QStringLiteral("Klee One")));
    int right = 0;
    for (int i = 0; i < 20; ++i) {
        frmtegaki *drill = open_drill(env, attempts[i].answer);
        for (const QList<QPointF> &stroke : attempts[i].strokes) {
            QList<QPoint> path;
            for (const QPointF &p : stroke)
                path.append(p.toPoint());
            mouse_stroke(drill->pickotae, path);
        }
        QCOMPARE(drill->pickotae->strokes().size(), attempts[i].strokes.size());
        const WritingCheckResult result = check.check(attempts[i].answer, drill->pickotae->strokes());
        right += result.finding() > WritingCheckResult::Finding::unsure;
        drill->cmdtasikame->click();
        QCOMPARE(drill->lblcheck->text(), frmtegaki::check_line(result));
        close_all_windows();
    }
    qInfo("drawn with the mouse: %d of 20 judged the right shape", right);
    QVERIFY(right >= 15);
}

int main(int argc, char **argv)
{
    // 1016 wide: the drill's layout scale is exactly 1.
    use_offscreen_screen(1016, 800);
    QApplication app(argc, argv);
    TestWritingCheck test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_writing_check.moc"
