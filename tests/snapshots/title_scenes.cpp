// The title screen as a pupil first sees it, and with the results table on.

#include "core/shared_state.h"
#include "tests/snapshots/snapshot_registry.h"
#include "windows/common/navigator.h"

#include <QListWidget>

namespace {

const SnapshotRegistration title_first{"title", [](SnapshotContext &context) {
    mkanji2::state().hozon_basyo = QStringLiteral("app_path");
    context.save(navigator::show_title(), QStringLiteral("title"));
}};

const SnapshotRegistration title_results{"title_results_on", [](SnapshotContext &context) {
    mkanji2::state().hozon_basyo = QStringLiteral("app_path");
    mkanji2::state().seiseki_siyou = true;
    QWidget *title = navigator::show_title();
    auto *list = title->findChild<QListWidget *>(QStringLiteral("File1"));
    list->setCurrentRow(0);
    context.save(title, QStringLiteral("title_results_on"));
}};

} // namespace
