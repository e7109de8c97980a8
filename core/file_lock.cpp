#include "core/file_lock.h"

FileLock::FileLock(const QString &path) : file_(path + QStringLiteral(".lock"))
{
    file_.setStaleLockTime(stale_after_ms);
    locked_ = file_.tryLock(wait_ms);
}
