#pragma once
// Small kana above the kanji a third-grader has not learnt yet, on the labels
// and buttons a pupil reads, while ふりがな is on. The controls keep their
// texts as they are (a screen reader reads those); only the drawing adds the
// readings. Menus and the window's title get them in their tooltips.

#include "core/furigana.h"

#include <QList>

class QFont;
class QTableView;
class QWidget;

// Every label and button of the window, now and whatever text it shows later,
// and its menus and title, except the drill texts. Call once the window's
// controls and menus are made.
void show_furigana(QWidget *window);

// One line of text as drawn with its readings in a font, from x = 0: where
// each piece's text and reading begin, and the width it all takes. A reading wider than its kanji reaches
// over the kana beside it rather than push them away.
struct PlacedPiece {
    furigana::Piece piece;
    double text_left = 0;
    double reading_left = 0;
};
struct PlacedLine {
    QList<PlacedPiece> pieces;
    double width = 0;
};
PlacedLine place_readings(const QString &line, const QFont &font);

// The table's column headers draw their readings too (and are sized for
// them). Call before the header is set up.
void use_reading_header(QTableView *table);

// The height readings add over a line of this font: none while ふりがな is off.
int reading_room(const QFont &font);

// Whether the control draws readings over its text.
bool shows_readings(const QWidget *control);

// What the drill asks and answers (the sentence, its kanji, the model answer):
// the pupil is to read or write those kanji, so they never get readings.
void keep_as_drill_text(QWidget *control);
bool is_drill_text(const QWidget *control);
