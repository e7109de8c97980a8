#include "windows/common/layout.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QWidget>
#include <cmath>

int scaled(double design_value, float bairitu)
{
    return static_cast<int>(std::nearbyint(static_cast<float>(design_value) * bairitu));
}

void set_cont(QWidget *control, int width, int height, int left, int top)
{
    control->setGeometry(left, top, width, height);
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
    const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    const QSize inner(area.width() - frame.left() - frame.right(),
                      area.height() - frame.top() - frame.bottom());
    window->setGeometry(area.left() + frame.left(), area.top() + frame.top(), inner.width(),
                        inner.height());
    return inner;
}

void centre_on_screen(QWidget *window)
{
    const QRect area = screen_of(window)->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}
