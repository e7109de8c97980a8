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
    QString sheet = QStringLiteral("background-color: %1; border: 1px solid #404040; border-radius: 4px;")
                        .arg(face.name());
    if (text.isValid())
        sheet += QStringLiteral(" color: %1;").arg(text.name());
    // Pressed and disabled faces stay readable.
    sheet = QStringLiteral("%1 { %2 } %1:pressed, %1:checked { background-color: %3; }"
                           " %1:checked { border: 3px solid #202020; } %1:disabled { color: #808080; }")
                .arg(QString::fromLatin1(button->metaObject()->className()), sheet,
                     face.darker(120).name());
    button->setStyleSheet(sheet);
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
