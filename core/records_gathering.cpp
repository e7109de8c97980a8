#include "core/records_gathering.h"

#include "core/learner_list.h"
#include "core/learner_records.h"
#include "core/results_file.h"
#include "core/text_file.h"

#include <QDir>
#include <QFileInfo>

namespace records_gathering {

namespace {

bool is_program_folder(const QString &folder)
{
    return text_file::is_regular(QDir(folder).filePath(learner_list::file_name));
}

// Why the records of one table there cannot be taken in; empty when they can.
QString unreadable_file(const LearnerRecords &records)
{
    if (records.read().damaged)
        return QFileInfo(records.results_path()).fileName();
    if (QFileInfo::exists(records.log_path()) && !problem_log::read(records.log_path()))
        return QFileInfo(records.log_path()).fileName();
    return QString();
}

} // namespace

Report gather(const QString &from, const QString &into)
{
    Report report;
    if (!is_program_folder(from)) {
        report.refusal = Refusal::not_a_program_folder;
        return report;
    }
    if (QFileInfo(from).canonicalFilePath() == QFileInfo(into).canonicalFilePath()) {
        report.refusal = Refusal::same_folder;
        return report;
    }
    const learner_list::List there = learner_list::read(QDir(from).filePath(learner_list::file_name));
    if (!there.refused.isEmpty()) {
        report.refusal = Refusal::unusable_name;
        report.detail = there.refused.first();
        return report;
    }
    if (there.keep_old) {
        report.refusal = Refusal::unreadable;
        report.detail = learner_list::file_name;
        return report;
    }
    for (const QString &name : there.names)
        if (learner_list::names_own_file(into, name)) {
            report.refusal = Refusal::unusable_name;
            report.detail = name;
            return report;
        }
    QList<std::pair<LearnerRecords, LearnerRecords>> tables; // there, here
    for (const QString &name : there.names)
        tables.append({LearnerRecords::of_learner(from, name), LearnerRecords::of_learner(into, name)});
    tables.append({LearnerRecords::everyone(from), LearnerRecords::everyone(into)});
    for (const auto &[table_there, table_here] : tables)
        for (const LearnerRecords &records : {table_there, table_here})
            if (const QString file = unreadable_file(records); !file.isEmpty()) {
                report.refusal = Refusal::unreadable;
                report.detail = file;
                return report;
            }

    // The learners new here first, each with an empty table.
    QStringList added;
    bool not_created = false;
    const LockedChange listed =
        learner_list::update(QDir(into).filePath(learner_list::file_name), [&](QStringList &names) {
            for (const QString &name : there.names) {
                if (names.contains(name))
                    continue;
                if (!LearnerRecords::of_learner(into, name).create()) {
                    not_created = true;
                    continue;
                }
                names << name;
                added << name;
            }
            return !added.isEmpty();
        });
    if (listed == LockedChange::failed || not_created) {
        report.refusal = Refusal::failed;
        report.detail = learner_list::file_name;
        return report;
    }
    report.learners = static_cast<int>(added.size());
    for (const auto &[table_there, table_here] : tables) {
        const auto taken = table_here.take_in(table_there);
        if (!taken) {
            report.refusal = Refusal::failed;
            report.detail = QFileInfo(table_here.results_path()).fileName();
            return report;
        }
        report.records += *taken;
    }
    return report;
}

Report write_out(const QString &from, const QString &into)
{
    if (!is_program_folder(into)) {
        bool keep_old = false;
        if (!QDir().mkpath(into) || !learner_list::write(QDir(into).filePath(learner_list::file_name), {}, keep_old))
            return Report{Refusal::failed, QString(), 0, 0};
    }
    return gather(from, into);
}

} // namespace records_gathering
