#pragma once
// Recorded attempts of the writing check's tests, in a small text format:
//
//   # a comment
//   attempt KIND ANSWER [WRITTEN]      one attempt at writing ANSWER
//   12,40 13,44 15,52 ...              one stroke per line: x,y points in canvas pixels
//   end
//
// KIND says what was written: correct, order (the right kanji in another
// stroke order), other (the kanji WRITTEN instead), scribble, missing (a
// stroke left out), independent (the right kanji, drawn without the templates).

#include <QList>
#include <QPointF>
#include <QString>

struct RecordedAttempt {
    QString kind;
    QString answer;
    QString written;
    QList<QList<QPointF>> strokes;
};

// The attempts of a file; a line that fits no part of the format stops the
// reading with the line number in error.
QList<RecordedAttempt> read_attempts(const QString &path, QString *error = nullptr);
QString format_attempt(const RecordedAttempt &attempt);
