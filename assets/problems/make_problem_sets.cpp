// Writes the shipped problem sets from the library table (core/library_table.h):
// one .ka3 per set, through the program's own problem-set writer, so the files
// are exactly what the editor would have saved. The notes stay in the table.
// With a list file it also removes the sets it wrote last time that the table
// no longer names (a renamed set would otherwise stay in the folder twice),
// and then lists what it wrote.
//
//   make_problem_sets TABLE FOLDER [LIST]

#include "core/library_table.h"
#include "core/problem_set_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {
int fail(const QString &message)
{
    std::fprintf(stderr, "make_problem_sets: %s\n", qPrintable(message));
    return 1;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 4)
        return fail(QStringLiteral("usage: make_problem_sets TABLE FOLDER [LIST]"));
    const LibraryTable table = read_library_table_file(args[1]);
    if (!table.errors.isEmpty())
        return fail(table.errors.join(u'\n'));
    QDir().mkpath(args[2]);
    QStringList written;
    for (const LibrarySet &set : table.sets)
        written.append(set.name + QStringLiteral(".ka3"));
    if (args.size() == 4) {
        QFile list(args[3]);
        if (list.open(QIODevice::ReadOnly))
            for (const QString &name : QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts))
                if (!written.contains(name) && !name.contains(u'/'))
                    QFile::remove(QDir(args[2]).filePath(name));
    }
    for (const LibrarySet &set : table.sets) {
        if (set.count != 10)
            return fail(QStringLiteral("set %1 has %2 problems, not ten").arg(set.name).arg(set.count));
        const QString path = QDir(args[2]).filePath(set.name + QStringLiteral(".ka3"));
        if (!write_problem_set(path, set.problems))
            return fail(QStringLiteral("cannot write %1").arg(path));
    }
    if (args.size() == 4) {
        QSaveFile list(args[3]);
        if (!list.open(QIODevice::WriteOnly) || list.write(written.join(u'\n').toUtf8() + '\n') < 0 ||
            !list.commit())
            return fail(QStringLiteral("cannot write %1").arg(args[3]));
    }
    return 0;
}
