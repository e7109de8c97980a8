#pragma once
// The kind line of the score screen, by how much of the drill was right.

#include <QString>

// `right` of `asked` problems: all of them, 70 % or more, 40 % or more, less
// (in a drill of ten: 100, 70–90, 40–60, below). Nothing asked: empty.
QString praise(int right, int asked);
