#include "windows/common/palette.h"

#include <QPalette>
#include <QWidget>
#include <array>

QColor palette_colour(int index)
{
    static const std::array<QRgb, 16> cga{
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    return QColor(cga[static_cast<size_t>(index & 15)]);
}

void set_face_colour(QWidget *button, const QColor &face, const QColor &text)
{
    // The palette, not a style sheet: the style draws the face in the colour
    // (pressed and checked a shade darker, disabled greyed), and windows with
    // many coloured buttons load fast.
    QPalette palette = button->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Button, face);
        if (text.isValid())
            palette.setColor(group, QPalette::ButtonText, text);
    }
    palette.setColor(QPalette::Disabled, QPalette::Button, face.lighter(115));
    button->setPalette(palette);
}

void set_text_colour(QWidget *label, const QColor &text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

void set_colours(QWidget *control, const QColor &background, const QColor &text)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, background);
    if (text.isValid())
        palette.setColor(QPalette::WindowText, text);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}
