#include "core/file_lock.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <utility>

namespace {

// What tells the lock in the way from the next one: each holder writes the
// lock file anew. A lock that is not there (just released) is a holder of its own.
QByteArray holder_of(const QString &lock_path)
{
    QFile file(lock_path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QByteArray::number(QFileInfo(file).lastModified().toMSecsSinceEpoch()) + '\n' + file.read(1024);
}

} // namespace

FileLock::FileLock(const QString &path, std::function<void()> on_held) : file_(path + QStringLiteral(".lock"))
{
    file_.setStaleLockTime(stale_after_ms);
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer in_the_way;
    in_the_way.start();
    QByteArray holder;
    // Short, uneven waits between tries: QLockFile's own wait doubles up to
    // seconds, and a copy that records again at once would starve it. A lock
    // that cannot be made at all (a read-only folder) fails at once. Each lock
    // in the way gets the whole wait from when it was first seen: one left by a
    // copy that died while taking it, after others had held it a while, must
    // still go stale before this copy gives up on it.
    while (!(locked_ = file_.tryLock(0)) && file_.error() == QLockFile::LockFailedError) {
        // Another copy's few milliseconds are no wait worth telling of.
        if (on_held && waited.elapsed() >= told_after_ms)
            std::exchange(on_held, nullptr)();
        const QByteArray now_held_by = holder_of(file_.fileName());
        if (now_held_by != holder) {
            holder = now_held_by;
            in_the_way.restart();
        }
        if (in_the_way.elapsed() >= wait_ms || waited.elapsed() >= longest_wait_ms)
            break;
        QThread::msleep(QRandomGenerator::global()->bounded(2, 20));
    }
}
