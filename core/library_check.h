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
// twice) and "tworeadings" (inside the words around it the answer has another
// reading the pupil could type). Warnings, which stand until a note waives
// them: "homophone" (another word of grade 1-3 kanji reads the same and could
// stand there) and "ending" (the sentence ends on a particle: a fragment?).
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
};
QList<KanjiCoverage> library_coverage(const QList<LibrarySet> &sets, const Dictionary &dictionary);

// The kanji of grade 3 that no answer uses, as one message; none when every
// one is used.
QStringList check_library_coverage(const QList<LibrarySet> &sets, const Dictionary &dictionary);
// The kanji of grade 3 practised too little for a drill book, one message each
// kind: one problem only, or an on and a kun reading in fewer than three problems.
QStringList check_library_depth(const QList<LibrarySet> &sets, const Dictionary &dictionary);

// The teaching order the set names promise: the last word of a name lists the
// kanji of grade 3 the set brings ("３年01 はる 委員係式"; a review set names
// none). One message for every answer that asks for a kanji before the set
// that brings it, and for every named kanji the set does not use first.
QStringList check_library_order(const QList<LibrarySet> &sets, const Dictionary &dictionary);
