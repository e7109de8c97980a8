#include "tests/support/test_environment.h"

#include "core/program_folder.h"
#include "core/shared_state.h"
#include "windows/common/fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// A test that throws must end its executable at once. QtTest reports the
// failure and then terminates; the abort that follows would go to its crash
// handler, which waits on a debugger for a stack trace and never ends under CTest.
[[noreturn]] void end_at_once()
{
    std::fputs("A test threw an exception: the tests end here.\n", stderr);
    std::_Exit(EXIT_FAILURE);
}

[[maybe_unused]] const std::terminate_handler previous_handler = std::set_terminate(end_at_once);

} // namespace

TestEnvironment::TestEnvironment()
    : platform(ScriptedPlatform::install()), folder_(root_.filePath(QStringLiteral("program")))
{
    folder_.mkpath(QStringLiteral("."));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
    program_folder::use(folder_.path());
    program_folder::make_current();
    mkanji2::reset_state();
}

TestEnvironment::~TestEnvironment()
{
    close_all_windows();
    QDir::setCurrent(QDir::tempPath());
}

void TestEnvironment::write_bytes(const QString &name, const QByteArray &bytes) const
{
    QFile out(QDir(folder_.path()).filePath(name));
    if (!out.open(QIODevice::WriteOnly))
        qFatal("cannot write test file %s", qPrintable(name));
    out.write(bytes);
}

QByteArray TestEnvironment::read_bytes(const QString &name) const
{
    QFile in(QDir(folder_.path()).filePath(name));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return in.readAll();
}

void TestEnvironment::install_shipped_files() const
{
    write_bytes(QStringLiteral("yomisettei.dat"), "\"app_path\",\"Klee One\",#FALSE#,#FALSE#\r\n");
    write_bytes(QStringLiteral("k3siyou.dat"), " 0 \r\n");
    write_bytes(QStringLiteral("kanji23.dat"), "0\r\n");
}

void TestEnvironment::copy_built_program_folder() const
{
    const QDir built(qEnvironmentVariable("FUDEMARU_PROGRAM_FOLDER"));
    if (qEnvironmentVariableIsEmpty("FUDEMARU_PROGRAM_FOLDER") || !built.exists())
        qFatal("FUDEMARU_PROGRAM_FOLDER does not name the built program folder");
    const QStringList patterns{QStringLiteral("*.dat"), QStringLiteral("*.ka3"), QStringLiteral("*.wav"),
                               QStringLiteral("*.bin")};
    for (const QString &name : built.entryList(patterns, QDir::Files)) {
        QFile::remove(file(name));
        QFile::copy(built.filePath(name), file(name));
    }
}

void init_test_application()
{
    QStandardPaths::setTestModeEnabled(true);
    install_font_substitutions();
}

void close_all_windows()
{
    for (int round = 0; round < 5; ++round) {
        // Only windows nobody owns: a combo box's popup or a menu deleted on its
        // own, before its owner, leaves the owner pointing at it while it hides.
        QList<QWidget *> windows = QApplication::topLevelWidgets();
        windows.removeIf([](const QWidget *window) { return window->parentWidget() != nullptr; });
        if (windows.isEmpty())
            break;
        for (QWidget *window : windows)
            window->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void type_text(QWidget *widget, const QString &text)
{
    // One key a character: a character outside the basic plane is one key too.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

QWidget *find_window(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == name && !window->testAttribute(Qt::WA_WState_Hidden))
            return window;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == name)
            return window;
    return nullptr;
}
