#pragma once
// Drill sets gathered from the problems of other sets, one problem a kanji:
// today's review and the weak kanji. Each kanji is asked in a problem the
// learner met it in, newest first, as the set's file has it now (the
// problem folder's sets first, then the program folder's library, a renamed
// shipped set by its name now); a set that is gone, or that no longer asks
// for that kanji, is passed over.

#include "core/drill_result.h"
#include "core/review_schedule.h"
#include "core/shared_state.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace gathered_set {

// The learned content of the gathered drills, after the mode word.
inline const QString review_name = QStringLiteral("きょうのふくしゅう");
inline const QString weak_name = QStringLiteral("にがてな字");

// The most problems a gathered drill holds.
constexpr int most_problems = 10;

// Reads each set file once; a file read before (by any shelf) and unchanged
// since (its size and time) is not read again.
class Shelf {
public:
    // Folders to look in, first first.
    explicit Shelf(QStringList folders);
    // The set of that name, answers in kotae; null when no folder holds one
    // that can be read.
    const ProblemSet *find(const QString &set_name);
    // The name a set recorded under set_name goes by now: a set the library
    // has renamed takes its new name, unless the problem folder (the first)
    // still holds one of the old name.
    QString current_name(const QString &set_name) const;

private:
    QStringList folders_;
    QHash<QString, std::optional<ProblemSet>> sets_;
};

// One kanji's problem, as its set has it.
struct Pick {
    QString kanji;
    ProblemOrigin origin;
    QString mondai_bun;
    qint16 ichi = 0;
    qint16 mojisu = 0;
};

struct Picked {
    QList<Pick> picks;
    int passed_over = 0; // kanji looked at that had no problem
};

// A problem for each of the kanji that has one, in their order, at most
// `most`: the kanji after the last one picked are not looked at.
Picked pick(const QList<const review_schedule::Kanji *> &kanji, Shelf &shelf, int most);

// Fills the set with the first most_problems picks for a drill of the mode:
// question, position and length, the kanji as the mode's answer, and where
// each came from; the other slots are emptied.
void load(const QList<Pick> &picks, DrillMode mode, ProblemSet &set);

} // namespace gathered_set
