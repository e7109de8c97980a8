#include "core/review_schedule.h"

#include <algorithm>

namespace review_schedule {

namespace {

// "2026-04-08 09:30": the day of a log line, invalid when it names none.
QDate day_of(QStringView when)
{
    if (when.size() < 10 || when[4] != u'-' || when[7] != u'-')
        return {};
    // A part that is no number reads as 0, which no date has.
    return QDate(when.first(4).toInt(), when.sliced(5, 2).toInt(), when.sliced(8, 2).toInt());
}

std::optional<DrillMode> mode_of(const QString &content)
{
    for (const DrillMode mode : {DrillMode::reading, DrillMode::writing})
        if (content.startsWith(mode_word(mode)))
            return mode;
    return std::nullopt;
}

} // namespace

Schedule::Schedule(const QList<problem_log::Line> &lines) { add(lines); }

void Schedule::add(const QList<problem_log::Line> &lines)
{
    // A log is written oldest first; one gathered from two computers need not be.
    QList<const problem_log::Line *> in_time;
    in_time.reserve(lines.size());
    for (const problem_log::Line &line : lines)
        in_time << &line;
    const auto earlier = [](const problem_log::Line *a, const problem_log::Line *b) { return a->when < b->when; };
    if (!std::is_sorted(in_time.begin(), in_time.end(), earlier))
        std::stable_sort(in_time.begin(), in_time.end(), earlier);
    for (const problem_log::Line *line : in_time)
        add_line(*line);
}

void Schedule::add_line(const problem_log::Line &line)
{
    const auto mode = mode_of(line.content);
    const QDate day = day_of(line.when);
    if (!mode || !day.isValid() || line.kanji.isEmpty())
        return;
    ++lines_taken_;
    Kanji &kanji = kanji_[*mode == DrillMode::writing ? 1 : 0][line.kanji];
    if (kanji.kanji.isEmpty()) {
        kanji.kanji = line.kanji;
        kanji.mode = *mode;
        kanji.first_met = lines_taken_;
    }
    // Most lines meet a kanji where it was met last.
    const QStringView set = QStringView(line.content).sliced(mode_word(*mode).size());
    if (kanji.met.isEmpty() || kanji.met.first().problem != line.problem || kanji.met.first().set != set) {
        const ProblemOrigin origin{set.toString(), static_cast<qint16>(line.problem)};
        kanji.met.removeOne(origin);
        kanji.met.prepend(origin);
    }

    // A ○ over the traced model shows nothing of what the pupil knows.
    if (line.right && line.traced)
        return;
    if (!line.right) {
        ++kanji.misses;
        kanji.scheduled = true;
        kanji.step = 0;
        kanji.due = day.addDays(intervals[0]);
    } else if (kanji.scheduled && day >= kanji.due) {
        if (kanji.step + 1 >= static_cast<int>(intervals.size())) {
            kanji.scheduled = false;
        } else {
            ++kanji.step;
            kanji.due = day.addDays(intervals[static_cast<size_t>(kanji.step)]);
        }
    }
}

const Kanji *Schedule::find(const QString &kanji, DrillMode mode) const
{
    const auto it = of(mode).constFind(kanji);
    return it == of(mode).constEnd() ? nullptr : &*it;
}

QList<const Kanji *> Schedule::due(DrillMode mode, QDate today) const
{
    QList<const Kanji *> due;
    for (const Kanji &kanji : of(mode))
        if (kanji.scheduled && kanji.due <= today)
            due << &kanji;
    std::sort(due.begin(), due.end(), [](const Kanji *a, const Kanji *b) {
        if (a->due != b->due)
            return a->due < b->due;
        return a->first_met != b->first_met ? a->first_met < b->first_met : a->kanji < b->kanji;
    });
    return due;
}

QList<const Kanji *> Schedule::most_missed(DrillMode mode) const
{
    QList<const Kanji *> missed;
    for (const Kanji &kanji : of(mode))
        if (kanji.misses > 0)
            missed << &kanji;
    std::sort(missed.begin(), missed.end(), [](const Kanji *a, const Kanji *b) {
        return a->misses != b->misses ? a->misses > b->misses : a->kanji < b->kanji;
    });
    return missed;
}

int moved_on(const QList<problem_log::Line> &earlier, const QList<problem_log::Line> &added)
{
    Schedule schedule(earlier);
    struct Before {
        QString kanji;
        DrillMode mode;
        int step;
    };
    QList<Before> scheduled;
    for (const problem_log::Line &line : added)
        if (const auto mode = mode_of(line.content))
            if (const Kanji *kanji = schedule.find(line.kanji, *mode); kanji && kanji->scheduled)
                if (std::none_of(scheduled.begin(), scheduled.end(),
                                 [&](const Before &b) { return b.kanji == line.kanji && b.mode == *mode; }))
                    scheduled << Before{line.kanji, *mode, kanji->step};
    schedule.add(added);
    return static_cast<int>(std::count_if(scheduled.begin(), scheduled.end(), [&](const Before &before) {
        const Kanji *after = schedule.find(before.kanji, before.mode);
        return !after->scheduled || after->step > before.step;
    }));
}

} // namespace review_schedule
