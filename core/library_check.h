#pragma once
// The checks every shipped problem set passes: each problem fits both drills,
// asks for kanji a third-grader learns, marks a real reading of them, and
// neither the reading drill nor the writing drill can mark a right answer wrong.

#include "core/dictionary.h"
#include "core/library_table.h"

#include <QStringList>

// Each message names the set and the problem:
//   <set>, problem <n> (<question>): <what>
// Faults a note may waive: "reading" (the marked kana is no dictionary reading
// of the answer), "repeat" (the question or, within a set, the answer comes
// twice), "tworeadings" (inside the words around it the answer has another
// reading the pupil could type) and "spelling" (edict writes the same word with
// other kanji a pupil knows: 子羊, 小羊). Warnings, which stand until a note
// waives them: "homophone" (another word of grade 1-3 kanji reads the same and
// could stand there), "ending" (the sentence ends on a particle: a fragment?)
// and "bare" (the sentence is the word and する only). Never waived: a reading
// elementary school does not teach (core/library_check_readings.h), kanji
// outside the mark that neither grades 1 and 2 nor an earlier set brought.
// A note holds one or more clauses separated by "；"; a clause "rule: why"
// waives that rule, any other clause is a comment.
struct LibraryReport {
    QStringList faults;
    QStringList warnings; // not waived
    QStringList waived;   // "<problem>: <what> — <the note's reason>"
};
LibraryReport check_library_sets(const QList<LibrarySet> &sets, const Dictionary &dictionary);

// How each kanji of grade 3 is practised.
struct KanjiCoverage {
    QChar kanji;
    int problems = 0;
    QStringList on;  // on readings practised, as kanjidic gives them (hiragana)
    QStringList kun; // kun readings practised, okurigana after a "."
    QStringList word; // readings of whole words that part into no readings of their kanji
    QStringList words; // the answers it stands in, each with its reading: 着(つく), 着(きる), 上着(うわぎ)
};
QList<KanjiCoverage> library_coverage(const QList<LibrarySet> &sets, const Dictionary &dictionary);

// The kanji of grade 3 that no answer uses, as one message; none when every
// one is used.
QStringList check_library_coverage(const QList<LibrarySet> &sets, const Dictionary &dictionary);
// The kanji of grade 3 practised too little or too much for a drill book, one
// fault each kind: fewer than three problems, more than six, one word only
// (a note "words: why" on one of its problems waives that), and fewer than 120
// kanji practised in an on and a kun reading. The label of a reading comes
// from the sentence: 死 in しんだ is the kun し.ぬ, in ひっし the on シ.
LibraryReport check_library_depth(const QList<LibrarySet> &sets, const Dictionary &dictionary);

// The teaching order the set names promise: the last word of a name lists the
// kanji of grade 3 the set brings ("3年01 はる 委員係式"; a review set names
// none). One message for every answer that asks for a kanji before the set
// that brings it, and for every named kanji the set does not use first. (The
// sentences around the marks are held to the same order by check_library_sets.)
QStringList check_library_order(const QList<LibrarySet> &sets, const Dictionary &dictionary);
