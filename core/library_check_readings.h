#pragma once
// Readings a third-grader is not taught: the special readings of whole words
// (熟字訓) and the readings of single kanji that school leaves to junior high.
// kanjidic and edict know them, so only this table keeps them out of the
// library.

#include <QString>

struct ReadingBeyondSchool {
    QString written; // a word, or one kanji
    QString kana;    // the word's reading, or the kanji's reading in hiragana
    QString okurigana; // of a kun reading: the kana after it (まう of す.まう)
    QString source;
};

// The entry for a word read so, or for one kanji read so with that okurigana
// (an entry without okurigana takes any); null when elementary school teaches
// the reading.
const ReadingBeyondSchool *reading_beyond_school(const QString &written, const QString &kana,
                                                 const QString &okurigana = {});
