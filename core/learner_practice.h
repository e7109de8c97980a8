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
    // Every kanji due today that has a problem to ask it in, most overdue first.
    QList<gathered_set::Pick> review;
    // The kanji missed most that have a problem, at most a drill's worth.
    QList<gathered_set::Pick> weak;
    // The best points of each set done in the mode, by the name recorded.
    QHash<QString, int> best;
};

// From the files of the results table at results_path; sets are looked for
// in the folders, first first. Files that cannot be read offer nothing.
Practice read(const QString &results_path, DrillMode mode, QDate today, const QStringList &folders);

// The best points of the set of that name in the practice's mode, when it was done.
std::optional<int> best_points(const Practice &practice, const QString &set_name);

// The first of the sets, in their order, not yet done; -1 when all are.
int next_set(const Practice &practice, const QStringList &set_names);

} // namespace learner_practice
