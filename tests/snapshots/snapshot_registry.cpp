#include "tests/snapshots/snapshot_registry.h"

#include <QApplication>

namespace {
std::map<QString, SnapshotScene> &registered()
{
    static std::map<QString, SnapshotScene> scenes;
    return scenes;
}
} // namespace

SnapshotRegistration::SnapshotRegistration(const char *name, SnapshotScene scene)
{
    registered()[QString::fromUtf8(name)] = std::move(scene);
}

const std::map<QString, SnapshotScene> &snapshot_scenes() { return registered(); }

void SnapshotContext::save(QWidget *window, const QString &name) const
{
    QApplication::processEvents();
    look(window, name);
}
