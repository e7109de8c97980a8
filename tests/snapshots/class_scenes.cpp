// The class overview on a class of 30, a learner's results window with the
// points chart and the missed kanji, and the printed report's first pages.

#include "core/class_summary.h"
#include "core/shared_state.h"
#include "tests/snapshots/snapshot_registry.h"
#include "tests/support/class_fixture.h"
#include "windows/common/navigator.h"
#include "windows/results/class_report.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmkurasu.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <cstdio>

namespace {

const SnapshotRegistration class_overview{"class_overview", [](SnapshotContext &context) {
    make_class_fixture(context.env.program_folder(), 30, 50, 20);
    context.save(navigator::show(WindowKind::class_overview), QStringLiteral("class_overview"));
}};

// One learner's log with a line of bytes that are text in no encoding: the
// name marked, the legend under the table.
const SnapshotRegistration class_overview_repaired{"class_overview_repaired", [](SnapshotContext &context) {
    make_class_fixture(context.env.program_folder(), 30, 50, 20);
    const QDir logs(QDir(context.env.program_folder()).filePath(QStringLiteral("kiroku")));
    QFile log(logs.filePath(logs.entryList({QStringLiteral("k3*.csv")}, QDir::Files, QDir::Name).value(0)));
    if (log.open(QIODevice::Append))
        log.write("\xff\xfe\r\n");
    log.close();
    context.save(navigator::show(WindowKind::class_overview), QStringLiteral("class_overview_repaired"));
}};

// The sets tab over the shipped sets, the learners having done some of them.
const SnapshotRegistration class_overview_sets{"class_overview_sets", [](SnapshotContext &context) {
    context.env.copy_built_program_folder();
    QStringList sets = QDir(context.env.program_folder()).entryList({QStringLiteral("*.ka3")}, QDir::Files, QDir::Name);
    for (QString &set : sets)
        set.chop(4);
    make_class_fixture(context.env.program_folder(), 30, 50, 20, sets.mid(0, 24));
    auto *window = qobject_cast<frmkurasu *>(navigator::show(WindowKind::class_overview));
    window->tabkurasu->setCurrentWidget(window->tabsetto);
    context.save(window, QStringLiteral("class_overview_sets"));
}};

const SnapshotRegistration results_chart{"results_chart", [](SnapshotContext &context) {
    make_class_fixture(context.env.program_folder(), 3, 30, 0);
    auto &s = mkanji2::state();
    s.kojin_gakusyu = true;
    s.gakusyusya_mei = QStringLiteral("うた");
    auto *window = new frmkekka;
    window->show();
    context.save(window, QStringLiteral("results_chart"));
}};

const SnapshotRegistration class_report{"class_report", [](SnapshotContext &context) {
    make_class_fixture(context.env.program_folder(), 30, 50, 20);
    const QString pdf = QDir(context.out_dir).filePath(QStringLiteral("class_report.pdf"));
    const QDate today(2026, 4, 8);
    write_class_report(pdf,
                       class_summary::summarise_class(class_summary::read_class(context.env.program_folder(), QString()),
                                                      class_summary::Period::all, today),
                       QDateTime(today, QTime(9, 30)), QStringLiteral("３年１組"));
    // The class page and the first learner's page, as paper shows them.
    const int status = QProcess::execute(QStringLiteral("pdftoppm"),
                                         {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                          QStringLiteral("2"), pdf,
                                          QDir(context.out_dir).filePath(QStringLiteral("class_report"))});
    std::printf("%s (pdftoppm %d)\n", qPrintable(pdf), status);
}};

} // namespace
