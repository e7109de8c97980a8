#pragma once
// What the title screen offers a chosen learner in one mode beyond the sets:
// today's review, the weak kanji, and how each set went. Read from the
// learner's results file (the best points of each set) and per-problem log
// (the schedule and the misses). No widgets.

#include "core/drill_result.h"
#include "core/gathered_set.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace learner_practice {

struct Practice {
    // Today's review: the kanji due, most overdue first, that have a problem
    // to ask them in, at most a drill's worth.
    QList<gathered_set::Pick> review;
    // How many kanji are due today: those looked at for the drill that had a
    // problem, and every one after them.
    int review_count = 0;
    // The kanji missed most that have a problem, at most a drill's worth.
    QList<gathered_set::Pick> weak;
    // The best points of each set done in the mode, by the name recorded (a
    // renamed shipped set's by its name now).
    QHash<QString, int> best;
};

// From the files of the results table at results_path; sets are looked for
// in the folders, first first. Files that cannot be read offer nothing. The
// schedule of the log last read is kept: a log that has only grown since is
// read on from where it ended.
Practice read(const QString &results_path, DrillMode mode, QDate today, const QStringList &folders);

// The best points of the set of that name in the practice's mode, when it was done.
std::optional<int> best_points(const Practice &practice, const QString &set_name);

// The first of the sets, in their order, not yet done; -1 when all are.
int next_set(const Practice &practice, const QStringList &set_names);

// After today's review was recorded and logged in the table at results_path:
// how many of its kanji it moved a step further out. 0 for any other drill.
int review_moved_on(const QString &results_path, const DrillResult &drill);

} // namespace learner_practice
