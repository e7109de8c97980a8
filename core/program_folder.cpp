#include "core/program_folder.h"

#include "core/text_file.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace program_folder {

namespace {

QString &chosen()
{
    static QString folder;
    return folder;
}

QString &unusable()
{
    static QString folder;
    return folder;
}

bool writable(const QString &folder)
{
    QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// What the program wrote into the user's folder, name by name, as the
// SHA-256 of the bytes: "hash name" lines in UTF-8.
const QString list_name = QStringLiteral(".fudemaru_shipped");

// The user's files: seeded once, then theirs.
const QStringList user_data{QStringLiteral("yomisettei.dat"), QStringLiteral("k3siyou.dat"),
                            QStringLiteral("kanji23.dat")};

bool is_problem_set(const QString &name)
{
    return name.endsWith(QStringLiteral(".ka3"), Qt::CaseInsensitive)
        || name.endsWith(QStringLiteral(".kam"), Qt::CaseInsensitive);
}

QByteArray hash_of(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

QMap<QString, QByteArray> read_list(const QString &path)
{
    QMap<QString, QByteArray> written;
    const auto bytes = text_file::read_bytes(path);
    if (!bytes)
        return written;
    for (const QByteArray &line : bytes->split('\n')) {
        const qsizetype space = line.indexOf(' ');
        if (space == 64)
            written.insert(QString::fromUtf8(line.mid(space + 1)), line.left(space));
    }
    return written;
}

bool write_list(const QString &path, const QMap<QString, QByteArray> &written)
{
    QByteArray bytes;
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        bytes += it.value() + ' ' + it.key().toUtf8() + '\n';
    return text_file::write_bytes(path, bytes);
}

std::optional<QByteArray> hash_of_file(const QString &path)
{
    const auto bytes = text_file::read_bytes(path);
    return bytes ? std::optional<QByteArray>(hash_of(*bytes)) : std::nullopt;
}

// Reading and hashing every shipped file and its copy at each start is most
// of an installed start's cost. A pair found in step is remembered by the
// files' sizes and times ("name<TAB>stamps" lines); at the next start a pair
// with the same stamps is taken as still in step. Any write changes a file's
// change time, which nobody can set back. A change in the same clock tick as
// the stamp would keep it: like git's index, a stamp is trusted only when
// the files changed before the list of stamps was written.
const QString stamps_name = QStringLiteral(".fudemaru_stamps");

struct Stamp {
    QByteArray text;
    qint64 changed_ns = 0;
};

#ifdef Q_OS_UNIX
qint64 nanoseconds(const timespec &time) { return qint64(time.tv_sec) * 1000000000 + time.tv_nsec; }
#endif

// When the file was last written, in nanoseconds; 0 when it is not there.
qint64 modified_ns(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? nanoseconds(status.st_mtim) : 0;
#else
    return 0;
#endif
}

// The shipped file's and the copy's size, modification and change times
// (straight from the file system: QFileInfo's local times cost a time-zone
// lookup each). Elsewhere than on Unix there are none, and every start hashes.
std::optional<Stamp> stamp_of(const QString &shipped, const QString &copy)
{
#ifdef Q_OS_UNIX
    Stamp stamp;
    for (const QString &path : {shipped, copy}) {
        struct stat status {};
        if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
            return std::nullopt;
        const qint64 changed = nanoseconds(status.st_ctim);
        stamp.text += QByteArray::number(qint64(status.st_size)) + ':'
                    + QByteArray::number(nanoseconds(status.st_mtim)) + ':' + QByteArray::number(changed) + ' ';
        stamp.changed_ns = std::max(stamp.changed_ns, changed);
    }
    stamp.text.chop(1);
    return stamp;
#else
    Q_UNUSED(shipped);
    Q_UNUSED(copy);
    return std::nullopt;
#endif
}

QMap<QString, QByteArray> read_stamps(const QString &path)
{
    QMap<QString, QByteArray> stamps;
    const auto bytes = text_file::read_bytes(path);
    if (!bytes)
        return stamps;
    for (const QByteArray &line : bytes->split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0)
            stamps.insert(QString::fromUtf8(line.left(tab)), line.mid(tab + 1));
    }
    return stamps;
}

bool write_stamps(const QString &path, const QMap<QString, QByteArray> &stamps)
{
    QByteArray bytes;
    for (auto it = stamps.cbegin(); it != stamps.cend(); ++it)
        bytes += it.key().toUtf8() + '\t' + it.value() + '\n';
    return text_file::write_bytes(path, bytes);
}

// Installed as a package: the executable in bin/, what it ships in share/fudemaru/.
QString installed_files(const QString &executable_folder)
{
    const QString folder = QDir::cleanPath(executable_folder + QStringLiteral("/../share/fudemaru"));
    return QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace

bool refresh(const QString &shipped, const QString &own)
{
    if (!QDir().mkpath(own) || !writable(own))
        return false;
    const QDir source(shipped);
    const QDir target(own);
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QMap<QString, QByteArray> before = read_list(target.filePath(list_name));
    const QString stamps_path = target.filePath(stamps_name);
    const QMap<QString, QByteArray> stamps_before = read_stamps(stamps_path);
    const qint64 stamped_ns = modified_ns(stamps_path);
    QMap<QString, QByteArray> stamps;
    bool stamped_too_soon = false;
    QMap<QString, QByteArray> written;
    QStringList shipped_names;
    for (const QString &name : source.entryList(QDir::Files)) {
        if (name == executable || name == list_name)
            continue;
        shipped_names << name;
        const QString to = target.filePath(name);
        const bool there = QFileInfo::exists(to);
        if (user_data.contains(name)) {
            // A copy keeps the mode of a read-only original: the user's own must take saves.
            if (!there && QFile::copy(source.filePath(name), to))
                QFile::setPermissions(to, QFile::permissions(to) | QFile::WriteOwner | QFile::WriteUser);
            continue;
        }
        if (const auto stamp = stamp_of(source.filePath(name), to);
            stamp && before.contains(name) && stamps_before.value(name) == stamp->text) {
            if (stamp->changed_ns < stamped_ns) {
                written.insert(name, before.value(name));
                stamps.insert(name, stamp->text);
                continue;
            }
            stamped_too_soon = true;
        }
        const auto bytes = text_file::read_bytes(source.filePath(name));
        if (!bytes)
            continue;
        const QByteArray new_hash = hash_of(*bytes);
        const auto old_hash = there ? hash_of_file(to) : std::nullopt;
        const bool teachers = is_problem_set(name)
                           && (there ? old_hash != new_hash && old_hash != before.value(name)
                                     : before.contains(name)); // changed, or deleted
        if (teachers) {
            if (before.contains(name))
                written.insert(name, before.value(name));
            continue;
        }
        if (old_hash == new_hash || text_file::write_bytes(to, *bytes)) {
            written.insert(name, new_hash);
            if (const auto stamp = stamp_of(source.filePath(name), to))
                stamps.insert(name, stamp->text);
        } else if (before.contains(name)) {
            written.insert(name, before.value(name));
        }
    }
    // Without them the next start only hashes again.
    if (stamps != stamps_before || stamped_too_soon)
        write_stamps(stamps_path, stamps);
    // What this version no longer ships goes, unless someone changed it.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (shipped_names.contains(it.key()))
            continue;
        const QString to = target.filePath(it.key());
        if (hash_of_file(to) == it.value())
            QFile::remove(to);
    }
    return written == before || write_list(target.filePath(list_name), written);
}

void use_installed(const QString &shipped, const QString &own)
{
    const bool usable = refresh(shipped, own);
    chosen() = QDir(usable ? own : shipped).absolutePath();
    unusable() = usable ? QString() : QDir(own).absolutePath();
}

QString path()
{
    if (chosen().isEmpty()) {
        const QString beside = QCoreApplication::applicationDirPath();
        const QString installed = installed_files(beside);
        const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!installed.isEmpty())
            use_installed(installed, own);
        else if (writable(beside))
            chosen() = beside;
        else
            use_installed(beside, own);
    }
    return chosen();
}

QString unusable_folder() { return unusable(); }

void use(const QString &folder)
{
    chosen() = QDir(folder).absolutePath();
    unusable().clear();
}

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
