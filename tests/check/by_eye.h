#pragma once
// The by-eye corpus of tests/check/by_eye (README.md there): kanji written by
// hand as corner points, and the attempts made from them: neat, in a child's
// hand, another kanji for the answer, a wrong order, scribbles and words.

#include "tests/check/attempt_file.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>

struct ByEyeCorpus {
    // Each kanji's strokes as corners on a 0..100 square.
    QMap<QString, QList<QList<QPointF>>> kanji;
    QList<QString> kanji_order; // as the file lists them
    QList<QPair<QString, QString>> alike; // written, answer
    QList<QString> words;
};

// A line that fits no part of the format stops the reading with its number in error.
ByEyeCorpus read_by_eye(const QString &path, QString *error = nullptr);

// Every attempt the corpus makes, in pixels of the board at its design size.
// KIND is neat, child, alike, order, scribble, word or child_word; the same
// seed gives the same attempts.
QList<RecordedAttempt> by_eye_attempts(const ByEyeCorpus &corpus, unsigned seed = 22);

// How many child-hand variants each kanji gets.
constexpr int child_variants = 4;
