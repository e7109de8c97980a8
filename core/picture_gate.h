#pragma once
// The check's second look, at the picture: ink on a small square grid, fitted
// to its own box, and the chamfer distance between two such pictures.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRect>
#include <vector>

class QImage;

class InkGrid {
public:
    static constexpr int side = 48;

    // The strokes as the pen drew them, thinned to the grid's line.
    static InkGrid of_strokes(const QList<QList<QPointF>> &strokes);
    // What on the picture differs from the background, inside the area.
    static InkGrid of_picture(const QImage &picture, const QColor &background, const QRect &area);
    // The character as the font draws it.
    static InkGrid of_glyph(char32_t character, const QFont &font);

    bool empty() const { return count_ == 0; }

    // The mean distance from one's ink to the other's nearest ink running the
    // same way, the larger of the two ways, in units of the grid's side.
    static double chamfer(const InkGrid &a, const InkGrid &b);

private:
    static InkGrid of_image(const QImage &image);
    // Per point the directions its ink runs in (bits: lying, falling right,
    // standing, falling left); 0 is no ink.
    std::vector<unsigned char> ink_ = std::vector<unsigned char>(side * side, 0);
    int count_ = 0;
};

// The ink's columns on a picture: where ink lies apart from the background.
QRect ink_box(const QImage &picture, const QColor &background);
