#include "core/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace program_folder {

namespace {

QString &chosen()
{
    static QString folder;
    return folder;
}

bool writable(const QString &folder)
{
    QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// A system-wide install: give the user a folder of their own, seeded with the
// shipped files it does not hold yet, so that results and settings can be saved.
QString per_user_copy(const QString &shipped)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    const QDir source(shipped);
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    for (const QString &name : source.entryList(QDir::Files)) {
        if (name == executable)
            continue;
        const QString target = folder + u'/' + name;
        // A copy keeps the mode of a read-only original: the user's own must take saves.
        if (!QFileInfo::exists(target) && QFile::copy(source.filePath(name), target))
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::WriteUser);
    }
    return folder;
}

// Installed as a package: the executable in bin/, what it ships in share/fudemaru/.
QString installed_files(const QString &executable_folder)
{
    const QString folder = QDir::cleanPath(executable_folder + QStringLiteral("/../share/fudemaru"));
    return QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

QString path()
{
    if (chosen().isEmpty()) {
        const QString beside = QCoreApplication::applicationDirPath();
        const QString installed = installed_files(beside);
        if (!installed.isEmpty())
            chosen() = per_user_copy(installed);
        else
            chosen() = writable(beside) ? beside : per_user_copy(beside);
    }
    return chosen();
}

void use(const QString &folder) { chosen() = QDir(folder).absolutePath(); }

bool make_current() { return QDir::setCurrent(path()); }

QString enter_problem_folder(const QString &hozon_basyo)
{
    if (hozon_basyo != QStringLiteral("app_path")) {
        const QString &folder = hozon_basyo;
        if (!folder.isEmpty() && QFileInfo(folder).isDir() && QDir::setCurrent(folder))
            return QDir::currentPath();
    }
    make_current();
    return path();
}

} // namespace program_folder
