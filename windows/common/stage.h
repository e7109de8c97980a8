#pragma once
// The area a full-screen window lays its design out in. The design is scaled
// by one factor; where the screen is wider (or taller) than the design's
// proportions, the factor comes from the other side so that nothing falls off
// the screen, and the stage is centred.

#include <QRect>
#include <QSize>

struct Stage {
    float bairitu = 1.0f;
    QRect rect; // inside the window's client area
};

Stage fit_stage(QSize inner, double design_width, double design_height);

class QColor;
class QMainWindow;
class QWidget;

// The client area of a full-screen window in its colours, with the stage the
// controls stand on inside it; fit_stage later places the stage.
QWidget *make_stage(QMainWindow *window, const QColor &background, const QColor &text);
