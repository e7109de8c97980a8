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

// A system-wide install: give the user a folder of their own, seeded once with
// the shipped files so that results and settings can be saved.
QString per_user_copy(const QString &shipped)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    const QDir source(shipped);
    const QStringList patterns{QStringLiteral("*.dat"), QStringLiteral("*.ka3"),
                               QStringLiteral("*.wav")};
    for (const QString &name : source.entryList(patterns, QDir::Files)) {
        const QString target = folder + u'/' + name;
        // A copy keeps the mode of a read-only original: the user's own must take saves.
        if (!QFileInfo::exists(target) && QFile::copy(source.filePath(name), target))
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner | QFile::WriteUser);
    }
    return folder;
}

} // namespace

QString path()
{
    if (chosen().isEmpty()) {
        const QString shipped = QCoreApplication::applicationDirPath();
        chosen() = writable(shipped) ? shipped : per_user_copy(shipped);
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
