/*
 * Reads the results and problem logs of a class and works out the figures of a period per learner
 * and for the class. This takes two steps: read_class() gathers dated facts into Records, and
 * summarise_class() computes from these, so one reading serves several periods. A missed kanji is
 * held as its place in its own table's missed_kanji, and becomes text again when the most missed
 * are picked or tables are added up. Both steps run one job per table side by side, each writing
 * to its own slot; the results are then gathered in order on the calling thread.
 */
#include "core/class_summary.h"

#include "core/gathered_set.h"
#include "core/learner_list.h"
#include "core/learner_records.h"
#include "core/set_renames.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace class_summary {

namespace {

// Both words must stay equally long: make_records() cuts the set's name out of either kind of
// content by the length of writing_word.
const QString reading_word = QStringLiteral("よむ,");
const QString writing_word = QStringLiteral("かく,");

// Expects the drills oldest first, as the one added last becomes `last`. The caller holds the sum,
// so the average is never built on a rounded one: 80 then 70 gives sum 150, average 75, last 70.
void add_points(ModePoints &mode, int points, double &sum)
{
    ++mode.drills;
    mode.last = points;
    sum += points;
    mode.average = sum / mode.drills;
}

// An invalid `from` means no limit and lets undated drills in; with a limit they are left out.
bool in_period(const QDate &day, const QDate &from)
{
    return !from.isValid() || (day.isValid() && day >= from);
}

// Calls job with every number below count, a few side by side (the GUI
// thread one of them), and returns when all are done.
void side_by_side(size_t count, const std::function<void(size_t)> &job)
{
    // The shared counter hands out each number once, so a worker with short jobs simply takes more
    // of them. The job must bear being called from several threads at a time.
    std::atomic<size_t> next = 0;
    const auto some = [&] {
        for (size_t i = next++; i < count; i = next++)
            job(i);
    };
    std::vector<std::future<void>> others;
    // hardware_concurrency() may be 0 when unknown, hence the lower bound. The loop starts at 1
    // because the calling thread works too: 4 cores and 3 jobs start 2 threads.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    for (size_t w = 1; w < std::min(workers, count); ++w)
        others.push_back(std::async(std::launch::async, some));
    some();
    // get() also passes on an exception thrown by a job. Should some() throw here, the futures
    // wait in their destructors, and they go before `some` and `next`, being declared after them.
    for (std::future<void> &other : others)
        other.get();
}

// A period's misses of one table, by the kanji's place in its missed_kanji.
struct MissCounts {
    QList<int> reading;
    QList<int> writing;
};

MissCounts count_misses(const Records &records, const QDate &from)
{
    // Both lists start at zero with one entry per missed kanji, so miss.kanji must be a place in
    // this same table.
    MissCounts counts{QList<int>(records.missed_kanji.size()), QList<int>(records.missed_kanji.size())};
    for (const KanjiMiss &miss : records.misses)
        if (in_period(miss.day, from))
            (miss.writing ? counts.writing : counts.reading)[miss.kanji] += miss.count;
    return counts;
}

// Adds the counts to the kanji's counts by text; also added when given.
void add_counts(QHash<QString, int> &to, const QStringList &kanji, const QList<int> &counts,
                const QList<int> &also = {})
{
    // A count of zero makes no entry, so the hash holds only kanji that were missed; 2 in reading
    // and 1 in writing add 3.
    for (qsizetype k = 0; k < kanji.size(); ++k)
        if (const int count = counts[k] + (also.isEmpty() ? 0 : also[k]))
            to[kanji[k]] += count;
}

QList<KanjiCount> most_missed_of(const QStringList &kanji, const QList<int> &counts, const QList<int> &also = {})
{
    QHash<QString, int> named;
    add_counts(named, kanji, counts, also);
    return most_missed(named, learner_missed_count);
}

// The two digits there as a number; -1 when either is not a digit.
int two_digits(QStringView text, qsizetype at)
{
    // Indexes without a check: the caller makes sure that at + 1 lies within the text. Only 0 to 9
    // pass, so full-width digits give -1.
    const auto digit = [&](qsizetype i) { return text[i] >= u'0' && text[i] <= u'9' ? text[i].unicode() - u'0' : -1; };
    const int tens = digit(at), ones = digit(at + 1);
    return tens < 0 || ones < 0 ? -1 : tens * 10 + ones;
}

// Hands the full counts back beside the learner, who keeps only the most missed: the class totals
// need every miss.
Learner summarise_from(const Records &records, Period period, const QDate &today, MissCounts &counts)
{
    const QDate from = first_day(period, today);
    Learner learner{records.name, records.everyone, records.unreadable, records.repaired};
    // Counts every record, also one whose points or mode could not be read, so learner.drills can
    // exceed the drills of reading and writing together. The last day is taken over all time,
    // whatever the period.
    for (const QDate &day : records.record_days) {
        if (in_period(day, from))
            ++learner.drills;
        if (day.isValid() && (!learner.last_day.isValid() || day > learner.last_day))
            learner.last_day = day;
    }
    double reading_sum = 0, writing_sum = 0;
    for (const Drill &drill : records.drills) {
        if (!in_period(drill.day, from))
            continue;
        add_points(drill.writing ? learner.writing : learner.reading, drill.points,
                   drill.writing ? writing_sum : reading_sum);
        learner.progress << ProgressPoint{drill.number, drill.points, drill.writing};
        learner.period_drills << drill;
        // A gathered drill's problems come from many sets: it is no set's.
        if (drill.set == gathered_set::review_name || drill.set == gathered_set::weak_name)
            continue;
        // The first drill of a mode is its own best through value_or(); 70 and then 60 leaves 70.
        // The gathered drills skipped above have already counted in the points, progress and drill
        // list.
        SetBest &best = learner.sets[drill.set];
        std::optional<int> &mode = drill.writing ? best.writing : best.reading;
        mode = std::max(mode.value_or(drill.points), drill.points);
    }
    counts = count_misses(records, from);
    learner.reading_missed = most_missed_of(records.missed_kanji, counts.reading);
    learner.writing_missed = most_missed_of(records.missed_kanji, counts.writing);
    learner.most_missed = most_missed_of(records.missed_kanji, counts.reading, counts.writing);
    return learner;
}

std::optional<int> better(std::optional<int> a, std::optional<int> b)
{
    // With one side empty the other is returned, and empty only when both are.
    return a && b ? std::max(*a, *b) : a ? a : b;
}

// A set drilled under a name the library has since changed is the set by its
// name now, unless the folder still holds one of the old name.
QHash<QString, SetBest> by_current_name(const QHash<QString, SetBest> &sets, const QStringList &folder_sets)
{
    QHash<QString, SetBest> named;
    const auto in_folder = [&](const QString &name) { return folder_sets.contains(name); };
    for (auto it = sets.cbegin(); it != sets.cend(); ++it) {
        // Several old names can lead to the same current one, so the bests are merged, not
        // overwritten: reading 80 under the old name and 70 under the new gives 80.
        SetBest &best = named[set_renames::current(it.key(), in_folder)];
        best = {better(best.reading, it->reading), better(best.writing, it->writing)};
    }
    return named;
}

} // namespace

