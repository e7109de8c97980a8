#include "core/learner_records.h"

#include "core/cp932.h"
#include "core/file_lock.h"
#include "core/ink_file.h"
#include "core/program_folder.h"
#include "core/record_file.h"
#include "core/shared_state.h"
#include "core/text_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

const QString archive_suffix = QStringLiteral(".old.dat");
// A move to the archive on its way: both files as they are to be. Once it is
// written the move counts as made; whoever takes the lock next finishes it.
const QString moving_suffix = QStringLiteral(".moving.dat");
// A third-grade program starts a table at "３年".
const QString start_grade = QStringLiteral("３年");
// The longest ending a file of ours gets while it is replaced or locked.
const QString longest_suffix = QStringLiteral(".XXXXXX");

// The files as read, with what reading them found.
struct OnFile {
    History history;
    bool keep_table = false;
    bool keep_archive = false;
};

QString moving_path(const LearnerRecords &records)
{
    return records.archive_path().chopped(archive_suffix.size()) + moving_suffix;
}

std::optional<History> read_move(const LearnerRecords &records)
{
    const QString path = moving_path(records);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const auto text = text_file::read(path);
    if (!text)
        return std::nullopt;
    RecordReader reader(*text);
    History history;
    if (!results_file::read_records(reader, history.archive) || !results_file::read_records(reader, history.table))
        return std::nullopt;
    return history;
}

// The two files as one: a copy may be moving a record between them while
// they are read without the lock, so they are read again until neither
// changed meanwhile (a move on its way is read as made).
OnFile read_files(const LearnerRecords &records)
{
    OnFile on_file;
    const auto table_bytes = [&] { return text_file::read_bytes(records.results_path()); };
    results_file::Table table;
    results_file::Table archive;
    for (int tries = 0; tries < 50; ++tries) {
        if (const auto moving = read_move(records)) {
            on_file.history = *moving;
            return on_file;
        }
        const auto before = table_bytes();
        table = results_file::read(records.results_path());
        archive = results_file::read(records.archive_path(), results_file::unlimited);
        if (!QFileInfo::exists(moving_path(records)) && table_bytes() == before)
            break;
    }
    on_file.history.table = table.records;
    on_file.history.archive = archive.records;
    on_file.keep_table = table.keep_old;
    on_file.keep_archive = archive.keep_old;
    on_file.history.damaged = table.keep_old || archive.keep_old;
    return on_file;
}

bool remove_file(const QString &path) { return QFile::remove(path) || !QFileInfo::exists(path); }

// Puts a move that was written in place: the archive, then the results file.
// A move that cannot be read (edited by hand) is set aside.
bool finish_move(const LearnerRecords &records, bool keep_table = false, bool keep_archive = false)
{
    const QString path = moving_path(records);
    if (!QFileInfo::exists(path))
        return true;
    const auto move = read_move(records);
    if (!move) {
        remove_file(path + QStringLiteral(".bak"));
        return QFile::rename(path, path + QStringLiteral(".bak"));
    }
    const bool archived = move->archive.isEmpty()
                              ? remove_file(records.archive_path())
                              : results_file::write(records.archive_path(), move->archive, keep_archive);
    return archived && results_file::write(records.results_path(), move->table, keep_table) && remove_file(path);
}

// Writes the history in place of what was on file: the results file alone, or
// through a move when the archive changes too, so that a copy killed half-way
// leaves no record in both files and none in neither.
bool write_history(const LearnerRecords &records, OnFile &on_file, const History &after)
{
    if (after.archive == on_file.history.archive)
        return results_file::write(records.results_path(), after.table, on_file.keep_table);
    if (!QDir().mkpath(QFileInfo(records.archive_path()).absolutePath()))
        return false;
    if (!text_file::write(moving_path(records),
                          results_file::text_of(after.archive) + results_file::text_of(after.table)))
        return false;
    // Made: putting it in place may fail now and is done again by the next change.
    finish_move(records, std::exchange(on_file.keep_table, false), std::exchange(on_file.keep_archive, false));
    return true;
}

// The newest record goes last; the results file keeps the newest 100.
void add(History &history, const Record &record)
{
    history.table << record;
    while (history.table.size() > results_file::most_records)
        history.archive << history.table.takeFirst();
}

std::optional<Record> newest(const History &history)
{
    if (!history.table.isEmpty())
        return history.table.last();
    if (!history.archive.isEmpty())
        return history.archive.last();
    return std::nullopt;
}

