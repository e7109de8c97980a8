#pragma once
// The 16-colour palette the drills index, and face colours for buttons.

#include <QColor>
#include <QString>

class QWidget;

// Index 0..15 of the standard CGA palette (8 grey, 10 light green, 15 white...).
QColor palette_colour(int index);

// A button face (and optionally its text) in the given colours, through a
// palette so that every button style honours it.
void set_face_colour(QWidget *button, const QColor &face, const QColor &text = QColor());

// The text colour of a label that shows its parent's background.
void set_text_colour(QWidget *label, const QColor &text);

// Background (and optionally text) of a label, a panel or a window's client
// area. Only the window colours change, so list and text boxes inside keep
// their own white.
void set_colours(QWidget *control, const QColor &background, const QColor &text = QColor());
