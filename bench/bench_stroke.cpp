// One stroke of 1000 short segments on the writing drill's canvas (a drill
// 1016 pixels wide), against the same lines drawn by QPainter into a QImage
// alone. The ways of drawing take turns within each run, so that a busy
// machine slows them alike; medians of the times and of the per-run ratios.

#include "app/register_windows.h"
#include "core/shared_state.h"
#include "tests/support/offscreen_screen.h"
#include "tests/support/test_environment.h"
#include "windows/common/navigator.h"
#include "windows/writing/drawing_canvas.h"
#include "windows/writing/frmtegaki.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointingDevice>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int segments = 1000;
constexpr int runs = 41;
const QColor green(0x00, 0x80, 0x00);

// A looping path across the canvas in steps of about 3 pixels.
QList<QPointF> stroke_points(QSize area)
{
    const QPointF centre(area.width() / 2.0, area.height() / 2.0);
    const auto at = [&](double t) {
        return centre + QPointF(0.42 * area.width() * std::sin(3 * t), 0.42 * area.height() * std::sin(2 * t));
    };
    QList<QPointF> points{at(0)};
    double t = 0;
    while (points.size() <= segments) {
        QPointF next = at(t);
        while (QLineF(points.last(), next).length() < 3) {
            t += 0.0005;
            next = at(t);
        }
        points << next;
    }
    return points;
}

QPen pen_of(int width) { return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// As the window system's events do, each names its device and the screen position.
void send_mouse(QWidget *target, const QPointF &origin, QEvent::Type type, const QPointF &at,
                Qt::MouseButton button, Qt::MouseButtons buttons)
{
    static const QPointingDevice *const mouse = QPointingDevice::primaryPointingDevice();
    QMouseEvent event(type, at, origin + at, button, buttons, Qt::NoModifier, mouse);
    QApplication::sendEvent(target, &event);
}

// The least a widget can do to draw a stroke from mouse events and show it:
// Qt's scribble example, bare.
class BareScribble : public QWidget {
public:
    explicit BareScribble(QSize size) : image(size, QImage::Format_RGB32)
    {
        setAttribute(Qt::WA_StaticContents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
        image.fill(green);
    }
    QImage image;
    int width = 10;

protected:
    void mousePressEvent(QMouseEvent *event) override { last = event->position(); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen_of(width));
        painter.drawLine(last, event->position());
        const int reach = width / 2 + 2;
        update(QRectF(last, event->position()).normalized().toAlignedRect().adjusted(-reach, -reach, reach, reach));
        last = event->position();
    }
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), image, event->rect());
    }

private:
    QPointF last;
};

// One stroke along the points, as mouse events; shown after every move or at the end.
void mouse_stroke(QWidget *target, const QList<QPointF> &points, bool show_each)
{
    const QPointF origin = target->mapToGlobal(QPointF(0, 0));
    send_mouse(target, origin, QEvent::MouseButtonPress, points.first(), Qt::LeftButton, Qt::LeftButton);
    for (qsizetype k = 1; k < points.size(); ++k) {
        send_mouse(target, origin, QEvent::MouseMove, points[k], Qt::NoButton, Qt::LeftButton);
        if (show_each)
            QApplication::processEvents();
    }
    send_mouse(target, origin, QEvent::MouseButtonRelease, points.last(), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

struct Way {
    const char *name;
    std::function<void()> prepare;
    std::function<void()> draw;
    std::vector<double> times{};
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    use_offscreen_screen(1016, 800);
    QApplication app(argc, argv);
    init_test_application();
    register_all_windows();
    TestEnvironment env;
    auto &s = mkanji2::state();
    for (size_t k = 0; k < 10; ++k) {
        s.mondai_bun[k] = QStringLiteral("えきまであるく");
        s.kotae[k] = QStringLiteral("駅");
    }
    auto *drill = qobject_cast<frmtegaki *>(navigator::show_writing_drill());
    if (!drill)
        return 1;
    QApplication::processEvents();
    DrawingCanvas *canvas = drill->pickotae;
    const QList<QPointF> points = stroke_points(canvas->size());
    BareScribble bare(canvas->size());
    bare.show();
    QImage image(canvas->size(), QImage::Format_RGB32);
    QWidget empty;
    empty.resize(canvas->size());
    empty.show();

    std::printf("drill %dx%d, bairitu %.3f, canvas %dx%d, one stroke of %d segments, %d runs\n", drill->width(),
                drill->height(), drill->bairitu, canvas->width(), canvas->height(), segments, runs);
    for (int width : {10, 20}) {
        const auto fresh_canvas = [&] {
            canvas->clear_all();
            canvas->set_pen_width(width);
            QApplication::processEvents();
        };
        const auto fresh_bare = [&] {
            bare.width = width;
            bare.image.fill(green);
            bare.update();
            QApplication::processEvents();
        };
        std::vector<Way> ways{
            {"QPainter into a QImage alone (the floor)", [&] { image.fill(green); },
             [&] {
                 QPainter painter(&image);
                 painter.setRenderHint(QPainter::Antialiasing);
                 painter.setPen(pen_of(width));
                 for (qsizetype k = 1; k < points.size(); ++k)
                     painter.drawLine(points[k - 1], points[k]);
             }},
            {"canvas, drawing entry point, shown at the end", fresh_canvas,
             [&] {
                 canvas->press(Qt::LeftButton, points.first());
                 for (qsizetype k = 1; k < points.size(); ++k)
                     canvas->move(Qt::LeftButton, points[k]);
                 QApplication::processEvents();
             }},
            {"canvas, mouse events, shown at the end", fresh_canvas, [&] { mouse_stroke(canvas, points, false); }},
            {"bare scribble widget, the same", fresh_bare, [&] { mouse_stroke(&bare, points, false); }},
            {"the mouse events alone, to a widget that draws nothing", [] {},
             [&] { mouse_stroke(&empty, points, false); }},
            {"canvas, mouse events, every segment shown", fresh_canvas, [&] { mouse_stroke(canvas, points, true); }},
            {"bare scribble widget, the same", fresh_bare, [&] { mouse_stroke(&bare, points, true); }},
        };
        for (int run = 0; run < runs; ++run) {
            for (Way &way : ways) {
                way.prepare();
                QElapsedTimer timer;
                timer.start();
                way.draw();
                way.times.push_back(timer.nsecsElapsed() / 1e6);
            }
        }
        std::printf("width %d:\n", width);
        for (const Way &way : ways) {
            std::vector<double> ratios;
            for (int run = 0; run < runs; ++run)
                ratios.push_back(way.times[static_cast<size_t>(run)] / ways[0].times[static_cast<size_t>(run)]);
            std::printf("  %-48s median %7.3f ms   %.2fx the floor\n", way.name, median(way.times), median(ratios));
        }
        for (size_t canvas_way : {2, 5}) {
            std::vector<double> against_bare;
            for (size_t run = 0; run < runs; ++run)
                against_bare.push_back(ways[canvas_way].times[run] / ways[canvas_way + 1].times[run]);
            std::printf("  %s: canvas %.2fx the bare scribble widget\n", ways[canvas_way].name, median(against_bare));
        }
    }
    return 0;
}
