#pragma once
// When each kanji a learner has met comes back for review, worked out afresh
// from the learner's per-problem log each time: it needs no file of its own,
// follows the log when results are gathered from another computer, and two
// copies of the program reading the same log cannot disagree.
//
// Each kanji has a state per mode. A miss puts it at the first step, due the
// next day. A right answer on or after its due day moves it one step further
// out; a right answer before then changes nothing. A right answer on the due
// day of the last step retires it (learned), until it is missed again. A
// kanji right the first time it was met and never missed is not scheduled.
// A ○ over the traced model changes nothing.
// No widgets; the day is handed in (the platform's clock).

#include "core/drill_result.h"
#include "core/problem_log.h"
#include "core/shared_state.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <array>

namespace review_schedule {

// Days to the next review at each step. Each gap is about twice the one
// before (Leitner's boxes, and the spacing flashcard programs use): short
// while a miss is fresh, the last about a month. A kanji missed once and
// then always right comes back five times over about eight weeks, within
// the school term it was missed in.
inline constexpr std::array<int, 5> intervals{1, 3, 7, 14, 30};

// One kanji (as the log names it: a problem's answer) in one mode.
struct Kanji {
    QString kanji;
    DrillMode mode = DrillMode::reading;
    int misses = 0;
    bool scheduled = false;
    int step = 0;   // index into intervals, while scheduled
    QDate due;      // while scheduled
    int first_met = 0; // the order in which the kanji were first met
    // The problems it was met in, newest first, each once.
    QList<ProblemOrigin> met;
};

class Schedule {
public:
    // Lines that name no mode or no date and time are passed over; the rest
    // are taken in order of time, so logs of two computers may be mixed.
    explicit Schedule(const QList<problem_log::Line> &lines);

    // The kanji of the mode, or null when the learner has not met it.
    const Kanji *find(const QString &kanji, DrillMode mode) const;

    // The kanji of the mode due on or before today, most overdue first (equally
    // overdue ones in the order they were first met).
    QList<const Kanji *> due(DrillMode mode, QDate today) const;

    // The kanji of the mode missed at least once, most misses first (equal
    // counts in character order, as the results window ranks them).
    QList<const Kanji *> most_missed(DrillMode mode) const;

    // Takes in more lines, after those already in.
    void add(const QList<problem_log::Line> &lines);

private:
    void add_line(const problem_log::Line &line);
    // Per mode (reading, writing), by kanji.
    std::array<QHash<QString, Kanji>, 2> kanji_;
    const QHash<QString, Kanji> &of(DrillMode mode) const { return kanji_[mode == DrillMode::writing ? 1 : 0]; }
    int lines_taken_ = 0;
};

// How many kanji the added lines moved a step further out (or retired).
int moved_on(const QList<problem_log::Line> &earlier, const QList<problem_log::Line> &added);

} // namespace review_schedule
