#pragma once
// The program's style on every system: Fusion, drawing each control with one
// shared palette per set of colours, checked buttons pressed in and framed,
// and a thick ring round the button the keyboard is on.
//
// Fusion keeps the button faces it draws in the pixmap cache, keyed by the
// palette's identity. Every coloured button has a palette of its own, and every
// window is built afresh each time it is shown, so each drill would add faces
// that are never drawn again; Qt 6.4 keeps their keys for as long as the
// program runs. With the shared palettes, a window drawn again finds the faces
// its first showing left in the cache.

#include <QHash>
#include <QList>
#include <QPalette>
#include <QProxyStyle>
#include <QSet>

class SharedPaletteStyle : public QProxyStyle {
public:
    // Takes the style it wraps.
    explicit SharedPaletteStyle(QStyle *base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

private:
    // The option's palette is swapped for the shared one while the base style draws.
    template <class Draw> void with_shared_palette(const QStyleOption *option, Draw draw) const;
    const QPalette &shared(const QPalette &palette) const;

    mutable QHash<size_t, QList<QPalette>> palettes_;
    mutable QSet<qint64> shared_keys_;
};
