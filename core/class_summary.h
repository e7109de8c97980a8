#pragma once
// What a teacher sees of the class over a period (this week, this month, all):
// for each learner (and the everyone table, when it has drills) the drills,
// last and average points per mode, the day of the last drill, the points over
// time, the kanji missed most in reading and in writing, and the best points
// in each problem set; for the class the kanji missed most of all. Drills and
// points come from the results files, misses and times from the per-problem
// logs.

#include "core/learner_list.h"
#include "core/problem_log.h"
#include "core/results_file.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace class_summary {

using learner_list::everyone_name;

constexpr int learner_missed_count = 5;
constexpr int class_missed_count = 10;

enum class Period { this_week, this_month, all };

// The first day the period takes in, for today (the week from Monday);
// invalid for all.
QDate first_day(Period period, const QDate &today);

struct KanjiCount {
    QString kanji;
    int misses = 0;
    friend bool operator==(const KanjiCount &, const KanjiCount &) = default;
};

struct ModePoints {
    int drills = 0;
    std::optional<int> last;
    std::optional<double> average;
};

struct ProgressPoint {
    int drill = 0; // the record's number in the results file, from 1
    int points = 0;
    bool writing = false;
};

// One record of a drill of either mode with its points.
struct Drill {
    int number = 0; // the record's number, from 1
    QDate day;      // invalid when neither the record nor the log dates it
    QString time;   // "09:30" from the per-problem log; empty when it has none
    bool writing = false;
    QString set;    // the problem set's name
    int points = 0;
};

struct SetBest {
    std::optional<int> reading;
    std::optional<int> writing;
};

// Misses of one kanji on a day in one mode.
struct KanjiMiss {
    QDate day;
    bool writing = false;
    int kanji = 0; // its place in Records::missed_kanji
    int count = 0;
};

// One table as read from its files, before any period is chosen.
struct Records {
    QString name;
    bool everyone = false;
    // A file of this learner could not be read: the figures may be short.
    bool unreadable = false;
    // The learner's log had to be repaired; what it was is kept beside it.
    bool repaired = false;
    QList<QDate> record_days; // every record's day (invalid when unknown), oldest first
    QList<Drill> drills;      // the records of either mode with points, oldest first
    // Each kanji once; a period's misses are counted by place, not by text.
    QStringList missed_kanji;
    QList<KanjiMiss> misses;
};

struct Learner {
    QString name;
    bool everyone = false;
    bool unreadable = false;
    bool repaired = false;
    int drills = 0; // records in the period
    ModePoints reading;
    ModePoints writing;
    QDate last_day; // of the newest dated record, whatever the period
    QList<ProgressPoint> progress;
    QList<KanjiCount> reading_missed; // at most learner_missed_count, most first
    QList<KanjiCount> writing_missed;
    QList<KanjiCount> most_missed; // in both
    QList<Drill> period_drills;
    // By the name recorded; summarise_class puts a renamed shipped set's
    // under its name now.
    QHash<QString, SetBest> sets;
};

struct ClassRecords {
    QList<Records> learners; // the learner list's order, the everyone table last
    QStringList folder_sets; // the problem folder's sets, by name
};

struct Class {
    Period period = Period::all;
    QDate from; // invalid for all
    QDate to;
    QList<Learner> learners; // the learner list's order, the everyone table last when it has drills
    QStringList sets;        // the folder's sets, then any other set drilled in the period
    QList<KanjiCount> reading_missed; // at most class_missed_count
    QList<KanjiCount> writing_missed;
};

// Misses counted per kanji, most first, equal counts in character order; at
// most count of them.
QList<KanjiCount> most_missed(const QHash<QString, int> &misses, int count);

// The points of a record's score ("70点"); nothing when it names none.
std::optional<int> points_of(const QString &score);

// The kanji of a problem's kanji field, each once ("練習" is 練 and 習).
QStringList kanji_of(const QString &field);

// A results file's date ("26/04/08", or "2026/04/08" from other systems).
QDate record_day(const QString &date);

Records make_records(const QString &name, bool everyone, const QList<results_file::Record> &records,
                     const problem_log::Tally &log);

Learner summarise(const Records &records, Period period, const QDate &today);

// One table from its files in the program folder.
Records read_records(const QString &program_folder, bool kojin_gakusyu, const QString &gakusyusya_mei);

// Every learner of the learner list and the everyone table; the sets of the problem folder.
ClassRecords read_class(const QString &program_folder, const QString &problem_folder);

Class summarise_class(const ClassRecords &records, Period period, const QDate &today);

} // namespace class_summary
