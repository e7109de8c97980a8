#pragma once
// A lock beside one file of the program folder ("NAME.lock"), held across the
// processes of this computer and the computers that share the folder, for
// one read-modify-write of that file. Every copy of the program that changes
// the file takes it first.

#include <QLockFile>
#include <QString>
#include <functional>

class FileLock {
public:
    // Waits for the lock of the file at path; locked() says whether it came.
    // on_held is called once when the lock has been in another holder's
    // hands for told_after_ms.
    explicit FileLock(const QString &path, std::function<void()> on_held = {});
    static constexpr int told_after_ms = 100;

    bool locked() const { return locked_; }

    // A holder that died (a crash, a computer switched off) leaves its lock
    // behind: on this computer it is seen at once, from another one when it is
    // older than this. No change of a file takes nearly as long.
    static constexpr int stale_after_ms = 10000;
    // Long enough for a lock left by another computer to go stale: the wait
    // for each lock in the way, from when this copy first saw it.
    static constexpr int wait_ms = stale_after_ms + 2000;
    // While other copies keep taking the lock in turn, this copy still gives
    // up after this long and reports the change as not made.
    static constexpr int longest_wait_ms = 3 * wait_ms;

private:
    QLockFile file_;
    bool locked_ = false;
};

// What a change of a file made under its lock came to.
enum class LockedChange {
    written,    // the change was made on the file as it stood
    left_alone, // the file as it stood needed no change or could not take it
    failed,     // no lock, or the file could not be written: it is as it was
};
