#pragma once
// Scenes for the snapshot tool: each window folder registers the states of
// its windows worth looking at, and the tool renders them to PNG.

#include "tests/support/test_environment.h"

#include <QString>
#include <functional>

class QWidget;

struct SnapshotContext {
    TestEnvironment &env;
    QString out_dir;
    // Renders the window as it stands (all pending layout and paint done).
    void save(QWidget *window, const QString &name) const;
};

using SnapshotScene = std::function<void(SnapshotContext &)>;

struct SnapshotRegistration {
    SnapshotRegistration(const char *name, SnapshotScene scene);
};
