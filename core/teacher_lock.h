#pragma once
// The teacher's PIN: four to eight digits, kept only as a salted
// PBKDF2-HMAC-SHA256 hash in kagi.dat in the program folder, beside the
// results it guards, so that every copy using the folder (another account,
// another computer on a shared folder) asks for the same PIN. Three wrong PINs
// in a row lock the guarded commands for a minute; the count and the lock
// are kept in the same file and survive a restart.

#include <QDateTime>
#include <QString>

namespace teacher_lock {

constexpr int shortest_pin = 4;
constexpr int longest_pin = 8;
constexpr int default_iterations = 200000;
// A count beyond this is no PIN the program stored (one try would take minutes).
constexpr int most_iterations = 5 * default_iterations;
constexpr int wrong_in_a_row = 3;
constexpr int lock_seconds = 60;

bool is_valid_pin(const QString &pin);

// The PIN file's path, for the messages that tell an adult what to do.
QString file_path();

enum class State {
    none,    // no PIN: nothing is guarded
    set,     // a PIN guards the commands
    damaged, // kagi.dat is there but cannot be read: guarded, and no PIN opens it
};

// A PIN still in the per-user settings store of an older version is moved to
// the program folder first (once; the store's copy goes).
State state();

// True while the guarded commands must ask: a PIN is set or the file is damaged.
bool is_set();

// Stores a new PIN (is_valid_pin must hold). False when the file could not be
// written. Tests may pass fewer iterations; the program never does.
bool set(const QString &pin, int iterations = default_iterations);

// Takes the PIN away. False when the file could not be removed.
bool clear();

enum class Check {
    passed,
    wrong,
    wrong_not_counted, // wrong, and the count could not be kept: no lock will follow
    locked,            // this was the last wrong one allowed, or a lock is running
    damaged,           // the file cannot be read: no PIN is looked at or counted
};

// Checks a PIN typed at now. While locked the PIN is not even looked at.
Check check(const QString &pin, const QDateTime &now);

bool is_locked(const QDateTime &now);

} // namespace teacher_lock
