// Prints the checker's report over a library table: the faults, the warnings
// no note waives, the waived findings with their reasons, and with --coverage
// the table of how each kanji of grade 3 is practised (docs/library.md holds
// it). Exits 1 when anything but waived findings remains.
//
//   check_library TABLE [--coverage]

#include "core/library_check.h"
#include "core/library_coverage_table.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
void print(const char *heading, const QStringList &lines)
{
    std::printf("%s: %lld\n", heading, static_cast<long long>(lines.size()));
    for (const QString &line : lines)
        std::printf("  %s\n", qPrintable(line));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: check_library TABLE [--coverage]\n");
        return 2;
    }
    const LibraryTable table = read_library_table_file(args[1]);
    const Dictionary &dictionary = Dictionary::installed();
    if (args.contains(QStringLiteral("--coverage"))) {
        std::printf("%s", qPrintable(coverage_table(library_coverage(table.sets, dictionary))));
        return 0;
    }
    const LibraryReport report = check_library_sets(table.sets, dictionary);
    const LibraryReport depth = check_library_depth(table.sets, dictionary);
    const QStringList coverage =
        check_library_coverage(table.sets, dictionary) + depth.faults + check_library_order(table.sets, dictionary);
    int problems = 0;
    for (const LibrarySet &set : table.sets)
        problems += set.count;
    std::printf("%lld sets, %d problems\n", static_cast<long long>(table.sets.size()), problems);
    print("table errors", table.errors);
    print("faults", report.faults + coverage);
    print("warnings", report.warnings);
    print("waived", report.waived + depth.waived);
    return table.errors.isEmpty() && report.faults.isEmpty() && coverage.isEmpty() && report.warnings.isEmpty()
               ? 0
               : 1;
}
