#pragma once
// Small kana above the kanji a third-grader has not learnt yet, on the labels
// and buttons a pupil reads, while ふりがな is on. The controls keep their
// texts as they are (a screen reader reads those); only the drawing adds the
// readings. Menus and the window's title get them in their tooltips.

class QFont;
class QTableView;
class QWidget;

// Every label and button of the window, now and whatever text it shows later,
// and its menus and title, except the drill texts. Call once the window's
// controls and menus are made.
void show_furigana(QWidget *window);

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
