// The problem folder window, opened on a problem folder with subfolders.

#include "core/shared_state.h"
#include "tests/snapshots/snapshot_registry.h"
#include "windows/common/navigator.h"

#include <QDir>

namespace {

const SnapshotRegistration folder_window{"folder", [](SnapshotContext &context) {
    const QDir program(context.env.program_folder());
    for (const char *name : {"3年1組", "3年2組", "しゅくだい"})
        program.mkpath(QStringLiteral("もんだい/") + QString::fromUtf8(name));
    QDir::setCurrent(program.filePath(QStringLiteral("もんだい")));
    context.save(navigator::show(WindowKind::folder), QStringLiteral("folder"));
}};

} // namespace
