// Writes the shipped problem sets from the library table: one .ka3 per set,
// through the program's own problem-set writer, so the files are exactly what
// the editor would have saved.
//
// Table: UTF-8, tab-separated, a header line, then one problem per line:
//   set <TAB> question <TAB> answer <TAB> position <TAB> length <TAB> note
// Lines starting with # are comments.

#include "core/problem_set_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QStringList>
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
    if (args.size() != 3)
        return fail(QStringLiteral("usage: make_problem_sets TABLE FOLDER"));
    QFile table(args[1]);
    if (!table.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(args[1]));
    const QStringList lines = QString::fromUtf8(table.readAll()).split(u'\n');

    QMap<QString, ProblemSet> sets;
    QMap<QString, int> counts;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cells = lines[n].split(u'\t');
        if (cells.size() < 5)
            return fail(QStringLiteral("line %1: five cells needed").arg(n + 1));
        const QString name = cells[0].trimmed();
        int &k = counts[name];
        if (k >= 10)
            return fail(QStringLiteral("line %1: set %2 has more than ten problems").arg(n + 1).arg(name));
        ProblemSet &set = sets[name];
        set.mondai_bun[k] = cells[1].trimmed();
        set.kotae[k] = cells[2].trimmed();
        set.ichi[k] = static_cast<qint16>(cells[3].trimmed().toInt());
        set.mojisu[k] = static_cast<qint16>(cells[4].trimmed().toInt());
        set.mondai_last = static_cast<qint16>(k);
        ++k;
    }
    QDir().mkpath(args[2]);
    for (auto it = sets.cbegin(); it != sets.cend(); ++it) {
        if (counts[it.key()] != 10)
            return fail(QStringLiteral("set %1 has %2 problems, not ten").arg(it.key()).arg(counts[it.key()]));
        const QString path = QDir(args[2]).filePath(it.key() + QStringLiteral(".ka3"));
        if (!write_problem_set(path, it.value()))
            return fail(QStringLiteral("cannot write %1").arg(path));
    }
    return 0;
}
