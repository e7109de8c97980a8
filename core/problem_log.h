#pragma once
// The per-problem log beside each results file: "kiroku/" + the results
// file's name with ".csv" for ".dat" ("kiroku/k3はなこ.csv", "kiroku/kanji23.csv").
// UTF-8 comma-separated values with a header line, one line per problem of
// every recorded drill, oldest first. Every change is made under the log's
// lock and replaces the whole file at once.
//
// A log that is not all UTF-8 (a spreadsheet saved it back in code page 932,
// a byte went wrong) is read line by line: a line of code page 932 that is
// one of the log's is read as such, and a line that is text in neither is
// passed over. The next append writes the log back in UTF-8, first keeping
// the log as it was in a copy beside it (".bak", then ".bak2", ...) and the
// lines passed over at the end of a side file (".unread"); nothing is lost.

#include "core/drill_result.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace problem_log {

inline const QString folder_name = QStringLiteral("kiroku");

struct Line {
    QString when;    // local date and time of the drill, "2026-04-08 09:30"
    QString content; // gakusyu_naiyou: mode word and set name
    int problem = 0; // the problem's number in its set, from 1
    QString kanji;
    QString reading;
    bool right = false;  // the first marking (writing: the pupil's ○, traced or not)
    bool redone = false; // the pupil went back to it
    // The writing check's outcome beside the pupil's mark; a column older
    // logs do not have.
    CheckSaid check = CheckSaid::nothing;
    // Writing: the pupil traced the model before marking. A traced ○ shows
    // nothing the pupil knew: neither a miss nor a step on. The last column.
    bool traced = false;
    friend bool operator==(const Line &, const Line &) = default;
};

// The log that belongs to a results file (a path in the program folder).
QString path_for(const QString &results_path);

// A drill's problems as log lines, in the order shown, dated now. A problem
// of a gathered set (today's review, the weak kanji) is logged under its own
// set and number, so that every line names a problem of a set on file.
QList<Line> lines_for(const DrillResult &drill, const QDateTime &now);

// A missing log is empty; nothing when it is there but cannot be read (not a
// file, too large). Lines that are not the log's own are passed over.
std::optional<QList<Line>> read(const QString &path);

// The same from the log's bytes (or whole lines of them).
QList<Line> parse(const QByteArray &bytes);

// The log's bytes as they are on disk: empty when it is missing, nothing
// when it cannot be read.
std::optional<QByteArray> bytes_of(const QString &path);

// How often each kanji was marked wrong, without making the lines (a class's
// logs are read at once); nothing when the log is there but cannot be read.
std::optional<QHash<QString, int>> misses(const QString &path);

// What the class overview needs of a log, read in one pass without making
// the lines: the misses by day, mode and kanji field, and each drill's date
// and time with its learned content.
struct Miss {
    QDate day;
    bool writing = false;
    QString kanji; // the problem's kanji field (a word may hold two)
    int count = 0;
};
struct LoggedDrill {
    QDate day;
    QString time; // "09:30"
    QString content;
};
struct Tally {
    QList<Miss> misses;
    QList<LoggedDrill> drills; // oldest first
    // The log was not all UTF-8, or copies of it were kept when it was
    // repaired: a teacher may want to look at them.
    bool repaired = false;
};
// Nothing when the log is there but cannot be read.
std::optional<Tally> tally(const QString &path);

// Adds the lines at the end, repairing the log first when it must be. A log
// that is there but cannot be read is left alone and the append fails.
bool append(const QString &path, const QList<Line> &lines);

// Empties the log (its header stays); a missing log stays missing.
bool erase(const QString &path);

// Deletes the log and what was kept of it when it was repaired; true when
// they are gone.
bool remove(const QString &path);

// The copies and the side file kept when the log was repaired, as they are.
QStringList kept_aside(const QString &path);

} // namespace problem_log
