#pragma once
// The checks every shipped problem set passes: each problem fits both drills,
// asks for kanji a third-grader learns, and marks a real reading of them.

#include "core/dictionary.h"
#include "core/library_table.h"

#include <QStringList>

// One message per fault, naming the set and the problem:
//   <set>, problem <n> (<question>): <what is wrong>
// Rules a note may waive: "reading" (the marked kana is no dictionary reading
// of the answer) and "repeat" (the question or, within a set, the answer
// comes twice).
QStringList check_library_sets(const QList<LibrarySet> &sets, const Dictionary &dictionary);

// The kanji of grade 3 that no answer uses, as one message; none when every
// one is used.
QStringList check_library_coverage(const QList<LibrarySet> &sets, const Dictionary &dictionary);