// The record takes the grade of the newest one before it, whatever it says.
void follow(Recording &recording, const History &before)
{
    const auto previous = newest(before);
    recording.had_previous = previous.has_value();
    recording.previous_name = previous ? (*previous)[0] : QString();
    recording.record[2] = previous ? (*previous)[2] : start_grade;
    recording.history = before;
}

// The log lines and the ink of a record just saved with that history number.
void keep_with(const LearnerRecords &records, Recording &recording, qsizetype number)
{
    recording.logged = recording.lines.isEmpty() || problem_log::append(records.log_path(), recording.lines);
    const QString ink = records.ink_path(recording.record, number);
    // A picture left under this key by an erase that could not remove it
    // must not stand for this record.
    recording.ink_kept = recording.ink.isNull() || ink_file::write(ink, recording.ink);
    if (recording.ink.isNull() || !recording.ink_kept)
        remove_file(ink);
}

// The pictures an older version named after their row (ink/k3はなこ_007.png).
struct RowNamedInk {
    QDir folder;
    QString prefix; // "k3はなこ_"
    QStringList names;
};

RowNamedInk row_named_ink(const LearnerRecords &records)
{
    const QFileInfo any_picture(ink_file::path_for(records.results_path(), QString()));
    RowNamedInk ink{any_picture.dir(), any_picture.fileName().chopped(4), {}};
    ink.names = ink.folder.entryList({ink.prefix + QStringLiteral("[0-9][0-9][0-9].png")}, QDir::Files);
    return ink;
}

// Row n of the results file as it stood then is the record with history
// number n: records never left that file and an erase took every picture.
// Each picture goes to its record's key; one with no writing drill at its
// row, or whose record has a picture already, stays as it is.
void adopt_row_named_ink(const LearnerRecords &records, const History &history)
{
    const RowNamedInk ink = row_named_ink(records);
    const QList<Record> all = history.all();
    for (const QString &name : ink.names) {
        const qsizetype number = name.mid(ink.prefix.size(), 3).toInt();
        if (number < 1 || number > all.size() || !all[number - 1][3].startsWith(QStringLiteral("かく,")))
            continue;
        const QString keyed = records.ink_path(all[number - 1], number);
        if (!QFileInfo::exists(keyed))
            QFile::rename(ink.folder.filePath(name), keyed);
    }
}

} // namespace

LearnerRecords::LearnerRecords(const QString &folder, bool everyone, const QString &name)
    : folder_(QDir(folder).absolutePath()), everyone_(everyone), name_(everyone ? QString() : name)
{
}

LearnerRecords LearnerRecords::everyone(const QString &folder) { return LearnerRecords(folder, true, QString()); }

LearnerRecords LearnerRecords::of_learner(const QString &folder, const QString &name)
{
    return LearnerRecords(folder, false, name);
}

LearnerRecords LearnerRecords::in_use()
{
    const auto &s = mkanji2::state();
    return LearnerRecords(program_folder::path(), !s.kojin_gakusyu, s.gakusyusya_mei);
}

QString LearnerRecords::stem() const { return QFileInfo(results_file::name_for(!everyone_, name_)).completeBaseName(); }

QString LearnerRecords::results_path() const { return QDir(folder_).filePath(results_file::name_for(!everyone_, name_)); }

QString LearnerRecords::archive_path() const
{
    return QDir(folder_).filePath(problem_log::folder_name + u'/' + stem() + archive_suffix);
}

QString LearnerRecords::log_path() const { return problem_log::path_for(results_path()); }

QString LearnerRecords::ink_path(const Record &record, qsizetype number) const
{
    // What never changes of a record once made: its place in the history,
    // its date, its content and its points (the name and grade may).
    const QString identity = QStringLiteral("%1\n%2\n%3\n%4").arg(number).arg(record[1], record[3], record[4]);
    const QByteArray key = QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha1).toHex();
    return ink_file::path_for(results_path(), QString::fromLatin1(key.left(ink_file::key_length)));
}

History LearnerRecords::read() const { return read_files(*this).history; }

void LearnerRecords::adopt_older_ink() const
{
    // Mostly there are none: no lock for that.
    if (row_named_ink(*this).names.isEmpty())
        return;
    const FileLock lock(results_path());
    if (lock.locked() && finish_move(*this))
        adopt_row_named_ink(*this, read_files(*this).history);
}

