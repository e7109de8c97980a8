#include "windows/common/shared_palette_style.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace {

// The colours and the group a control is drawn in (enabled, inactive...).
size_t colours_hash(const QPalette &palette)
{
    size_t seed = qHash(int(palette.currentColorGroup()));
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const QBrush &brush = palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role));
            seed = qHashMulti(seed, brush.color().rgba(), int(brush.style()));
        }
    return seed;
}

// A checked button (the chosen mode, the tool in the hand) is pressed in and
// framed, in a dark shade of its own face, so the choice shows at a glance.
void draw_pressed_in(const QStyleOption *option, QPainter *painter)
{
    const QRect r = option->rect;
    const int width = std::max(2, r.height() / 12);
    const QColor face = option->palette.color(QPalette::Button);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(QRect(r.left(), r.top(), r.width(), width), face.darker(300));
    painter->fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), face.darker(300));
    painter->fillRect(QRect(r.left(), r.top(), width, r.height()), face.darker(300));
    painter->fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), face.darker(300));
    const QColor shadow(0, 0, 0, 90);
    painter->fillRect(QRect(r.left() + width, r.top() + width, r.width() - 2 * width, width), shadow);
    painter->fillRect(QRect(r.left() + width, r.top() + 2 * width, width, r.height() - 3 * width), shadow);
    painter->restore();
}

// The button the keyboard is on carries a ring a child sees from across the
// room: dark blue, thick for the button's size, lined white inside so that
// it shows on dark faces too.
void draw_focus_ring(const QRect &r, QPainter *painter)
{
    const int width = std::max(3, std::min(r.width(), r.height()) / 9);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QColor ring(0x00, 0x00, 0xA0);
    painter->fillRect(QRect(r.left(), r.top(), r.width(), width), ring);
    painter->fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), ring);
    painter->fillRect(QRect(r.left(), r.top(), width, r.height()), ring);
    painter->fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), ring);
    painter->setPen(Qt::white);
    painter->drawRect(r.adjusted(width, width, -width - 1, -width - 1));
    painter->restore();
}

} // namespace

SharedPaletteStyle::SharedPaletteStyle(QStyle *base) : QProxyStyle(base) {}

const QPalette &SharedPaletteStyle::shared(const QPalette &palette) const
{
    QList<QPalette> &alike = palettes_[colours_hash(palette)];
    for (const QPalette &known : alike)
        if (known == palette && known.currentColorGroup() == palette.currentColorGroup())
            return known;
    alike << palette;
    shared_keys_.insert(alike.last().cacheKey());
    return alike.last();
}

template <class Draw> void SharedPaletteStyle::with_shared_palette(const QStyleOption *option, Draw draw) const
{
    if (!option || shared_keys_.contains(option->palette.cacheKey())) {
        draw();
        return;
    }
    // The option is the caller's own, made for this one call: lend it the
    // shared palette and give its own back afterwards.
    auto *lent = const_cast<QStyleOption *>(option);
    const QPalette own = lent->palette;
    lent->palette = shared(own);
    draw();
    lent->palette = own;
}

void SharedPaletteStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                       const QWidget *widget) const
{
    with_shared_palette(option, [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); });
    if (element == PE_PanelButtonCommand && option && (option->state & State_On))
        draw_pressed_in(option, painter);
}

int SharedPaletteStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // A pressed or checked button's caption sinks with its face.
    if (metric == PM_ButtonShiftHorizontal || metric == PM_ButtonShiftVertical)
        return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void SharedPaletteStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    with_shared_palette(option, [&] { QProxyStyle::drawControl(element, option, painter, widget); });
    // Reached by the keyboard: Tab, or the arrows that walk the kana keys
    // (the one key of them that Tab reaches, which a click never focuses).
    const bool by_keyboard = option && ((option->state & State_KeyboardFocusChange)
                                        || (widget && widget->focusPolicy() == Qt::TabFocus));
    if (element == CE_PushButton && by_keyboard && (option->state & State_HasFocus))
        draw_focus_ring(option->rect, painter);
}

void SharedPaletteStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                            QPainter *painter, const QWidget *widget) const
{
    with_shared_palette(option, [&] { QProxyStyle::drawComplexControl(control, option, painter, widget); });
}
