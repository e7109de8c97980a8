#pragma once
// Problem-set files (.ka3, also read as .kam): a count line holding the last
// index, then one line per problem: "question","answer",position,length.

#include "core/shared_state.h"

#include <QString>

enum class AnswerTarget { kotae, yomi_kanji };

// The marked part (1-based position, length, in characters) lies inside the question.
bool mark_fits(const QString &question, int ichi, int mojisu);

// Fills mondai_last and slots 0..mondai_last. On a read failure (missing
// file, not CP932, early end, a count past slot 9) the slots read so far stay
// filled and false comes back.
bool read_problem_set(const QString &path, ProblemSet &set, AnswerTarget target);

// The same, from a file's decoded text.
bool read_problem_set_text(const QString &text, ProblemSet &set, AnswerTarget target);

// Replaces the file with the count line and problems 0..mondai_last, the
// answers taken from kotae. False when it could not be written.
bool write_problem_set(const QString &path, const ProblemSet &set);

// The file's text as write_problem_set writes it.
QString problem_set_text(const ProblemSet &set);
