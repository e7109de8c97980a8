#include "core/teacher_lock.h"

#include "core/file_lock.h"
#include "core/program_folder.h"
#include "core/record_file.h"
#include "core/startup.h"
#include "core/text_file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSettings>
#include <algorithm>
#include <optional>

namespace teacher_lock {

namespace {

const QString file_name = QStringLiteral("kagi.dat");

// Where older versions kept the PIN: the per-user settings store.
const QString old_group = QStringLiteral("teacher");
const QString old_salt_key = QStringLiteral("teacher/pin_salt");
const QString old_hash_key = QStringLiteral("teacher/pin_hash");
const QString old_iterations_key = QStringLiteral("teacher/pin_iterations");
const QString old_wrong_key = QStringLiteral("teacher/wrong_tries");
const QString old_locked_key = QStringLiteral("teacher/locked_until");

constexpr int salt_bytes = 16;
constexpr int hash_bytes = 32;

// kagi.dat is one record of texts: salt and hash in base64, the iteration
// count, the wrong tries in a row and the end of a running lock (seconds
// since 1970, 0 for none).
struct Stored {
    QString salt;
    QString hash;
    QString iterations;
    QString wrong;
    QString locked_until;
};

// What the record holds, checked: a field that is not what the program
// writes makes the whole file damaged.
struct Lock {
    QByteArray salt;
    QByteArray hash;
    int iterations = 0;
    int wrong = 0;
    qint64 locked_until = 0;
};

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

std::optional<QByteArray> base64(const QString &text)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || text.isEmpty())
        return std::nullopt;
    return *decoded;
}

std::optional<Lock> checked(const Stored &stored)
{
    Lock lock;
    bool ok_iterations = false, ok_wrong = false, ok_until = false;
    const auto salt = base64(stored.salt);
    const auto hash = base64(stored.hash);
    lock.iterations = stored.iterations.toInt(&ok_iterations);
    lock.wrong = stored.wrong.toInt(&ok_wrong);
    lock.locked_until = stored.locked_until.toLongLong(&ok_until);
    // base64() hands back nothing for an empty text: a salt read is never empty.
    if (!salt || !hash || hash->size() != hash_bytes || !ok_iterations || lock.iterations < 1
        || lock.iterations > most_iterations || !ok_wrong || lock.wrong < 0 || lock.wrong >= wrong_in_a_row
        || !ok_until || lock.locked_until < 0)
        return std::nullopt;
    lock.salt = *salt;
    lock.hash = *hash;
    return lock;
}

Stored stored_form(const Lock &lock)
{
    return {QString::fromLatin1(lock.salt.toBase64()), QString::fromLatin1(lock.hash.toBase64()),
            QString::number(lock.iterations), QString::number(lock.wrong), QString::number(lock.locked_until)};
}

bool write_file(const Stored &stored)
{
    RecordWriter writer;
    writer.quoted({stored.salt, stored.hash, stored.iterations, stored.wrong, stored.locked_until});
    return text_file::write(file_path(), writer.text());
}

// What the settings store of an older version holds, as it was written.
std::optional<Stored> old_store_values()
{
    const QSettings store = mkanji2::settings_store();
    if (!store.contains(old_salt_key) && !store.contains(old_hash_key))
        return std::nullopt;
    return Stored{store.value(old_salt_key).toString(), store.value(old_hash_key).toString(),
                  store.value(old_iterations_key, default_iterations).toString(),
                  store.value(old_wrong_key, 0).toString(), store.value(old_locked_key, 0).toString()};
}

void forget_old_store()
{
    if (mkanji2::settings_store().childGroups().contains(old_group))
        mkanji2::change_settings_store({}, {old_group});
}

enum class Found { none, lock, damaged };

struct Read {
    Found found = Found::none;
    Lock lock;
};

Read from(const std::optional<Stored> &stored)
{
    if (!stored)
        return {};
    const auto lock = checked(*stored);
    return lock ? Read{Found::lock, *lock} : Read{Found::damaged, {}};
}

// The file as it stands; a file there that cannot be read whole is damaged.
Read read_file()
{
    const QString path = file_path();
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {};
    const auto text = text_file::read(path);
    if (!text)
        return {Found::damaged, {}};
    RecordReader reader(*text);
    Stored stored;
    if (!reader.read_text(stored.salt) || !reader.read_text(stored.hash) || !reader.read_text(stored.iterations)
        || !reader.read_text(stored.wrong) || !reader.read_text(stored.locked_until) || !reader.at_end())
        return {Found::damaged, {}};
    return from(stored);
}

