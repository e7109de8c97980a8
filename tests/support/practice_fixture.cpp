#include "tests/support/practice_fixture.h"

#include "core/learner_list.h"
#include "core/problem_log.h"
#include "core/problem_set_file.h"
#include "core/results_file.h"

#include <QDir>

namespace {

ProblemSet read_set(const QString &program_folder, const QString &set)
{
    ProblemSet read;
    read_problem_set(QDir(program_folder).filePath(set + QStringLiteral(".ka3")), read, AnswerTarget::kotae);
    return read;
}

} // namespace

void write_practice(const QString &program_folder, const QString &learner, const QList<PracticeDrill> &drills,
                    int most)
{
    const QDir folder(program_folder);
    const QString results_path = folder.filePath(results_file::name_for(true, learner));
    QList<results_file::Record> records;
    QList<problem_log::Line> lines;
    for (const PracticeDrill &drill : drills) {
        const ProblemSet set = read_set(program_folder, drill.set);
        const QString content = (drill.writing ? QStringLiteral("かく,") : QStringLiteral("よむ,")) + drill.set;
        const QString when = QDateTime(drill.day, drill.time).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        int points = 0;
        for (int k = 0; k <= set.mondai_last && k < 10; ++k) {
            const bool right = !drill.missed.contains(k + 1);
            points += right ? 10 : 0;
            lines << problem_log::Line{when, content, k + 1, set.kotae[k],
                                       set.mondai_bun[k].mid(set.ichi[k] - 1, set.mojisu[k]), right, false};
        }
        records << results_file::Record{learner, drill.day.toString(QStringLiteral("yy/MM/dd")),
                                        QStringLiteral("３年"), content,
                                        QString::number(points) + QStringLiteral("点")};
    }
    if (records.size() > most)
        records = records.mid(records.size() - most);
    problem_log::append(problem_log::path_for(results_path), lines);
    bool keep_old = false;
    results_file::write(results_path, records, keep_old);
    learner_list::write(folder.filePath(learner_list::file_name), {learner}, keep_old);
}

QStringList program_folder_sets(const QString &program_folder)
{
    QStringList names = QDir(program_folder).entryList({QStringLiteral("*.ka3")}, QDir::Files, QDir::Name);
    for (QString &name : names)
        name.chop(4);
    return names;
}

QString kanji_of(const QString &program_folder, const QString &set, int problem)
{
    return read_set(program_folder, set).kotae[static_cast<size_t>(problem - 1)];
}