Recording LearnerRecords::record(const DrillResult &drill, const QDateTime &now,
                                 const std::function<void()> &on_held) const
{
    Recording recording;
    // A set named with characters the file cannot hold is recorded under its
    // name with stand-ins for them: the drill is never lost for its name.
    recording.record = {name_, now.toString(QStringLiteral("yy/MM/dd")), start_grade,
                        cp932::with_stand_ins(drill.gakusyu_naiyou),
                        QString::number(drill.points()) + QStringLiteral("点")};
    recording.lines = problem_log::lines_for(drill, now);
    recording.ink = drill.ink;
    // On the files as they are now, under the lock: another copy of the
    // program may have recorded a drill since this one's table was read.
    const FileLock lock(results_path(), on_held);
    if (!lock.locked() || !finish_move(*this)) {
        follow(recording, read());
        return recording;
    }
    OnFile on_file = read_files(*this);
    adopt_row_named_ink(*this, on_file.history);
    follow(recording, on_file.history);
    History after = on_file.history;
    add(after, recording.record);
    if (!write_history(*this, on_file, after))
        return recording;
    recording.history = after;
    recording.outcome = RecordsChange::saved;
    keep_with(*this, recording, recording.history.size());
    return recording;
}

RecordsChange LearnerRecords::save_name_and_grade(const History &seen, const QString &name, const QString &grade,
                                                  Recording *unsaved) const
{
    const FileLock lock(results_path());
    if (!lock.locked() || !finish_move(*this))
        return RecordsChange::failed;
    OnFile on_file = read_files(*this);
    adopt_row_named_ink(*this, on_file.history);
    const QList<Record> seen_records = seen.all();
    History after = on_file.history;
    // The records the window showed are still there, maybe with newer ones
    // after them (and the oldest moved to the archive meanwhile).
    if (after.all().mid(0, seen_records.size()) != seen_records)
        return RecordsChange::changed_elsewhere;
    if (unsaved) {
        Record record = unsaved->record;
        record[0] = name;
        record[2] = grade;
        add(after, record);
    } else if (!seen_records.isEmpty()) {
        const qsizetype newest_seen = seen_records.size() - 1;
        Record &record = newest_seen < after.archive.size() ? after.archive[newest_seen]
                                                            : after.table[newest_seen - after.archive.size()];
        record[0] = name;
        record[2] = grade;
    }
    if (!write_history(*this, on_file, after))
        return RecordsChange::failed;
    if (unsaved) {
        unsaved->record = after.table.last();
        unsaved->history = after;
        unsaved->outcome = RecordsChange::saved;
        keep_with(*this, *unsaved, after.size());
    }
    return RecordsChange::saved;
}

Erasure LearnerRecords::erase(const History &seen) const
{
    Erasure erasure;
    erasure.records = RecordsChange::failed;
    const FileLock lock(results_path());
    if (!lock.locked() || !finish_move(*this))
        return erasure;
    OnFile on_file = read_files(*this);
    // Only the records the window showed are erased: one recorded since then
    // is first shown, never dropped unseen.
    const QList<Record> now = on_file.history.all();
    if (!now.isEmpty() && now != seen.all()) {
        erasure.records = RecordsChange::changed_elsewhere;
        return erasure;
    }
    // The pictures first: one left behind must never stand for a later record.
    erasure.ink = ink_file::remove_all(results_path());
    if (!erasure.ink)
        return erasure;
    if (!write_history(*this, on_file, History{}))
        return erasure;
    erasure.records = RecordsChange::saved;
    erasure.log = problem_log::erase(log_path());
    return erasure;
}

bool LearnerRecords::create() const
{
    const FileLock lock(results_path());
    if (!lock.locked())
        return false;
    const bool cleared = ink_file::remove_all(results_path()) && problem_log::remove(log_path())
                         && remove_file(moving_path(*this)) && remove_file(archive_path());
    return cleared && results_file::write_empty(results_path());
}

bool LearnerRecords::remove() const
{
    const FileLock lock(results_path());
    if (!lock.locked())
        return false;
    // The pictures first: a new learner of the same name must not find them.
    bool removed = ink_file::remove_all(results_path());
    removed = problem_log::remove(log_path()) && removed;
    removed = remove_file(moving_path(*this)) && removed;
    removed = remove_file(archive_path()) && removed;
    return remove_file(results_path()) && removed;
}