// The lock that holds now. A PIN of an older version is moved to the program
// folder once: written beside the results, then taken out of the store. While
// the folder cannot take it, the store's copy keeps guarding.
Read current()
{
    Read read = read_file();
    if (read.found != Found::none) {
        forget_old_store();
        return read;
    }
    const auto old = old_store_values();
    if (!old) {
        forget_old_store(); // counts left without a PIN
        return {};
    }
    const FileLock file_lock(file_path());
    if (!file_lock.locked())
        return from(old);
    read = read_file(); // another copy may have moved its own meanwhile
    if (read.found == Found::none) {
        if (!write_file(*old))
            return from(old);
        read = from(old);
    }
    forget_old_store();
    return read;
}

bool locked_at(const Lock &lock, const QDateTime &now)
{
    const qint64 seconds = now.toSecsSinceEpoch();
    // A clock put back must not lock for longer than a minute from now.
    return seconds < lock.locked_until && lock.locked_until - seconds <= lock_seconds;
}

// One more wrong try on the file as it stands, under its lock.
Check count_wrong(const QDateTime &now)
{
    const FileLock file_lock(file_path());
    if (!file_lock.locked())
        return Check::wrong_not_counted;
    Read read = read_file();
    if (read.found == Found::damaged)
        return Check::damaged;
    if (read.found == Found::none)
        return Check::wrong_not_counted; // taken away meanwhile, or still in the old store
    Lock &lock = read.lock;
    const bool locks = lock.wrong + 1 >= wrong_in_a_row;
    lock.wrong = locks ? 0 : lock.wrong + 1;
    if (locks)
        lock.locked_until = now.addSecs(lock_seconds).toSecsSinceEpoch();
    if (!write_file(stored_form(lock)))
        return Check::wrong_not_counted;
    return locks ? Check::locked : Check::wrong;
}

// A right PIN starts the count again.
void forget_wrong_tries()
{
    const FileLock file_lock(file_path());
    if (!file_lock.locked())
        return;
    Read read = read_file();
    if (read.found != Found::lock || (read.lock.wrong == 0 && read.lock.locked_until == 0))
        return;
    read.lock.wrong = 0;
    read.lock.locked_until = 0;
    write_file(stored_form(read.lock));
}

} // namespace

bool is_valid_pin(const QString &pin)
{
    if (pin.size() < shortest_pin || pin.size() > longest_pin)
        return false;
    return std::all_of(pin.begin(), pin.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString file_path() { return QDir(program_folder::path()).filePath(file_name); }

State state()
{
    switch (current().found) {
    case Found::none:
        return State::none;
    case Found::lock:
        return State::set;
    case Found::damaged:
        return State::damaged;
    }
    return State::damaged;
}

bool is_set() { return state() != State::none; }

bool set(const QString &pin, int iterations)
{
    if (!is_valid_pin(pin) || iterations < 1 || iterations > most_iterations)
        return false;
    Lock lock;
    lock.salt = QByteArray(salt_bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(lock.salt.begin(), lock.salt.end());
    lock.hash = derive(pin, lock.salt, iterations);
    lock.iterations = iterations;
    const FileLock file_lock(file_path());
    if (!file_lock.locked() || !write_file(stored_form(lock)))
        return false;
    forget_old_store();
    return true;
}

bool clear()
{
    const FileLock file_lock(file_path());
    if (!file_lock.locked())
        return false;
    forget_old_store();
    return !QFileInfo::exists(file_path()) || QFile::remove(file_path());
}

bool is_locked(const QDateTime &now)
{
    const Read read = current();
    return read.found == Found::lock && locked_at(read.lock, now);
}

Check check(const QString &pin, const QDateTime &now)
{
    const Read read = current();
    if (read.found == Found::damaged)
        return Check::damaged;
    if (read.found == Found::none)
        return Check::passed;
    if (locked_at(read.lock, now))
        return Check::locked;
    if (is_valid_pin(pin) && same_bytes(derive(pin, read.lock.salt, read.lock.iterations), read.lock.hash)) {
        forget_wrong_tries();
        return Check::passed;
    }
    return count_wrong(now);
}

} // namespace teacher_lock
