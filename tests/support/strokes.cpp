#include "tests/support/strokes.h"

#include <QLineF>
#include <QTest>
#include <QWidget>
#include <algorithm>

QList<QPoint> along(const QList<QPoint> &path)
{
    QList<QPoint> points{path.first()};
    for (qsizetype k = 1; k < path.size(); ++k) {
        const QPoint from = path[k - 1];
        const QPoint to = path[k];
        const int steps = std::max(1, static_cast<int>(QLineF(from, to).length() / 3));
        for (int step = 1; step <= steps; ++step)
            points << from + (to - from) * step / steps;
    }
    return points;
}

void mouse_stroke(QWidget *canvas, const QList<QPoint> &path)
{
    const QList<QPoint> points = along(path);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, points.first());
    for (qsizetype k = 1; k < points.size(); ++k)
        QTest::mouseMove(canvas, points[k]);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, points.last());
}
