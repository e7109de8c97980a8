#include "core/results_recorder.h"

#include "core/cp932.h"
#include "core/problem_log.h"
#include "core/program_folder.h"
#include "core/shared_state.h"

#include <QDir>

namespace results_recorder {

QString table_path()
{
    const auto &s = mkanji2::state();
    return QDir(program_folder::path()).filePath(results_file::name_for(s.kojin_gakusyu, s.gakusyusya_mei));
}

Recording record(const DrillResult &drill, const QString &path, const QString &gakusyusya_mei,
                 const QDateTime &now)
{
    Recording recording;
    bool made = false;
    const auto make = [&](const QList<results_file::Record> &records) {
        made = true;
        recording.had_previous = !records.isEmpty();
        // The new record takes the grade of the one before it, whatever it says;
        // a third-grade program starts a table at "３年".
        QString gakunen = QStringLiteral("３年");
        if (recording.had_previous) {
            recording.previous_name = records.last()[0];
            gakunen = records.last()[2];
        }
        // A set named with characters the file cannot hold is recorded under its
        // name with stand-ins for them: the drill is never lost for its name.
        recording.record = {gakusyusya_mei, now.toString(QStringLiteral("yy/MM/dd")), gakunen,
                            cp932::with_stand_ins(drill.gakusyu_naiyou),
                            QString::number(drill.points()) + QStringLiteral("点")};
        recording.records = records;
        recording.records << recording.record;
    };
    // On the file as it is now, under its lock: another copy of the program
    // may have recorded a drill since this one's table was read.
    const LockedChange outcome = results_file::update(path, [&](QList<results_file::Record> &records) {
        make(records);
        // A full table keeps its 100 records; the new one is shown, never saved.
        if (records.size() >= results_file::most_records)
            return false;
        records << recording.record;
        return true;
    });
    if (outcome == LockedChange::written)
        recording.logged = problem_log::append(problem_log::path_for(path), problem_log::lines_for(drill, now));
    if (outcome == LockedChange::left_alone)
        recording.outcome = Outcome::table_full;
    if (outcome == LockedChange::failed) {
        recording.outcome = Outcome::save_failed;
        // No lock came: the window still shows the drill, on the table as read.
        if (!made)
            make(results_file::read(path).records);
    }
    return recording;
}

} // namespace results_recorder
