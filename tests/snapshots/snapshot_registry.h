#pragma once
// Scenes for the snapshot tool and the layout test: each window folder
// registers the states of its windows worth looking at; the tool renders
// them to PNG, the layout test checks each of them.

#include "tests/support/test_environment.h"

#include <QString>
#include <functional>
#include <map>

class QWidget;

struct SnapshotContext {
    TestEnvironment &env;
    // Where a scene may leave files of its own (a report).
    QString out_dir;
    // What is done with each state: rendered, or checked.
    std::function<void(QWidget *window, const QString &name)> look;
    // Hands the window as it stands (all pending layout and paint done) to look.
    void save(QWidget *window, const QString &name) const;
};

using SnapshotScene = std::function<void(SnapshotContext &)>;

struct SnapshotRegistration {
    SnapshotRegistration(const char *name, SnapshotScene scene);
};

// Every registered scene by name.
const std::map<QString, SnapshotScene> &snapshot_scenes();
