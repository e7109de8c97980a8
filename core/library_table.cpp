#include "core/library_table.h"

#include <QFile>
#include <algorithm>

LibraryTable read_library_table(const QString &text)
{
    LibraryTable table;
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 1; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto error = [&](const QString &what) {
            table.errors.append(QStringLiteral("line %1: %2").arg(n + 1).arg(what));
        };
        // Cells are taken as written: a question may begin or end with a full-width space.
        const QStringList cells = line.split(u'\t');
        if (cells.size() < 5 || cells.size() > 6) {
            error(QStringLiteral("%1 cells, not five or six").arg(cells.size()));
            continue;
        }
        bool position_ok = false;
        bool length_ok = false;
        const qint16 position = cells[3].toShort(&position_ok);
        const qint16 length = cells[4].toShort(&length_ok);
        if (!position_ok || !length_ok) {
            error(QStringLiteral("position and length must be whole numbers"));
            continue;
        }
        auto set = std::find_if(table.sets.begin(), table.sets.end(),
                                [&](const LibrarySet &s) { return s.name == cells[0]; });
        if (set == table.sets.end()) {
            table.sets.append(LibrarySet{cells[0]});
            set = table.sets.end() - 1;
        }
        const int k = set->count;
        if (k >= static_cast<int>(set->notes.size())) {
            error(QStringLiteral("set %1 has more than ten problems").arg(set->name));
            continue;
        }
        set->problems.mondai_bun[k] = cells[1];
        set->problems.kotae[k] = cells[2];
        set->problems.ichi[k] = position;
        set->problems.mojisu[k] = length;
        set->notes[k] = cells.size() > 5 ? cells[5] : QString();
        set->problems.mondai_last = static_cast<qint16>(k);
        ++set->count;
    }
    return table;
}

LibraryTable read_library_table_file(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LibraryTable table;
        table.errors.append(QStringLiteral("cannot read %1").arg(path));
        return table;
    }
    return read_library_table(QString::fromUtf8(file.readAll()));
}
