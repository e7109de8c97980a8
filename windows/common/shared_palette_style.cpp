#include "windows/common/shared_palette_style.h"

#include <QStyleOption>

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
}

void SharedPaletteStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    with_shared_palette(option, [&] { QProxyStyle::drawControl(element, option, painter, widget); });
}

void SharedPaletteStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                            QPainter *painter, const QWidget *widget) const
{
    with_shared_palette(option, [&] { QProxyStyle::drawComplexControl(control, option, painter, widget); });
}
