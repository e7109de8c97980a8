#pragma once
// Timing a window from its making until a chosen widget of it has painted,
// and the median and quartiles of such timings.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Notes when the widget it watches has been painted.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Milliseconds from the start of make() until the widget it names as last
// to paint has been painted; the window is closed and deleted afterwards.
inline double time_to_first_paint(const std::function<QWidget *(QWidget **last)> &make)
{
    PaintWatch watch;
    QElapsedTimer clock;
    clock.start();
    QWidget *last = nullptr;
    QPointer<QWidget> window = make(&last);
    last->installEventFilter(&watch);
    while (!watch.painted && clock.elapsed() < 10000)
        QCoreApplication::processEvents();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    if (!watch.painted)
        std::fprintf(stderr, "no paint within 10 s\n");
    last->removeEventFilter(&watch);
    delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

inline double median(std::vector<double> values)
{
    std::ranges::sort(values);
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The lower quartile, the median and the upper quartile (nearest rank).
struct Quartiles {
    double low = 0, median = 0, high = 0;
};

inline Quartiles quartiles(std::vector<double> values)
{
    std::ranges::sort(values);
    const size_t last = values.size() - 1;
    return {values[last / 4], median(values), values[last * 3 / 4]};
}
