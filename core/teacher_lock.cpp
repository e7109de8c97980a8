#include "core/teacher_lock.h"

#include "core/startup.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>
#include <algorithm>

namespace teacher_lock {

namespace {

const QString salt_key = QStringLiteral("teacher/pin_salt");
const QString hash_key = QStringLiteral("teacher/pin_hash");
const QString iterations_key = QStringLiteral("teacher/pin_iterations");
const QString wrong_key = QStringLiteral("teacher/wrong_tries");
const QString locked_key = QStringLiteral("teacher/locked_until");

constexpr int salt_bytes = 16;
constexpr int hash_bytes = 32;

// PBKDF2 (RFC 8018) with HMAC-SHA-256, written out here: Qt's own lives in
// Qt Network, a library the program would otherwise load at every start for
// this alone. The 32 bytes are the first block.
QByteArray derive(const QString &pin, const QByteArray &salt, int iterations)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, pin.toUtf8());
    mac.addData(salt);
    mac.addData("\0\0\0\1", 4);
    QByteArray u = mac.result();
    QByteArray key = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype k = 0; k < key.size(); ++k)
            key[k] = static_cast<char>(key[k] ^ u[k]);
    }
    static_assert(hash_bytes == 32, "one SHA-256 block");
    return key;
}

// Takes as long for a near miss as for a far one.
bool same_bytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

bool synced(QSettings &store)
{
    store.sync();
    return store.status() == QSettings::NoError;
}

void count_wrong(QSettings &store, const QDateTime &now)
{
    const int wrong = store.value(wrong_key, 0).toInt() + 1;
    if (wrong >= wrong_in_a_row) {
        store.setValue(wrong_key, 0);
        store.setValue(locked_key, now.addSecs(lock_seconds).toSecsSinceEpoch());
    } else {
        store.setValue(wrong_key, wrong);
    }
    store.sync();
}

} // namespace

bool is_valid_pin(const QString &pin)
{
    if (pin.size() < shortest_pin || pin.size() > longest_pin)
        return false;
    return std::all_of(pin.begin(), pin.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool is_set()
{
    const QSettings store = mkanji2::settings_store();
    return !store.value(hash_key).toString().isEmpty();
}

bool set(const QString &pin, int iterations)
{
    if (!is_valid_pin(pin) || iterations < 1)
        return false;
    QByteArray salt(salt_bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    QSettings store = mkanji2::settings_store();
    store.setValue(salt_key, QString::fromLatin1(salt.toBase64()));
    store.setValue(hash_key, QString::fromLatin1(derive(pin, salt, iterations).toBase64()));
    store.setValue(iterations_key, iterations);
    store.remove(wrong_key);
    store.remove(locked_key);
    return synced(store);
}

bool clear()
{
    QSettings store = mkanji2::settings_store();
    store.remove(QStringLiteral("teacher"));
    return synced(store);
}

bool is_locked(const QDateTime &now)
{
    const QSettings store = mkanji2::settings_store();
    if (!store.contains(locked_key))
        return false;
    const qint64 until = store.value(locked_key).toLongLong();
    const qint64 seconds = now.toSecsSinceEpoch();
    // A clock put back must not lock for longer than a minute from now.
    return seconds < until && until - seconds <= lock_seconds;
}

Check check(const QString &pin, const QDateTime &now)
{
    if (is_locked(now))
        return Check::locked;
    QSettings store = mkanji2::settings_store();
    const QByteArray salt = QByteArray::fromBase64(store.value(salt_key).toString().toLatin1());
    const QByteArray hash = QByteArray::fromBase64(store.value(hash_key).toString().toLatin1());
    const int iterations = store.value(iterations_key, default_iterations).toInt();
    if (!hash.isEmpty() && iterations > 0 && is_valid_pin(pin) && same_bytes(derive(pin, salt, iterations), hash)) {
        store.remove(wrong_key);
        store.remove(locked_key);
        store.sync();
        return Check::passed;
    }
    count_wrong(store, now);
    return is_locked(now) ? Check::locked : Check::wrong;
}

} // namespace teacher_lock
