#include "core/file_lock.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

FileLock::FileLock(const QString &path) : file_(path + QStringLiteral(".lock"))
{
    file_.setStaleLockTime(stale_after_ms);
    QElapsedTimer waited;
    waited.start();
    // Short, uneven waits between tries: QLockFile's own wait doubles up to
    // seconds, and a copy that records again at once would starve it. A lock
    // that cannot be made at all (a read-only folder) fails at once.
    while (!(locked_ = file_.tryLock(0)) && file_.error() == QLockFile::LockFailedError
           && waited.elapsed() < wait_ms)
        QThread::msleep(QRandomGenerator::global()->bounded(2, 20));
}
