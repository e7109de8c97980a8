#pragma once
// What a teacher sees of the class: for each learner (and the everyone table)
// the drills, last and average points per mode, the points over time and the
// kanji missed most; for the class the kanji missed most of all. Drills and
// points come from the results files, misses from the per-problem logs.

#include "core/learner_list.h"
#include "core/problem_log.h"
#include "core/results_file.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace class_summary {

using learner_list::everyone_name;

constexpr int learner_missed_count = 5;
constexpr int class_missed_count = 10;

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

struct Learner {
    QString name;
    bool everyone = false;
    int drills = 0;
    ModePoints reading;
    ModePoints writing;
    QList<ProgressPoint> progress;
    QList<KanjiCount> most_missed; // at most learner_missed_count, most first
    // A file of this learner could not be read: the figures may be short.
    bool unreadable = false;
};

struct Class {
    QList<Learner> learners; // the learner list's order, the everyone table last
    QList<KanjiCount> most_missed; // at most class_missed_count
};

// The points of a record's score ("70点"); nothing when it names none.
std::optional<int> points_of(const QString &score);

// Misses counted per kanji, most first, equal counts in character order; at
// most count of them.
QList<KanjiCount> most_missed(const QHash<QString, int> &misses, int count);

// misses as problem_log::misses counts them.
Learner summarise(const QString &name, bool everyone, const QList<results_file::Record> &records,
                  const QHash<QString, int> &misses);

// One table from its files in the program folder.
Learner read_learner(const QString &program_folder, bool kojin_gakusyu, const QString &gakusyusya_mei);

// Every learner of the learner list and the everyone table.
Class read_class(const QString &program_folder);

} // namespace class_summary
