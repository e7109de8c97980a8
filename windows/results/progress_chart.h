#pragma once
// A learner's points over time: reading and writing as two lines over the
// record numbers, 0 to 100 points up the side. One drawing serves the
// results window and the printed report.

#include "core/class_summary.h"

#include <QList>
#include <QWidget>

class QPainter;

// Draws into area with the painter's font for the labels.
void draw_progress(QPainter &painter, const QRectF &area, const QList<class_summary::ProgressPoint> &points);

class ProgressChart : public QWidget {
    Q_OBJECT

public:
    explicit ProgressChart(QWidget *parent = nullptr);
    void set_points(const QList<class_summary::ProgressPoint> &points);
    const QList<class_summary::ProgressPoint> &points() const { return points_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<class_summary::ProgressPoint> points_;
};
