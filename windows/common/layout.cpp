#include "windows/common/layout.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <QWidget>
#include <algorithm>
#include <cmath>

int scaled(double design_value, float bairitu)
{
    return static_cast<int>(std::nearbyint(static_cast<float>(design_value) * bairitu));
}

void set_cont(QWidget *control, int width, int height, int left, int top)
{
    control->setGeometry(left, top, width, height);
}

void set_cont_scaled(QWidget *control, float bairitu, double width, double height, double left, double top)
{
    set_cont(control, scaled(width, bairitu), scaled(height, bairitu), scaled(left, bairitu), scaled(top, bairitu));
}

namespace {
QScreen *screen_of(QWidget *window)
{
    QScreen *screen = window->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}
} // namespace

QSize fill_screen(QWidget *window)
{
    const QRect area = screen_of(window)->availableGeometry();
    // The frame is the window manager's; the layout works on what is inside it.
    QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && !QGuiApplication::platformName().startsWith(QLatin1String("offscreen"))) {
        // Not mapped yet, so the manager has not told us its frame: leave room for a
        // caption and borders, so that the bottom row never falls off the screen.
        const int border = window->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
        const int caption = std::max(32, window->style()->pixelMetric(QStyle::PM_TitleBarHeight));
        frame = QMargins(border, caption, border, border);
    }
    const QSize inner(area.width() - frame.left() - frame.right(),
                      area.height() - frame.top() - frame.bottom());
    window->setGeometry(area.left() + frame.left(), area.top() + frame.top(), inner.width(),
                        inner.height());
    return inner;
}

float screen_enlargement(QWidget *window)
{
    const QSize area = screen_of(window)->availableGeometry().size();
    const double design_width = 800;
    const double design_height = 600;
    return static_cast<float>(std::max(1.0, std::min(area.width() / design_width, area.height() / design_height)));
}

void enlarge_menus(QMenuBar *bar)
{
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * screen_enlargement(bar->window()));
    bar->setFont(font);
    // Drop-down menus are windows of their own: they take no font from the bar.
    for (QMenu *menu : bar->findChildren<QMenu *>())
        menu->setFont(font);
}

void centre_on_screen(QWidget *window)
{
    const QRect area = screen_of(window)->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}