bool LearnerRecords::rename(const QString &new_name) const
{
    const LearnerRecords to = of_learner(folder_, new_name);
    if (everyone_ || new_name == name_)
        return false;
    const FileLock lock(results_path());
    const FileLock new_lock(to.results_path());
    if (!lock.locked() || !new_lock.locked() || !finish_move(*this))
        return false;
    const QDir ink_folder = QFileInfo(ink_file::path_for(results_path(), QString())).dir();
    const QString ink_prefix = stem() + u'_';
    QList<std::pair<QString, QString>> moves{{results_path(), to.results_path()},
                                             {archive_path(), to.archive_path()},
                                             {log_path(), to.log_path()}};
    for (const QString &kept : problem_log::kept_aside(log_path()))
        moves.append({kept, to.log_path() + kept.mid(log_path().size())});
    for (const QString &ink : ink_folder.entryList({ink_prefix + QStringLiteral("*.png")}, QDir::Files)) {
        const QString rest = ink.mid(ink_prefix.size());
        // Only this learner's: twelve digits of a key (or an old row number) and ".png".
        if (rest.size() == ink_file::key_length + 4 || rest.size() == 7)
            moves.append({ink_folder.filePath(ink), ink_folder.filePath(to.stem() + u'_' + rest)});
    }
    for (const auto &[from, into] : moves)
        if (QFileInfo::exists(into))
            return false;
    QList<std::pair<QString, QString>> done;
    for (const auto &[from, into] : moves) {
        if (!QFileInfo::exists(from))
            continue;
        if (!QFile::rename(from, into)) {
            // Back as it was: no learner is left with half of the files.
            for (const auto &[moved_from, moved_into] : done)
                QFile::rename(moved_into, moved_from);
            return false;
        }
        done.append({from, into});
    }
    return true;
}

std::optional<int> LearnerRecords::take_in(const LearnerRecords &other) const
{
    const FileLock lock(results_path());
    if (!lock.locked() || !finish_move(*this))
        return std::nullopt;
    OnFile on_file = read_files(*this);
    const auto lines_here = problem_log::read(log_path());
    const auto lines_there = problem_log::read(other.log_path());
    const History there = other.read();
    if (on_file.history.damaged || there.damaged || !lines_here || !lines_there)
        return std::nullopt;
    // What never changes of a record: as for its ink.
    const auto identity = [](const Record &record) { return QStringList{record[1], record[3], record[4]}; };
    QHash<QStringList, int> here;
    for (const Record &record : on_file.history.all())
        ++here[identity(record)];
    QHash<QStringList, int> seen_there;
    History after = on_file.history;
    QList<std::pair<qsizetype, qsizetype>> inks; // history numbers there and here
    const QList<Record> records_there = there.all();
    for (qsizetype k = 0; k < records_there.size(); ++k) {
        if (++seen_there[identity(records_there[k])] <= here.value(identity(records_there[k])))
            continue;
        add(after, records_there[k]);
        inks.append({k + 1, after.size()});
    }
    QList<problem_log::Line> missing;
    QHash<QString, int> logged;
    const auto line_key = [](const problem_log::Line &line) {
        return QStringList{line.when, line.content, QString::number(line.problem), line.kanji, line.reading,
                           QString::number(line.right), QString::number(line.redone)}
            .join(u'\n');
    };
    for (const problem_log::Line &line : *lines_here)
        ++logged[line_key(line)];
    QHash<QString, int> seen_lines;
    for (const problem_log::Line &line : *lines_there)
        if (++seen_lines[line_key(line)] > logged.value(line_key(line)))
            missing << line;
    if (after.size() > on_file.history.size() && !write_history(*this, on_file, after))
        return std::nullopt;
    bool kept = missing.isEmpty() || problem_log::append(log_path(), missing);
    const QList<Record> all = after.all();
    for (const auto &[number_there, number_here] : inks) {
        const Record &record = all[number_here - 1];
        if (const auto picture = other.ink(record, number_there); picture && !picture->isNull())
            kept = ink_file::write(ink_path(record, number_here), *picture) && kept;
    }
    if (!kept)
        return std::nullopt;
    return static_cast<int>(inks.size());
}

std::optional<QImage> LearnerRecords::ink(const Record &record, qsizetype number) const
{
    return ink_file::read(ink_path(record, number));
}

qsizetype LearnerRecords::longest_file_name(const QString &name)
{
    const LearnerRecords records(QString(), false, name);
    const QString stem = records.stem();
    const QStringList files{results_file::name_for(true, name), stem + archive_suffix, stem + moving_suffix,
                            QFileInfo(records.log_path()).fileName() + QStringLiteral(".bak"),
                            QFileInfo(records.ink_path(Record{}, 1)).fileName()};
    qsizetype longest = 0;
    for (const QString &file : files)
        longest = std::max(longest, (file + longest_suffix).toUtf8().size());
    return longest;
}
