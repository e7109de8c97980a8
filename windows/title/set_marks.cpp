/*
 * Draws the marks on a list entry and keeps what they need in the entry's own data. mark writes
 * the best points, the next flag and a spoken description into item roles; the Delegate reads the
 * first two back through the model index when it measures and paints. sizeHint makes room for the
 * badge column and the tag, and paint relies on that same extra room to find where the tag ends.
 * While shown_ is false, both fall through to the base class and the roles do not change the
 * drawing.
 */
#include "windows/title/set_marks.h"

#include <QApplication>
#include <QFontMetrics>
#include <QListWidgetItem>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <optional>

namespace set_marks {

void mark(QListWidgetItem *item, std::optional<int> best, bool next)
{
    // An invalid QVariant stands for not done, which keeps a best of 0 apart from no result: paint
    // tests isValid, not the number.
    item->setData(best_role, best ? QVariant(*best) : QVariant());
    item->setData(next_role, next ? QVariant(true) : QVariant());
    // What a screen reader says after the name.
    QStringList said;
    if (next)
        said << next_text;
    if (best)
        said << QStringLiteral("いちばん よい てん %1").arg(*best);
    item->setData(Qt::AccessibleDescriptionRole, said.isEmpty() ? QVariant() : QVariant(said.join(u'、')));
}

void clear(QListWidgetItem *item) { mark(item, std::nullopt, false); }

namespace {

// The tag's line is this much of a line of the list.
constexpr double tag_share = 0.9;

int line_height(const QStyleOptionViewItem &option) { return QFontMetrics(option.font).height(); }

// Ten corners, 36 degrees apart, take the outer and the inner radius in turn. Starting at -90
// degrees puts the first point at the top, since y grows downwards.
QPainterPath star(const QRectF &box)
{
    QPainterPath path;
    const QPointF centre = box.center();
    const double outer = box.width() / 2, inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? inner : outer;
        const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        i ? path.lineTo(point) : path.moveTo(point);
    }
    path.closeSubpath();
    return path;
}

void paint_badge(QPainter *painter, const QRectF &box, int best)
{
    const bool all_right = best >= 100;
    painter->setPen(QPen(all_right ? QColor(0xC0, 0x80, 0x00) : QColor(0x20, 0x90, 0x30), box.width() / 16));
    painter->setBrush(all_right ? QColor(0xFF, 0xD0, 0x20) : QColor(0xE0, 0xFF, 0xE0));
    if (all_right)
        painter->drawPath(star(box));
    else
        painter->drawEllipse(box.adjusted(box.width() / 12, box.width() / 12, -box.width() / 12, -box.width() / 12));
    QFont font = painter->font();
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(box.height() * (all_right ? 0.26 : 0.36))));
    painter->setFont(font);
    painter->setPen(QColor(0x00, 0x40, 0x00));
    // Moving only the top edge of the star's box down by 8% lowers the centred number by 4%.
    painter->drawText(all_right ? box.adjusted(0, box.height() * 0.08, 0, 0) : box, Qt::AlignCenter,
                      QString::number(best));
}

void paint_tag(QPainter *painter, const QRectF &band, const QFont &list_font)
{
    QFont font = list_font;
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(band.height() * 0.78)));
    const double width = QFontMetricsF(font).horizontalAdvance(next_text) + band.height();
    const QRectF tag(band.left(), band.top() + band.height() * 0.08, width, band.height() * 0.92);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xFF, 0x70, 0x20));
    painter->drawRoundedRect(tag, tag.height() / 2, tag.height() / 2);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(tag, Qt::AlignCenter, next_text);
}

} // namespace

QSize Delegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (!shown_)
        return size;
    const int line = line_height(option);
    size.rwidth() += line;
    if (index.data(next_role).toBool())
        size.rheight() += static_cast<int>(line * tag_share);
    return size;
}

void Delegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!shown_) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The entry's panel (its selection) under the tag, the badge and the name.
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    const QWidget *view = option.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, view);

    const int line = line_height(option);
    QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (index.data(next_role).toBool()) {
        // The row's height less the plain height is the tag's band, so this has to keep in step
        // with what sizeHint adds.
        const int band = row.height() - QStyledItemDelegate::sizeHint(option, index).height();
        paint_tag(painter, QRectF(row.left() + line, row.top(), row.width() - line, band), option.font);
        row.setTop(row.top() + band);
    }
    const QVariant best = index.data(best_role);
    if (best.isValid()) {
        const double side = line * 0.92;
        paint_badge(painter, QRectF(row.left() + (line - side) / 2, row.center().y() - side / 2 + 1, side, side),
                    best.toInt());
    }
    // Takes back the pen, brush, font and antialiasing before the style draws the name.
    painter->restore();

    QStyleOptionViewItem text = option;
    text.rect = row.adjusted(line, 0, 0, 0);
    // The panel under the whole entry is painted already.
    text.state &= ~QStyle::State_HasFocus;
    initStyleOption(&text, index);
    text.backgroundBrush = Qt::NoBrush;
    text.showDecorationSelected = false;
    style->drawControl(QStyle::CE_ItemViewItem, &text, painter, view);
}

} // namespace set_marks