std::optional<int> points_of(const QString &score)
{
    // "80点", "80" and " 80点 " all give 80; a text that is no number gives nothing, not 0.
    QStringView digits = QStringView(score).trimmed();
    if (digits.endsWith(u'点'))
        digits.chop(1);
    bool ok = false;
    const int points = digits.toInt(&ok);
    return ok ? std::optional<int>(points) : std::nullopt;
}

QDate first_day(Period period, const QDate &today)
{
    switch (period) {
    case Period::this_week:
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday: a Wednesday goes back 2 days, a
        // Sunday 6, a Monday none.
        return today.addDays(1 - today.dayOfWeek());
    case Period::this_month:
        return QDate(today.year(), today.month(), 1);
    case Period::all:
        break;
    }
    // The invalid date stands for "no first day", which in_period() and the period's text both
    // test for.
    return QDate();
}

QList<KanjiCount> most_missed(const QHash<QString, int> &misses, int count)
{
    QList<KanjiCount> counts;
    for (auto it = misses.begin(); it != misses.end(); ++it)
        counts << KanjiCount{it.key(), it.value()};
    // Equal counts are ordered by the kanji: a QHash has no fixed order, and without this the list
    // and its cut at `count` could change from run to run.
    std::sort(counts.begin(), counts.end(), [](const KanjiCount &a, const KanjiCount &b) {
        return a.misses != b.misses ? a.misses > b.misses : a.kanji < b.kanji;
    });
    if (counts.size() > count)
        counts.resize(count);
    return counts;
}

