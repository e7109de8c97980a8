// The teachers' windows on the screen they open on: on 800x600 at their
// design size, on larger screens enlarged with their text, and always whole;
// the writing canvas sharp on a desktop scaled by 2.
//   test_screens [WIDTHxHEIGHT[@SCALE]] [QtTest arguments]

#include "app/register_windows.h"
#include "core/shared_state.h"
#include "tests/support/offscreen_screen.h"
#include "tests/support/test_environment.h"
#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmkurasu.h"
#include "windows/results/frmsiyousya.h"
#include "windows/title/frmfile.h"
#include "windows/writing/drawing_canvas.h"
#include "windows/writing/frmtegaki.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <functional>

namespace {

using Opener = std::function<QWidget *()>;

// The enlargement the screen asks for: the design is for 800x600.
double expected_enlargement()
{
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
    return std::max(1.0, std::min(area.width() / 800.0, area.height() / 600.0));
}

// Widgets that show text of their own.
bool shows_text(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().isEmpty();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return !button->text().isEmpty();
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QHeaderView *>(widget);
}

} // namespace

class TestScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_all_windows(); }
    void cleanup() { close_all_windows(); }
    void teachers_windows_fit_the_screen_data();
    void teachers_windows_fit_the_screen();
    void the_canvas_draws_at_the_screens_pixels();
    void menus_grow_with_the_screen_data();
    void menus_grow_with_the_screen();
};

void TestScreens::teachers_windows_fit_the_screen_data()
{
    QTest::addColumn<Opener>("open");
    // The width on an 800x600 screen and the smallest text there, in points.
    QTest::addColumn<int>("design_width");
    QTest::addColumn<double>("smallest_points");
    // The editor's long caption is set a little smaller to fit; the list of
    // its problems stands beside the design's 479.
    QTest::newRow("editor") << Opener([] { return navigator::show_editor(); }) << 745 << 11.3;
    QTest::newRow("folder") << Opener([] { return new frmfile; }) << 270 << 9.0;
    QTest::newRow("learner") << Opener([] {
        auto *learners = new frmsiyousya;
        learners->Option3->click();
        return learners;
    }) << 456 << 9.0;
    QTest::newRow("results") << Opener([] { return new frmkekka; }) << 640 << 9.0;
    // The table header keeps its own 9 points beside the 11 of the rest.
    QTest::newRow("class") << Opener([] { return new frmkurasu; }) << 760 << 9.0;
}

void TestScreens::teachers_windows_fit_the_screen()
{
    QFETCH(Opener, open);
    QFETCH(int, design_width);
    QFETCH(double, smallest_points);
    TestEnvironment env;
    env.copy_built_program_folder();
    QWidget *window = open();
    QVERIFY(window);
    window->show();
    QApplication::processEvents();
    const double factor = expected_enlargement();

    QVERIFY2(QGuiApplication::primaryScreen()->availableGeometry().contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 at %3, %4").arg(window->width()).arg(window->height())
                            .arg(window->x()).arg(window->y())));
    QVERIFY2(std::abs(window->width() - design_width * factor) <= 2,
             qPrintable(QStringLiteral("%1 wide, not %2").arg(window->width()).arg(design_width * factor)));

    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window) || widget->isWindow())
            continue;
        // Whole: inside what holds it.
        QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()), qPrintable(widget->objectName()));
        // Text grows with the window.
        if (shows_text(widget))
            QVERIFY2(widget->font().pointSizeF() >= smallest_points * factor - 0.01,
                     qPrintable(QStringLiteral("%1 at %2 pt").arg(widget->objectName()).arg(widget->font().pointSizeF())));
    }
}

void TestScreens::the_canvas_draws_at_the_screens_pixels()
{
    TestEnvironment env;
    env.copy_built_program_folder();
    mkanji2::state().kaki_mode = true;
    auto *drill = static_cast<frmtegaki *>(navigator::show_writing_drill());
    QVERIFY(drill);
    drill->show();
    DrawingCanvas *canvas = drill->pickotae;
    const qreal ratio = canvas->devicePixelRatioF();
    canvas->press(Qt::LeftButton, QPointF(10, 10));
    canvas->move(Qt::LeftButton, QPointF(canvas->width() - 10.0, canvas->height() - 10.0));
    // One picture pixel per screen pixel, so the ink is not blown up.
    QCOMPARE(canvas->picture().size(), (QSizeF(canvas->size()) * ratio).toSize());
    // The check and the saved ink take the picture at layout size, as on any desktop.
    const QImage layout = canvas->layout_picture();
    QCOMPARE(layout.size(), canvas->size());
    QCOMPARE(layout.devicePixelRatio(), 1.0);
    QVERIFY(layout.pixelColor(canvas->width() / 2, canvas->height() / 2) != canvas->background());
}

void TestScreens::menus_grow_with_the_screen_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("title") << WindowKind::title;
    QTest::newRow("reading drill") << WindowKind::reading_drill;
    QTest::newRow("writing drill") << WindowKind::writing_drill;
    QTest::newRow("editor") << WindowKind::editor;
    QTest::newRow("results") << WindowKind::results;
    QTest::newRow("learners") << WindowKind::learners;
}

void TestScreens::menus_grow_with_the_screen()
{
    QFETCH(WindowKind, kind);
    TestEnvironment env;
    env.copy_built_program_folder();
    // A drill on empty problems says so; the menus are what is looked at here.
    env.platform.boxes_unscripted = true;
    QWidget *window = navigator::show(kind);
    QVERIFY(window);
    const auto *bar = window->findChild<QMenuBar *>();
    QVERIFY(bar);
    const double points = QApplication::font().pointSizeF() * expected_enlargement();
    QVERIFY(std::abs(bar->font().pointSizeF() - points) < 0.01);
    // The drop-down menus too, which take no font from the bar.
    const QList<QMenu *> menus = bar->findChildren<QMenu *>();
    QVERIFY(!menus.isEmpty());
    for (const QMenu *menu : menus)
        QVERIFY2(std::abs(menu->font().pointSizeF() - points) < 0.01, qPrintable(menu->objectName()));
}

int main(int argc, char **argv)
{
    // A screen of the asked size for the offscreen platform, before Qt starts.
    std::vector<char *> arguments(argv, argv + argc);
    use_offscreen_screen_from_arguments(arguments);
    int count = static_cast<int>(arguments.size());
    QApplication app(count, arguments.data());
    init_test_application();
    TestScreens test;
    return QTest::qExec(&test, count, arguments.data());
}

#include "test_screens.moc"
