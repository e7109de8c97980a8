#include "core/learner_list.h"

#include "core/cp932.h"
#include "core/learner_records.h"
#include "core/record_file.h"
#include "core/results_file.h"
#include "core/text_file.h"

#include <QDir>
#include <QFileInfo>

namespace learner_list {

namespace {

// Longest file name the file system must take.
constexpr qsizetype longest_file_name = 255;

// Path separators and what Windows file names cannot hold; the comma and the
// double quote would not read back from the list file.
const QString forbidden = QStringLiteral("/\\:*?\"<>|,");

// Whether the folder's file system takes a name in any letter case, tried on
// the learner list. A folder without one cannot tell and is taken to.
bool ignores_case(const QString &folder)
{
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(file_name)))
        return true;
    const QString other = file_name.toUpper();
    return QFileInfo::exists(dir.filePath(other))
        && !dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System).contains(other);
}

} // namespace

bool names_own_file(const QString &folder, const QString &name)
{
    const QString file = results_file::name_for(true, name);
    if (file == file_name)
        return true;
    return file.compare(file_name, Qt::CaseInsensitive) == 0 && ignores_case(folder);
}

bool is_usable_name(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u' ') || name.contains(QStringLiteral("..")))
        return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || forbidden.contains(c))
            return false;
    if (!cp932::can_store(name))
        return false;
    // Linux counts the bytes of a file name in UTF-8, Windows its UTF-16 units
    // (never more): every file of the learner's must fit, locks and all.
    return LearnerRecords::longest_file_name(name) <= longest_file_name;
}

bool may_add_name(const QString &name)
{
    const auto is_space = [](QChar c) { return c == u' ' || c == u'\u3000'; };
    return is_usable_name(name) && name != everyone_name && !is_space(name.front()) && !is_space(name.back());
}

List read(const QString &path)
{
    List list;
    if (!QFileInfo::exists(path))
        return list;
    list.keep_old = true;
    const QString folder = QFileInfo(path).absolutePath();
    const auto text = text_file::read(path);
    if (!text)
        return list;
    RecordReader reader(*text);
    qint16 count = 0;
    if (!reader.read_integer(count) || count < 0)
        return list;
    for (int k = 0; k < count; ++k) {
        QString name;
        if (!reader.read_text(name))
            return list;
        if (is_usable_name(name) && !names_own_file(folder, name))
            list.names << name;
        else
            list.refused << name;
    }
    list.keep_old = !list.refused.isEmpty();
    return list;
}

bool write(const QString &path, const QStringList &names, bool &keep_old)
{
    RecordWriter writer;
    writer.plain(static_cast<qint16>(names.size()));
    for (const QString &name : names)
        writer.plain(name);
    return text_file::write(path, writer.text(), keep_old);
}

LockedChange update(const QString &path, const std::function<bool(QStringList &names)> &change)
{
    const FileLock lock(path);
    if (!lock.locked())
        return LockedChange::failed;
    List list = read(path);
    if (!change(list.names))
        return LockedChange::left_alone;
    return write(path, list.names, list.keep_old) ? LockedChange::written : LockedChange::failed;
}

} // namespace learner_list
