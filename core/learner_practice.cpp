#include "core/learner_practice.h"

#include "core/class_summary.h"
#include "core/cp932.h"
#include "core/csv.h"
#include "core/problem_log.h"
#include "core/results_file.h"
#include "core/review_schedule.h"
#include "core/set_renames.h"

#include <algorithm>

namespace learner_practice {

namespace {

// The schedule of each log read, kept from one title screen to the next.
// Between two drills a log only grows at its end, so only what was added is
// read again; anything else (a log emptied, edited by hand, or gathered with
// lines older than its last) is read whole.
struct KeptLog {
    QByteArray bytes; // as read last
    bool whole_lines = false; // it ended after a line, outside any quote
    QString latest;           // the latest date and time of its lines
    std::optional<review_schedule::Schedule> schedule;
};

QHash<QString, KeptLog> &kept()
{
    static QHash<QString, KeptLog> logs;
    return logs;
}

QString latest_of(const QList<problem_log::Line> &lines, QString latest = {})
{
    for (const problem_log::Line &line : lines)
        latest = std::max(latest, line.when);
    return latest;
}

// Bytes that end after a line, outside any quote (as the log's reader reads
// them), from a start outside any quote.
bool whole_lines(QByteArrayView bytes)
{
    return bytes.isEmpty() || (bytes.endsWith('\n') && !csv::for_each_row(bytes, [](const csv::Fields &) {}));
}

// Takes in what was added to the log since it was kept; false when it cannot be.
bool read_on(KeptLog &log, const QByteArray &bytes)
{
    if (!log.whole_lines || !bytes.startsWith(log.bytes))
        return false;
    const QByteArray tail = bytes.sliced(log.bytes.size());
    const QList<problem_log::Line> added = problem_log::parse(tail);
    if (std::any_of(added.begin(), added.end(), [&](const problem_log::Line &line) { return line.when < log.latest; }))
        return false;
    log.schedule->add(added);
    log.latest = latest_of(added, log.latest);
    log.whole_lines = whole_lines(tail);
    return true;
}

const review_schedule::Schedule *schedule_of(const QString &path)
{
    const auto bytes = problem_log::bytes_of(path);
    if (!bytes) {
        kept().remove(path);
        return nullptr;
    }
    KeptLog &log = kept()[path];
    if (!log.schedule || !read_on(log, *bytes)) {
        const QList<problem_log::Line> lines = problem_log::parse(*bytes);
        log.schedule.emplace(lines);
        log.latest = latest_of(lines);
        log.whole_lines = whole_lines(*bytes);
    }
    log.bytes = *bytes;
    return &*log.schedule;
}

} // namespace

Practice read(const QString &results_path, DrillMode mode, QDate today, const QStringList &folders)
{
    Practice practice;
    const QString word = mode_word(mode);
    QHash<QString, int> recorded;
    for (const results_file::Record &record : results_file::read(results_path).records) {
        const auto points = class_summary::points_of(record[4]);
        if (!points || !record[3].startsWith(word))
            continue;
        int &best = recorded[record[3].mid(word.size())];
        best = std::max(best, *points);
    }
    for (auto it = recorded.cbegin(); it != recorded.cend(); ++it) {
        int &best = practice.best[set_renames::current(it.key(), folders.value(0))];
        best = std::max(best, *it);
    }
    const review_schedule::Schedule *schedule = schedule_of(problem_log::path_for(results_path));
    if (!schedule)
        return practice;
    gathered_set::Shelf shelf(folders);
    const auto due = schedule->due(mode, today);
    gathered_set::Picked review = gathered_set::pick(due, shelf, gathered_set::most_problems);
    practice.review = review.picks;
    practice.review_count = static_cast<int>(due.size()) - review.passed_over;
    practice.weak = gathered_set::pick(schedule->most_missed(mode), shelf, gathered_set::most_problems).picks;
    return practice;
}

std::optional<int> best_points(const Practice &practice, const QString &set_name)
{
    auto it = practice.best.constFind(set_name);
    // A set is recorded under its name with stand-ins for what the results
    // file cannot hold; only a name recorded so can need them.
    if (it == practice.best.constEnd()
        && std::any_of(practice.best.keyBegin(), practice.best.keyEnd(),
                       [](const QString &name) { return name.contains(u'〓'); }))
        it = practice.best.constFind(cp932::with_stand_ins(set_name));
    return it == practice.best.constEnd() ? std::nullopt : std::optional<int>(*it);
}

int next_set(const Practice &practice, const QStringList &set_names)
{
    for (int i = 0; i < set_names.size(); ++i)
        if (!best_points(practice, set_names[i]))
            return i;
    return -1;
}

int review_moved_on(const QString &results_path, const DrillResult &drill)
{
    if (drill.gakusyu_naiyou != mode_word(drill.mode) + gathered_set::review_name)
        return 0;
    // The drill's lines are the last of the log: it was just added to.
    const auto lines = problem_log::read(problem_log::path_for(results_path));
    const auto added = drill.problems.size();
    if (!lines || lines->size() < added)
        return 0;
    return review_schedule::moved_on(lines->first(lines->size() - added), lines->last(added));
}

} // namespace learner_practice
