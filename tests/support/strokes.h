#pragma once
// Strokes drawn as a hand draws them: a path of corners walked in small steps.

#include <QList>
#include <QPoint>

class QWidget;

// The points a hand passes through along a path: segments of about 3 pixels.
QList<QPoint> along(const QList<QPoint> &path);

// A drag along the path with the left button.
void mouse_stroke(QWidget *canvas, const QList<QPoint> &path);
