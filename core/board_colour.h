#pragma once
// Whether a pen colour can be told apart from the chalkboard it writes on.

#include <QColor>

namespace board_colour {

// How far apart two colours look: the distance of their CIE L*a*b* values
// (sRGB, D65), about 2.3 for the smallest difference a person notices.
double distance(const QColor &a, const QColor &b);

// A pen this close to the board vanishes on it (green on the green board):
// under 40 apart, which keeps the bright greens and refuses the board's kin.
bool too_close(const QColor &pen, const QColor &board);

} // namespace board_colour
