#include "core/learner_practice.h"

#include "core/class_summary.h"
#include "core/cp932.h"
#include "core/problem_log.h"
#include "core/results_file.h"
#include "core/review_schedule.h"

namespace learner_practice {

Practice read(const QString &results_path, DrillMode mode, QDate today, const QStringList &folders)
{
    Practice practice;
    const QString word = mode_word(mode);
    for (const results_file::Record &record : results_file::read(results_path).records) {
        const auto points = class_summary::points_of(record[4]);
        if (!points || !record[3].startsWith(word))
            continue;
        int &best = practice.best[record[3].mid(word.size())];
        best = std::max(best, *points);
    }
    const auto lines = problem_log::read(problem_log::path_for(results_path));
    if (!lines)
        return practice;
    const review_schedule::Schedule schedule(*lines);
    gathered_set::Shelf shelf(folders);
    practice.review = gathered_set::pick(schedule.due(mode, today), shelf, static_cast<int>(lines->size()));
    practice.weak = gathered_set::pick(schedule.most_missed(mode), shelf, gathered_set::most_problems);
    return practice;
}

std::optional<int> best_points(const Practice &practice, const QString &set_name)
{
    // A set is recorded under its name with stand-ins for what the results
    // file cannot hold.
    const auto it = practice.best.constFind(cp932::with_stand_ins(set_name));
    return it == practice.best.constEnd() ? std::nullopt : std::optional<int>(*it);
}

int next_set(const Practice &practice, const QStringList &set_names)
{
    for (int i = 0; i < set_names.size(); ++i)
        if (!best_points(practice, set_names[i]))
            return i;
    return -1;
}

} // namespace learner_practice
