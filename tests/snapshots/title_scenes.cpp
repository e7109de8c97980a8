// The title screen as a pupil first sees it, with the results table on, and
// in writing mode with a learner chosen.

#include "core/shared_state.h"
#include "tests/snapshots/snapshot_registry.h"
#include "windows/common/navigator.h"

#include <QListWidget>
#include <QPushButton>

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

const SnapshotRegistration title_learner{"title_learner", [](SnapshotContext &context) {
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    s.seiseki_siyou = true;
    s.kojin_gakusyu = true;
    s.gakusyusya_mei = QStringLiteral("はなこ");
    QWidget *title = navigator::show_title();
    title->findChild<QPushButton *>(QStringLiteral("opkaki"))->click();
    context.save(title, QStringLiteral("title_learner"));
}};

} // namespace
