#pragma once
// Everything kept of one learner, or of everyone: the results file in the
// program folder (the newest 100 records), the archive of the older ones, the
// per-problem log and the ink of the writing drills. Windows are handed one
// of these and never build a path to a learner's file; every change of the
// files is made here under the results file's lock and says what it came to.
//
//   k3はなこ.dat             the results file (kanji23.dat for everyone)
//   kiroku/k3はなこ.old.dat  the records moved out of it, oldest first, same format
//   kiroku/k3はなこ.csv      the per-problem log
//   ink/k3はなこ_<key>.png   a writing drill's ink, keyed by its record

#include "core/drill_result.h"
#include "core/problem_log.h"
#include "core/results_file.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

using results_file::Record;

// What a change of a learner's records came to.
enum class RecordsChange {
    saved,
    changed_elsewhere, // another window or copy changed the records first: nothing was written
    failed,            // no lock, or a file could not be written: the records are as they were
};

// The records of a table in the order they were made: the archive, then the
// results file. A record's place in this order (from 1) is its history number.
struct History {
    QList<Record> archive;
    QList<Record> table;
    // A file could not be read whole: what was read is here, and the file is
    // kept as a copy before anything is written over it.
    bool damaged = false;

    QList<Record> all() const { return archive + table; }
    qsizetype size() const { return archive.size() + table.size(); }
    friend bool operator==(const History &a, const History &b)
    {
        return a.archive == b.archive && a.table == b.table;
    }
};

// One finished drill on its way into the records.
struct Recording {
    RecordsChange outcome = RecordsChange::failed;
    // The drill's record: the learner's name (empty for everyone), the date
    // (yy/MM/dd), the grade of the newest record before it ("３年" when none),
    // the learned content and the points followed by "点".
    Record record;
    // The records after the drill; when it could not be saved, as they were
    // (the results window shows the drill after them).
    History history;
    // For the results window's name box: the record before the new one.
    bool had_previous = false;
    QString previous_name;
    // What goes with the record: the per-problem lines and the ink.
    QList<problem_log::Line> lines;
    QImage ink;
    // Only when the record went in: whether the log and the ink did too.
    bool logged = true;
    bool ink_kept = true;

    bool saved() const { return outcome == RecordsChange::saved; }
};

// Which parts of an erase were done; a part not done leaves the later ones alone.
struct Erasure {
    RecordsChange records = RecordsChange::saved;
    bool ink = true; // the pictures went first
    bool log = true;
};

class LearnerRecords {
public:
    // The everyone table or a learner's, in that program folder.
    static LearnerRecords everyone(const QString &folder);
    static LearnerRecords of_learner(const QString &folder, const QString &name);
    // The table in use (kojin_gakusyu, gakusyusya_mei) in the program folder.
    static LearnerRecords in_use();

    bool is_everyone() const { return everyone_; }
    // Empty for everyone.
    const QString &name() const { return name_; }
    const QString &folder() const { return folder_; }

    QString results_path() const;
    QString archive_path() const;
    QString log_path() const;
    // The ink of the record with that history number (from 1).
    QString ink_path(const Record &record, qsizetype number) const;

    // The archive and the results file; missing files are empty.
    History read() const;
    // Pictures an older version named after their record's row get the
    // record's key, under the lock (recording does it too), so they are shown.
    void adopt_older_ink() const;

    // Appends the drill after the newest record, under the lock, moving the
    // oldest record to the archive when the results file holds 100, and
    // writes its log lines and ink with it. on_held as for FileLock.
    Recording record(const DrillResult &drill, const QDateTime &now,
                     const std::function<void()> &on_held = {}) const;

    // The newest of the records seen takes the name and the grade, wherever it
    // is now; when unsaved is given, that drill (not recorded before) goes in
    // after the newest record instead, with the name and grade, its log lines
    // and ink, and unsaved says so.
    RecordsChange save_name_and_grade(const History &seen, const QString &name, const QString &grade,
                                      Recording *unsaved = nullptr) const;

    // Erases the records seen (archive and table), their ink and their log;
    // records made since then are first shown, never erased unseen.
    Erasure erase(const History &seen) const;

    // A new learner's empty table; what is left of an earlier learner of that
    // name (archive, log, ink) goes first.
    bool create() const;
    // Deletes every file; false when one would not go.
    bool remove() const;
    // Moves every file to the other name's; false (nothing moved) when that
    // name has files already or one would not move.
    bool rename(const QString &new_name) const;

    // Takes in the records of the same learner (or everyone) in another
    // program folder that are not here yet, after the newest, with their ink
    // and their log lines; how many records came in, nothing when that failed.
    // A record is here already when the same date, content and points stand
    // here as often as up to its place in the other history: running it again
    // takes in nothing.
    std::optional<int> take_in(const LearnerRecords &other) const;

    // The picture of the record with that history number; nothing when there is none.
    std::optional<QImage> ink(const Record &record, qsizetype number) const;

    // The longest file name the learner's files come to, in bytes of UTF-8
    // (as Linux counts them), with the suffixes of the locks and of a file
    // being replaced: what the name rule holds against 255.
    static qsizetype longest_file_name(const QString &name);

private:
    LearnerRecords(const QString &folder, bool everyone, const QString &name);
    QString stem() const;

    QString folder_;
    bool everyone_ = true;
    QString name_;
};
