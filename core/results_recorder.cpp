#include "core/results_recorder.h"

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
    results_file::Table table = results_file::read(path);
    Recording recording;
    recording.had_previous = !table.records.isEmpty();
    // The new record takes the grade of the one before it, whatever it says.
    QString gakunen = QStringLiteral("１年");
    if (recording.had_previous) {
        recording.previous_name = table.records.last()[0];
        gakunen = table.records.last()[2];
    }
    recording.record = {gakusyusya_mei, now.toString(QStringLiteral("yy/MM/dd")), gakunen,
                        drill.gakusyu_naiyou, QString::number(drill.points()) + QStringLiteral("点")};
    recording.records = table.records;
    recording.records << recording.record;
    recording.keep_old = table.keep_old;
    // A full table keeps its 100 records; the new one is shown, never saved.
    if (recording.records.size() > results_file::most_records)
        recording.outcome = Outcome::table_full;
    else if (!results_file::write(path, recording.records, recording.keep_old))
        recording.outcome = Outcome::save_failed;
    return recording;
}

} // namespace results_recorder
