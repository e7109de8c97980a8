#pragma once
// Results files: "kanji23.dat" for everyone and "k3" + name + ".dat" for each
// learner. A count line, then five quoted lines per record, oldest first.

#include "core/file_lock.h"
#include "core/record_file.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <limits>

namespace results_file {

// The most records a results file holds; older ones go to the archive.
constexpr int most_records = 100;
// The most one count line can say; a longer list (an archive) goes on in
// further counts, each full but the last, so up to 32766 records the file is
// one count and its records.
constexpr int full_count = 32767;
// No limit: archives, and files read whole.
constexpr int unlimited = std::numeric_limits<int>::max();

// name, date, grade, learned content, score: the grid's columns 1 to 5.
using Record = std::array<QString, 5>;

struct Table {
    QList<Record> records;
    // The file is there but could not be read whole: it is kept as a copy
    // before anything is written over it.
    bool keep_old = false;
};

// The bare file name of the table in use.
QString name_for(bool kojin_gakusyu, const QString &gakusyusya_mei);

// A missing file is an empty table. From a file that cannot be read whole the
// records read in full come back (at most `most`), with keep_old set.
Table read(const QString &path, int most = most_records);

// The count and the records, every line quoted (further counts past full_count).
QString text_of(const QList<Record> &records);

// A count and that many records from where the reader stands (and the counts
// that follow a full one); false when they
// cannot be read whole (records holds those read in full, at most `most`).
bool read_records(RecordReader &reader, QList<Record> &records, int most = unlimited);

// Replaces the file with the count and the records, every line quoted.
// keep_old as for text_file::write.
bool write(const QString &path, const QList<Record> &records, bool &keep_old);

// One read-modify-write under the file's lock, so that copies of the program
// on other computers of a shared folder lose nothing of one another's: change
// gets the records as the file holds them now and returns true to have them
// written (keep_old as the reading found it).
LockedChange update(const QString &path, const std::function<bool(QList<Record> &records)> &change,
                    int most = most_records);

// A new learner's empty table: the count 0 in the plain form. A file already
// there under that name is kept as a copy first. write_empty for a caller
// that holds the lock already.
bool create_empty(const QString &path);
bool write_empty(const QString &path);

// Deletes the file under its lock; a file that is not there is no failure.
bool remove(const QString &path);

} // namespace results_file