QStringList kanji_of(const QString &field)
{
    QStringList kanji;
    for (qsizetype i = 0; i < field.size();) {
        // A kanji beyond the 16-bit range takes two QChars, which must be judged and kept
        // together. A high surrogate at the very end stands alone, so that the next index is not
        // read.
        const bool pair = field[i].isHighSurrogate() && i + 1 < field.size();
        const char32_t code = pair ? QChar::surrogateToUcs4(field[i], field[i + 1]) : field[i].unicode();
        const QString character = field.mid(i, pair ? 2 : 1);
        i += pair ? 2 : 1;
        // 々 repeats the kanji before it; kana and letters are not kanji.
        if (QChar::script(code) == QChar::Script_Han && code != U'々' && code != U'〆' && !kanji.contains(character))
            kanji << character;
    }
    return kanji;
}

QDate record_day(const QString &date)
{
    // "26/04/08" as the program writes it, without splitting; any other form below.
    if (date.size() == 8 && date[2] == u'/' && date[5] == u'/') {
        // The length check above keeps two_digits() within the text. Once all three are digits the
        // answer is final: "26/04/08" is 8 April 2026, and "26/13/01" an invalid date.
        const int year = two_digits(date, 0), month = two_digits(date, 3), day = two_digits(date, 6);
        if (year >= 0 && month >= 0 && day >= 0)
            return QDate(2000 + year, month, day);
    }
    // Ten characters hold "2026/04/08"; what follows it is cut off.
    const QStringList parts = date.trimmed().left(10).split(u'/');
    if (parts.size() != 3)
        return QDate();
    bool ok[3];
    int year = parts[0].toInt(&ok[0]);
    const int month = parts[1].toInt(&ok[1]), day = parts[2].toInt(&ok[2]);
    if (!ok[0] || !ok[1] || !ok[2])
        return QDate();
    // Goes by the digits written, not the value: "26" becomes 2026, while "2026" stays.
    if (parts[0].size() == 2)
        year += 2000;
    return QDate(year, month, day);
}

Records make_records(const QString &name, bool everyone, const QList<results_file::Record> &records,
                     const problem_log::Tally &log)
{
    Records made{name, everyone};
    made.record_days.reserve(records.size());
    made.drills.reserve(records.size());
    // Each record's time from the log's drill of the same content on its day;
    // both go oldest first, so the search goes on from the last one found.
    qsizetype next_logged = 0;
    for (int r = 0; r < records.size(); ++r) {
        const QString &content = records[r][3];
        QDate day = record_day(records[r][1]);
        QString time;
        // A record without a match leaves next_logged where it was, so the next record searches
        // the same stretch; a match passes over all before it. With A, B, C logged and A, C
        // recorded, A takes the first, C the third, and B is skipped. An undated record matches by
        // content alone and takes the log's day.
        for (qsizetype l = next_logged; l < log.drills.size(); ++l) {
            const problem_log::LoggedDrill &logged = log.drills[l];
            if (logged.content == content && (!day.isValid() || logged.day == day)) {
                day = logged.day;
                time = logged.time;
                next_logged = l + 1;
                break;
            }
        }
        // Added before the checks below, so that a record with unreadable points still counts as a
        // drill.
        made.record_days << day;
        const bool writing = content.startsWith(writing_word);
        const auto points = points_of(records[r][4]);
        if (!points || (!writing && !content.startsWith(reading_word)))
            continue;
        // The number is the record's place in the whole history, from 1, so records left out leave
        // gaps in the numbering.
        made.drills << Drill{r + 1, day, time, writing, content.mid(writing_word.size()), *points};
    }
    made.repaired = log.repaired;
    // Each kanji field split once, each kanji given its place once.
    QHash<QString, QList<int>> places_of_field;
    QHash<QString, int> place_of_kanji;
    made.misses.reserve(log.misses.size());
    for (const problem_log::Miss &miss : log.misses) {
        // "湖橋" and then "橋" give the places 0, 1 and then 1, with missed_kanji holding 湖, 橋.
        auto places = places_of_field.find(miss.kanji);
        if (places == places_of_field.end()) {
            QList<int> found;
            for (const QString &kanji : kanji_of(miss.kanji)) {
                auto place = place_of_kanji.find(kanji);
                if (place == place_of_kanji.end()) {
                    place = place_of_kanji.insert(kanji, int(made.missed_kanji.size()));
                    made.missed_kanji << kanji;
                }
                found << *place;
            }
            places = places_of_field.insert(miss.kanji, found);
        }
        // Each kanji of the field gets the full count; a field without kanji adds no miss.
        for (int place : *places)
            made.misses << KanjiMiss{miss.day, miss.writing, place, miss.count};
    }
    return made;
}

