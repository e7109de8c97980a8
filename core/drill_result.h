#pragma once
// What one finished drill comes to: handed by the drill window to the score
// screen, and from there to the results recorder. Plain data, no widgets.

#include "core/shared_state.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QtGlobal>

enum class DrillMode { reading, writing };

// The mode word that starts the learned content of a drill of the mode.
inline QString mode_word(DrillMode mode)
{
    return mode == DrillMode::writing ? QStringLiteral("かく,") : QStringLiteral("よむ,");
}

// How a problem was marked: by the drill (reading) or by the pupil (writing).
enum class Marked { none, right, wrong };

// What the writing check made of the attempt, beside the pupil's own mark:
// nothing (off, or nothing to judge), sure it is right, unsure, sure it is
// another shape, or the shape right but the order, a direction or a stroke
// more or fewer not.
enum class CheckSaid { nothing, right, unsure, shape, order, direction, missing, extra };

// The pupil and the check are sure of opposite things.
inline bool disagree(Marked mark, CheckSaid check)
{
    return (mark == Marked::right && check == CheckSaid::shape) ||
           (mark == Marked::wrong && check == CheckSaid::right);
}

struct ProblemResult {
    qint16 index = 0;       // the problem's slot in the set (0..9)
    Marked mark = Marked::none; // the reading drill's first marking; the pupil's last ○ or × in writing
    bool right = false;     // it scored ten points
    bool redone = false;    // reading: marked again after もどる (never scores)
    bool practised = false; // writing: the model was printed for tracing before the mark
    QString kanji;          // the kanji of the problem
    QString reading;        // the marked kana of the sentence
    QString answer;         // reading: what the pupil entered at the first marking
    ProblemOrigin origin;   // in a gathered set: where the problem came from; else empty
    CheckSaid check = CheckSaid::nothing; // writing: the check's outcome at たしかめる
};

struct DrillResult {
    DrillMode mode = DrillMode::reading;
    // The learned content as the results table records it: "よむ," or "かく,"
    // and the set's name (gakusyu_naiyou when the drill ended).
    QString gakusyu_naiyou;
    qint16 seikai_su = 0; // right answers
    // One per position, in the order shown.
    QList<ProblemResult> problems;
    // Writing: the pupil's ink as ink_file::compose makes it, kept with the
    // record; null when there is none.
    QImage ink;
    // A drill over the problems missed last time: practice, never recorded.
    bool over_missed = false;

    int points() const { return 10 * seikai_su; }
    // The set's name: the learned content without its mode word.
    QString set_name() const;
    // The slots of the problems that did not score, in the order shown: what
    // a drill over the missed problems runs on.
    QList<qint16> missed() const;
};
