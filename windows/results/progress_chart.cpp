#include "windows/results/progress_chart.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

const QColor reading_colour(0x00, 0x00, 0xFF);
const QColor writing_colour(0xFF, 0x00, 0x00);
const QColor grid_colour(0xC0, 0xC0, 0xC0);

} // namespace

void draw_progress(QPainter &painter, const QRectF &area, const QList<class_summary::ProgressPoint> &points)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(painter.font());
    const qreal line = metrics.height();
    const qreal label_width = metrics.horizontalAdvance(QStringLiteral("100")) + line * 0.3;
    // The legend on the top line, the plot below it.
    const QRectF plot(area.left() + label_width, area.top() + line * 1.5, area.width() - label_width - line * 0.8,
                      area.height() - line * 2.7);
    painter.fillRect(area, Qt::white);

    qreal legend_x = plot.left();
    for (const auto &[colour, text] : {std::pair{reading_colour, QStringLiteral("よみ")},
                                       std::pair{writing_colour, QStringLiteral("かき")}}) {
        const qreal y = area.top() + line * 0.7;
        painter.setPen(QPen(colour, line * 0.18));
        painter.drawLine(QPointF(legend_x, y), QPointF(legend_x + line * 1.2, y));
        painter.setPen(Qt::black);
        painter.drawText(QPointF(legend_x + line * 1.4, area.top() + metrics.ascent() + line * 0.2), text);
        legend_x += line * 1.6 + metrics.horizontalAdvance(text) + line;
    }

    painter.setPen(QPen(grid_colour, 0));
    for (const int value : {0, 50, 100}) {
        const qreal y = plot.bottom() - plot.height() * value / 100.0;
        painter.setPen(QPen(grid_colour, 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left(), y - line / 2, label_width - line * 0.2, line),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }
    if (points.isEmpty()) {
        painter.drawText(plot, Qt::AlignCenter, QStringLiteral("まだ きろくが ありません"));
        painter.restore();
        return;
    }

    const int last = points.last().drill;
    const int first = points.first().drill;
    const auto place = [&](const class_summary::ProgressPoint &p) {
        const qreal x = last == first ? plot.center().x()
                                      : plot.left() + plot.width() * (p.drill - first) / qreal(last - first);
        return QPointF(x, plot.bottom() - plot.height() * std::clamp(p.points, 0, 100) / 100.0);
    };
    for (const bool writing : {false, true}) {
        QPainterPath path;
        QList<QPointF> dots;
        for (const class_summary::ProgressPoint &p : points) {
            if (p.writing != writing)
                continue;
            const QPointF at = place(p);
            if (dots.isEmpty())
                path.moveTo(at);
            else
                path.lineTo(at);
            dots << at;
        }
        const QColor colour = writing ? writing_colour : reading_colour;
        painter.setPen(QPen(colour, std::max<qreal>(1.0, line * 0.12)));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        // Round dots as the ends of a wide pen: far cheaper than a hundred ellipses.
        painter.setPen(QPen(colour, std::max<qreal>(3.0, line * 0.3), Qt::SolidLine, Qt::RoundCap));
        painter.drawPoints(dots.constData(), static_cast<int>(dots.size()));
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawText(QRectF(plot.left(), plot.bottom(), plot.width(), line), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("%1回目").arg(first));
    painter.drawText(QRectF(plot.left(), plot.bottom(), plot.width(), line), Qt::AlignRight | Qt::AlignTop,
                     QStringLiteral("%1回目").arg(last));
    painter.restore();
}

ProgressChart::ProgressChart(QWidget *parent) : QWidget(parent) {}

void ProgressChart::set_points(const QList<class_summary::ProgressPoint> &points)
{
    points_ = points;
    update();
}

void ProgressChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    draw_progress(painter, rect(), points_);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
