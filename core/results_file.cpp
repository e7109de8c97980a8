#include "core/results_file.h"

#include "core/record_file.h"
#include "core/text_file.h"

#include <QFile>
#include <QFileInfo>

namespace results_file {

QString name_for(bool kojin_gakusyu, const QString &gakusyusya_mei)
{
    return kojin_gakusyu ? QStringLiteral("k3") + gakusyusya_mei + QStringLiteral(".dat")
                         : QStringLiteral("kanji23.dat");
}

Table read(const QString &path, int most)
{
    Table table;
    if (!QFileInfo::exists(path))
        return table;
    table.keep_old = true;
    const auto text = text_file::read(path);
    if (!text)
        return table;
    RecordReader reader(*text);
    table.keep_old = !read_records(reader, table.records, most);
    return table;
}

bool read_records(RecordReader &reader, QList<Record> &records, int most)
{
    // A list longer than one count line can say goes on in further counts,
    // each full but the last.
    for (;;) {
        qint16 count = 0;
        if (!reader.read_integer(count) || count < 0)
            return false;
        for (int r = 0; r < count; ++r) {
            // Records past the limit are not read: the file must not be cut short unseen.
            if (records.size() >= most)
                return false;
            Record record;
            for (QString &field : record)
                if (!reader.read_untyped(field))
                    return false;
            records << record;
        }
        if (count < full_count || reader.at_end())
            return true;
    }
}

QString text_of(const QList<Record> &records)
{
    RecordWriter writer;
    qsizetype written = 0;
    qint16 count = 0;
    do {
        count = static_cast<qint16>(std::min<qsizetype>(full_count, records.size() - written));
        writer.quoted({count});
        for (const Record &record : records.mid(written, count))
            for (const QString &field : record)
                writer.quoted({field});
        written += count;
    } while (count == full_count);
    return writer.text();
}

bool write(const QString &path, const QList<Record> &records, bool &keep_old)
{
    return text_file::write(path, text_of(records), keep_old);
}

LockedChange update(const QString &path, const std::function<bool(QList<Record> &)> &change, int most)
{
    const FileLock lock(path);
    if (!lock.locked())
        return LockedChange::failed;
    Table table = read(path, most);
    if (!change(table.records))
        return LockedChange::left_alone;
    return write(path, table.records, table.keep_old) ? LockedChange::written : LockedChange::failed;
}

bool create_empty(const QString &path)
{
    const FileLock lock(path);
    return lock.locked() && write_empty(path);
}

bool write_empty(const QString &path)
{
    RecordWriter writer;
    writer.plain(qint16(0));
    bool keep_old = true;
    return text_file::write(path, writer.text(), keep_old);
}

bool remove(const QString &path)
{
    const FileLock lock(path);
    return lock.locked() && (QFile::remove(path) || !QFileInfo::exists(path));
}

} // namespace results_file
