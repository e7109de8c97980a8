#pragma once
// Readings for a pupil who has learnt the kanji of grades 1 and 2 only: which
// kanji of a text need one, and the reading of each run of them, so that a
// label can stand small kana above it.

#include <QList>
#include <QString>

namespace furigana {

// A kanji of the first two school years (kanjidic's grades 1 and 2): read
// without help by a third-grader.
bool learnt(QChar kanji);

// A kanji that a third-grader may not read yet: any CJK ideograph not learnt.
bool needs_reading(QChar character);

// One piece of a text: characters and, over a run of kanji that holds one
// not yet learnt, their reading (empty otherwise).
struct Piece {
    QString text;
    QString reading;
};

// The text cut into pieces; joined again, their texts are the text. A run of
// kanji whose reading is not known stands without one. Kanji spread out with
// spaces to set a width ("得　点") are one word when it is known.
QList<Piece> pieces(const QString &text);

// Whether some kanji of the text would stand without the reading it needs.
bool reading_missing(const QString &text);

// The text with each reading after its kanji in brackets, for a tooltip:
// "学習（がくしゅう）する人".
QString with_readings(const QString &text);

} // namespace furigana
