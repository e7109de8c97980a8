#include "windows/writing/em_box.h"

#include <QFontMetricsF>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace {
// The share of the em above the baseline in the faces the layout was made for.
constexpr double em_ascent = 0.88;
} // namespace

double space_above_em_box(const QFont &font)
{
    const QFontMetricsF metrics(font);
    const double em = metrics.horizontalAdvance(QChar(0x3000)); // the ideographic space is one em
    return std::max(0.0, metrics.ascent() - em_ascent * em);
}

void align_label_to_em_box(QLabel *label)
{
    // A negative top margin moves the text up; what lies above the label is only blank leading.
    label->setAttribute(Qt::WA_ContentsMarginsRespectsSafeArea, false); // which would undo it
    label->setContentsMargins(0, -static_cast<int>(std::ceil(space_above_em_box(label->font()))), 0, 0);
}
