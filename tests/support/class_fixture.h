#pragma once
// A class made by the program's own writers: learners in the learner list,
// each with a results file (the newest 100 records; the older ones in the
// archive) and a per-problem log, and the everyone table.
// What was written is handed back, for counting independently.

#include "core/problem_log.h"

#include <QList>
#include <QString>
#include <QStringList>

struct FixtureDrill {
    bool writing = false;
    QString content; // gakusyu_naiyou
    int points = 0;
    QList<problem_log::Line> lines;
};

struct FixtureLearner {
    QString name; // empty for the everyone table
    QList<FixtureDrill> drills;
};

struct ClassFixture {
    QList<FixtureLearner> learners; // the everyone table last
};

// learners named learners (at most 30 names, then numbered), drills each;
// the everyone table gets everyone_drills. The drills go over the sets
// named (three of the fixture's own when none are).
ClassFixture make_class_fixture(const QString &program_folder, int learners, int drills, int everyone_drills,
                                const QStringList &sets = {});