Learner summarise(const Records &records, Period period, const QDate &today)
{
    MissCounts counts;
    return summarise_from(records, period, today, counts);
}

Records read_records(const QString &program_folder, bool kojin_gakusyu, const QString &gakusyusya_mei)
{
    // The name counts only for a learner's own table; the everyone table ignores it.
    const LearnerRecords learner = kojin_gakusyu ? LearnerRecords::of_learner(program_folder, gakusyusya_mei)
                                                 : LearnerRecords::everyone(program_folder);
    // The archive and the results file together: every drill counts.
    const History history = learner.read();
    const auto log = problem_log::tally(learner.log_path());
    Records records = make_records(kojin_gakusyu ? gakusyusya_mei : everyone_name, !kojin_gakusyu, history.all(),
                                   log.value_or(problem_log::Tally{}));
    // Without a tally the drills still count, only without log times and misses; the mark tells
    // that something is lacking.
    records.unreadable = history.damaged || !log;
    return records;
}

ClassRecords read_class(const QString &program_folder, const QString &problem_folder)
{
    ClassRecords result;
    const QDir folder(program_folder);
    const QStringList names = learner_list::read(folder.filePath(learner_list::file_name)).names;
    // Each table's files apart from the others': read side by side.
    std::vector<Records> read(size_t(names.size()) + 1);
    // The slot after the last name is the everyone table: two names fill 0 and 1, and everyone 2.
    // The vector has its full size beforehand, so no thread moves another's slot, and `names` is
    // const, so indexing it does not detach the shared list.
    side_by_side(read.size(), [&](size_t i) {
        read[i] = i < size_t(names.size()) ? read_records(program_folder, true, names[qsizetype(i)])
                                           : read_records(program_folder, false, QString());
    });
    for (Records &records : read)
        result.learners << std::move(records);
    // An empty path would make QDir list the current directory.
    if (!problem_folder.isEmpty())
        for (const QString &file : QDir(problem_folder).entryList({QStringLiteral("*.ka3")}, QDir::Files, QDir::Name))
            result.folder_sets << file.chopped(4);
    return result;
}

Class summarise_class(const ClassRecords &records, Period period, const QDate &today)
{
    Class result{period, first_day(period, today), today};
    QStringList other_sets;
    QHash<QString, int> reading_misses, writing_misses;
    // Each table's figures apart from the others': made side by side, then gathered in order.
    std::vector<Learner> learners(size_t(records.learners.size()));
    std::vector<MissCounts> counts(learners.size());
    side_by_side(learners.size(), [&](size_t i) {
        learners[i] = summarise_from(records.learners[qsizetype(i)], period, today, counts[i]);
        learners[i].sets = by_current_name(learners[i].sets, records.folder_sets);
    });
    for (size_t i = 0; i < learners.size(); ++i) {
        Learner &learner = learners[i];
        // An everyone table nobody drilled with would be a row of nothing.
        if (learner.everyone && learner.drills == 0)
            continue;
        // Indexed by i, not by the rows gathered so far: a skipped everyone table makes
        // result.learners shorter. That skip also keeps its misses out of the class totals, while
        // a named learner without drills keeps a row.
        const Records &one = records.learners[qsizetype(i)];
        // Places differ between tables, 0 being 湖 in one and perhaps 橋 in another, so the class
        // adds up by the kanji's text.
        add_counts(reading_misses, one.missed_kanji, counts[i].reading);
        add_counts(writing_misses, one.missed_kanji, counts[i].writing);
        for (auto it = learner.sets.begin(); it != learner.sets.end(); ++it)
            if (!records.folder_sets.contains(it.key()) && !other_sets.contains(it.key()))
                other_sets << it.key();
        // Moved only now, as the loop above still reads its sets.
        result.learners << std::move(learner);
    }
    // The folder's sets come first in their own order, then the sets drilled but not in the
    // folder, sorted by name.
    other_sets.sort();
    result.sets = records.folder_sets + other_sets;
    result.reading_missed = most_missed(reading_misses, class_missed_count);
    result.writing_missed = most_missed(writing_misses, class_missed_count);
    return result;
}

} // namespace class_summary
