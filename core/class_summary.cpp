#include "core/class_summary.h"

#include "core/learner_list.h"
#include "core/learner_records.h"

#include <QDir>
#include <QHash>
#include <algorithm>

namespace class_summary {

namespace {

const QString reading_word = QStringLiteral("よむ,");
const QString writing_word = QStringLiteral("かく,");

void add_points(ModePoints &mode, int points, double &sum)
{
    ++mode.drills;
    mode.last = points;
    sum += points;
    mode.average = sum / mode.drills;
}

} // namespace

std::optional<int> points_of(const QString &score)
{
    QString digits = score.trimmed();
    if (digits.endsWith(u'点'))
        digits.chop(1);
    bool ok = false;
    const int points = digits.toInt(&ok);
    return ok ? std::optional<int>(points) : std::nullopt;
}

QList<KanjiCount> most_missed(const QHash<QString, int> &misses, int count)
{
    QList<KanjiCount> counts;
    for (auto it = misses.begin(); it != misses.end(); ++it)
        counts << KanjiCount{it.key(), it.value()};
    std::sort(counts.begin(), counts.end(), [](const KanjiCount &a, const KanjiCount &b) {
        return a.misses != b.misses ? a.misses > b.misses : a.kanji < b.kanji;
    });
    if (counts.size() > count)
        counts.resize(count);
    return counts;
}


Learner summarise(const QString &name, bool everyone, const QList<results_file::Record> &records,
                  const QHash<QString, int> &misses)
{
    Learner learner{name, everyone};
    learner.drills = static_cast<int>(records.size());
    double reading_sum = 0, writing_sum = 0;
    for (int r = 0; r < records.size(); ++r) {
        const QString &content = records[r][3];
        const bool writing = content.startsWith(writing_word);
        const auto points = points_of(records[r][4]);
        if (!points || (!writing && !content.startsWith(reading_word)))
            continue;
        add_points(writing ? learner.writing : learner.reading, *points, writing ? writing_sum : reading_sum);
        learner.progress << ProgressPoint{r + 1, *points, writing};
    }
    learner.most_missed = most_missed(misses, learner_missed_count);
    return learner;
}

namespace {

Learner load(const QDir &folder, bool kojin_gakusyu, const QString &name, QHash<QString, int> *class_misses)
{
    const LearnerRecords records = kojin_gakusyu ? LearnerRecords::of_learner(folder.path(), name)
                                                 : LearnerRecords::everyone(folder.path());
    // The archive and the results file together: every drill counts.
    const History history = records.read();
    const auto misses = problem_log::misses(records.log_path());
    Learner learner = summarise(kojin_gakusyu ? name : everyone_name, !kojin_gakusyu, history.all(),
                                misses.value_or(QHash<QString, int>{}));
    learner.unreadable = history.damaged || !misses;
    if (class_misses && misses)
        for (auto it = misses->begin(); it != misses->end(); ++it)
            (*class_misses)[it.key()] += it.value();
    return learner;
}

} // namespace

Learner read_learner(const QString &program_folder, bool kojin_gakusyu, const QString &gakusyusya_mei)
{
    return load(QDir(program_folder), kojin_gakusyu, gakusyusya_mei, nullptr);
}

Class read_class(const QString &program_folder)
{
    Class result;
    const QDir folder(program_folder);
    QHash<QString, int> misses;
    for (const QString &name : learner_list::read(folder.filePath(learner_list::file_name)).names)
        result.learners << load(folder, true, name, &misses);
    result.learners << load(folder, false, QString(), &misses);
    result.most_missed = most_missed(misses, class_missed_count);
    return result;
}

} // namespace class_summary
