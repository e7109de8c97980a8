#pragma once
// Every test case starts here: a temporary program folder and settings file,
// the shared state as at process start, and the scripted platform layer.

#include "tests/support/scripted_platform.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();

    QString program_folder() const { return folder_.path(); }
    QString file(const QString &name) const { return folder_.filePath(name); }

    // Writes raw bytes into the program folder (or anywhere, with a path).
    void write_bytes(const QString &name, const QByteArray &bytes) const;
    QByteArray read_bytes(const QString &name) const;
    // The shipped files (yomisettei.dat, k3siyou.dat, kanji23.dat) as installed.
    void install_shipped_files() const;
    // Everything the build put in the real program folder (data files, sounds,
    // the problem-set library), copied into this one.
    void copy_built_program_folder() const;

    ScriptedPlatform &platform;

private:
    // The program folder is alone in a folder of its own, so that what lands
    // beside it is this test's doing, not that of tests running alongside.
    QTemporaryDir root_;
    QDir folder_;
    QTemporaryDir settings_;
};

// Sets up what every test executable needs once (test paths, fonts).
void init_test_application();

// Closes and deletes every top-level window left open by a test.
void close_all_windows();

// Types text into a widget one character at a time, as a keyboard would.
class QWidget;
void type_text(QWidget *widget, const QString &text);

// The top-level window with that object name, or null.
QWidget *find_window(const QString &name);
