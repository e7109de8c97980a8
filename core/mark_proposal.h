#pragma once
// The editor's help for teachers: where does the answer's reading stand in the
// question?

#include "core/dictionary.h"

#include <QString>
#include <optional>

struct Mark {
    int ichi = 0;   // first character of the reading, counted from 1
    int mojisu = 0; // characters of the reading
    bool operator==(const Mark &) const = default;
};

// The place where a reading of the answer stands in the question, the marked
// part being the reading without its okurigana: はやくはしる with 走 gives 4
// and 2. Where several fit, the one the sentence bears out furthest (reading
// and okurigana together) wins. Katakana in the question counts as hiragana.
// Nothing when no reading stands there or the dictionary is not installed.
std::optional<Mark> propose_mark(const QString &question, const QString &answer,
                                 const Dictionary &dictionary = Dictionary::installed());
