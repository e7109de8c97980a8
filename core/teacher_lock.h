#pragma once
// The teacher's PIN: four to eight digits, kept in the settings store only as
// a salted PBKDF2-HMAC-SHA256 hash. Three wrong PINs in a row lock the
// guarded commands for a minute; the count and the lock survive a restart.

#include <QDateTime>
#include <QString>

namespace teacher_lock {

constexpr int shortest_pin = 4;
constexpr int longest_pin = 8;
constexpr int default_iterations = 200000;
constexpr int wrong_in_a_row = 3;
constexpr int lock_seconds = 60;

bool is_valid_pin(const QString &pin);

bool is_set();

// Stores a new PIN (is_valid_pin must hold). False when the store could not be
// written. Tests may pass fewer iterations; the program never does.
bool set(const QString &pin, int iterations = default_iterations);

// Takes the PIN away. False when the store could not be written.
bool clear();

enum class Check {
    passed,
    wrong,
    locked, // this was the last wrong one allowed, or a lock is running
};

// Checks a PIN typed at now. While locked the PIN is not even looked at.
Check check(const QString &pin, const QDateTime &now);

bool is_locked(const QDateTime &now);

} // namespace teacher_lock
