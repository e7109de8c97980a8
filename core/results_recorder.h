#pragma once
// Records a finished drill in the results table in use: appends its record
// (learner, date, grade, learned content, points) to the results file and
// saves it, and says how that went. The score screen records; the results
// window shows what was recorded. No widgets.

#include "core/drill_result.h"
#include "core/results_file.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace results_recorder {

enum class Outcome {
    recorded,    // the record is in the file
    table_full,  // the file already held its 100 records: nothing was written
    save_failed, // the file could not be written: it is as it was
};

struct Recording {
    Outcome outcome = Outcome::recorded;
    // The record of the drill: the learner's name (empty for everyone), the
    // date (yy/MM/dd), the grade of the record before it ("３年" when none),
    // the learned content and the points followed by "点".
    results_file::Record record;
    // The table as the results window shows it after the drill: the records
    // of the file with the new one last, also when it could not be saved.
    QList<results_file::Record> records;
    // For the results window's name box: the record before the new one.
    bool had_previous = false;
    QString previous_name;
    // The per-problem log beside the results file took the drill's problems
    // (false only when the record went in and the log could not be written).
    bool logged = true;
};

// The path of the results file of the table in use (kojin_gakusyu and
// gakusyusya_mei of the shared state), in the program folder.
QString table_path();

// Appends the drill to the results file at path as it is now, under its lock,
// and, once it is in, its problems to the file's per-problem log.
Recording record(const DrillResult &drill, const QString &path, const QString &gakusyusya_mei,
                 const QDateTime &now);

} // namespace results_recorder
