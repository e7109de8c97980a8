/*
 * Builds a drill set out of single problems taken from other sets' files. pick() goes through the
 * kanji, asks the Shelf for the present name of each set a kanji was met in, then for the set, and
 * takes a slot that still asks for it; load() copies the picks into the set a drill runs on. Two
 * caches lie beneath: one in each Shelf by set name, and one by path that all shelves share,
 * checked against the file's size and time.
 */
#include "core/gathered_set.h"

#include "core/problem_set_file.h"
#include "core/set_renames.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <utility>

namespace gathered_set {

Shelf::Shelf(QStringList folders) : folders_(std::move(folders)) {}

namespace {

// The sets read so far, by path, with the size and time of the file then.
struct ReadSet {
    qint64 size = 0;
    QDateTime modified;
    std::optional<ProblemSet> set; // nothing: it could not be read
};

QHash<QString, ReadSet> &read_sets()
{
    static QHash<QString, ReadSet> sets;
    return sets;
}

std::optional<ProblemSet> read_set(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return std::nullopt;
    ReadSet &read = read_sets()[path];
    // A path seen for the first time has just got an empty entry, whose invalid time forces the
    // read.
    if (!read.modified.isValid() || read.size != file.size() || read.modified != file.lastModified()) {
        ProblemSet set;
        // The size and time are taken before the file is read, so a change during the reading
        // shows as a difference next time. A failed read is kept too, and not tried again until
        // the file changes.
        read = {file.size(), file.lastModified(),
                read_problem_set(path, set, AnswerTarget::kotae) ? std::optional(std::move(set)) : std::nullopt};
    }
    return read.set;
}

} // namespace

// The pointer leads into sets_, where a later find() may insert and move entries: use it before
// the next call.
const ProblemSet *Shelf::find(const QString &set_name)
{
    auto it = sets_.find(set_name);
    if (it == sets_.end()) {
        // Stays empty until a folder yields a readable set, so a damaged file in one folder still
        // lets the next folder answer.
        std::optional<ProblemSet> found;
        // A name with a folder in it names no set of ours.
        if (!set_name.isEmpty() && !set_name.contains(u'/') && !set_name.contains(u'\\'))
            for (const QString &folder : folders_)
                if ((found = read_set(QDir(folder).filePath(set_name + QStringLiteral(".ka3")))))
                    break;
        // A miss is stored as well. This shelf does not look for the name again, even when the
        // file appears or changes later.
        it = sets_.insert(set_name, std::move(found));
    }
    return it->has_value() ? &**it : nullptr;
}

QString Shelf::current_name(const QString &set_name) const
{
    return set_renames::current(set_name, folders_.value(0));
}

namespace {

// The problem that asks for the kanji in the set: the numbered one when it
// still does, else the first that does.
std::optional<int> slot_for(const ProblemSet &set, const ProblemOrigin &origin, const QString &kanji)
{
    // The set's own last slot is capped by the array, so no slot past its end is tried.
    const int last = std::min<int>(set.mondai_last, static_cast<int>(set.ichi.size()) - 1);
    // Origins count problems from 1, slots from 0: problem 3 is slot 2. A problem number of 0
    // gives -1, which fits() turns down.
    const int numbered = origin.problem - 1;
    const auto fits = [&](int k) {
        return k >= 0 && k <= last && set.kotae[static_cast<size_t>(k)] == kanji
               && mark_fits(set.mondai_bun[static_cast<size_t>(k)], set.ichi[static_cast<size_t>(k)],
                            set.mojisu[static_cast<size_t>(k)]);
    };
    if (fits(numbered))
        return numbered;
    for (int k = 0; k <= last; ++k)
        if (fits(k))
            return k;
    return std::nullopt;
}

} // namespace

// With most at 10 and twelve kanji of which only the third has no problem, the picks come from
// kanji 1, 2 and 4 to 11; passed_over is 1 and the twelfth is not looked at.
Picked pick(const QList<const review_schedule::Kanji *> &kanji, Shelf &shelf, int most)
{
    Picked picked;
    for (const review_schedule::Kanji *one : kanji) {
        if (picked.picks.size() >= most)
            break;
        const qsizetype before = picked.picks.size();
        for (const ProblemOrigin &origin : one->met) {
            // Logged again under the name it has now.
            const QString name = shelf.current_name(origin.set);
            const ProblemSet *set = shelf.find(name);
            const auto k = set ? slot_for(*set, origin, one->kanji) : std::nullopt;
            if (!k)
                continue;
            const auto slot = static_cast<size_t>(*k);
            // The origin is made anew from the slot found: a kanji recorded as problem 3 that now
            // stands in slot 4 is noted as problem 5.
            picked.picks << Pick{one->kanji,
                                 {name, static_cast<qint16>(*k + 1)},
                                 set->mondai_bun[slot],
                                 set->ichi[slot],
                                 set->mojisu[slot]};
            break;
        }
        if (picked.picks.size() == before)
            ++picked.passed_over;
    }
    return picked;
}

void load(const QList<Pick> &picks, DrillMode mode, ProblemSet &set)
{
    set.origins.clear();
    for (size_t k = 0; k < set.ichi.size(); ++k) {
        const bool picked = static_cast<qsizetype>(k) < picks.size();
        const Pick pick = picked ? picks[static_cast<qsizetype>(k)] : Pick{};
        set.mondai_bun[k] = pick.mondai_bun;
        // In a reading drill the kanji goes to yomi_kanji and kotae starts empty, since the drill
        // writes the expected reading there.
        set.kotae[k] = mode == DrillMode::writing ? pick.kanji : QString();
        set.yomi_kanji[k] = mode == DrillMode::reading ? pick.kanji : QString();
        set.ichi[k] = pick.ichi;
        set.mojisu[k] = pick.mojisu;
        if (picked)
            set.origins << pick.origin;
    }
    // No picks give 0, the same as one pick; only the empty origins tell the two apart.
    set.mondai_last = static_cast<qint16>(std::max<qsizetype>(set.origins.size() - 1, 0));
}

} // namespace gathered_set
