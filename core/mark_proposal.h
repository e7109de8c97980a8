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

struct MarkProposal {
    std::optional<Mark> mark;
    // Another place fits just as well; the mark is the first of them.
    bool elsewhere = false;
};

// The place where a reading of the answer stands in the question, the marked
// part being the reading without its okurigana: はやくはしる with 走 gives 4
// and 2. Where several fit, a place whose kana belong to another word (the も
// of にもつ for 持 in にもつをもつ) gives way to one that does not; then the
// one the sentence bears out furthest (reading and okurigana together) wins.
// Katakana in the question counts as hiragana. No mark when no reading stands
// there or the dictionary is not installed.
MarkProposal propose(const QString &question, const QString &answer,
                     const Dictionary &dictionary = Dictionary::installed());

// The mark alone.
std::optional<Mark> propose_mark(const QString &question, const QString &answer,
                                 const Dictionary &dictionary = Dictionary::installed());
