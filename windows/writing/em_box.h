#pragma once
// The drill's layout puts each line of Japanese text by its em box, the square
// that a full-width character fills. Many faces (the drill's own Klee One too)
// reserve a good deal of room above that box, which would push the text down
// out of its label or off the canvas.

class QFont;
class QLabel;

// How far the font's line box reaches above its em box, in pixels (0 or more).
double space_above_em_box(const QFont &font);

// Lets a label show its text from the em box's top. Call again after a font change.
void align_label_to_em_box(QLabel *label);
