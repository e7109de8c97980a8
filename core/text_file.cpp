#include "core/text_file.h"

#include "core/cp932.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace text_file {

namespace {

std::function<bool(const QString &)> &write_fault()
{
    static std::function<bool(const QString &)> fault;
    return fault;
}

} // namespace

void set_write_fault(std::function<bool(const QString &path)> fault)
{
    write_fault() = std::move(fault);
}

bool is_regular(const QString &path) { return QFileInfo(path).isFile(); }

namespace {

// No file of the program comes near this; a far bigger one (a wrong file
// chosen in the editor, a link to /dev/zero) would only exhaust memory.
constexpr qint64 largest_file = qint64(64) << 20;

// Opens a regular file only. A FIFO would block the open itself until a writer
// came, so on Unix the file is opened without waiting and checked by its handle,
// which also closes the gap between looking and opening.
bool open_regular(QFile &file, const QString &path)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    return file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
#else
    file.setFileName(path);
    return is_regular(path) && file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
#endif
}

} // namespace

std::optional<QByteArray> read_bytes(const QString &path)
{
    QFile file;
    if (!open_regular(file, path) || file.size() > largest_file)
        return std::nullopt;
    // The size a file claims is not trusted: the cap holds while reading. It
    // only sizes the buffer, read into in place (a class's files are read at once).
    QByteArray bytes;
    constexpr qint64 chunk = 1 << 16;
    qint64 filled = 0;
    bytes.resize(file.size() + 1);
    while (true) {
        if (filled == bytes.size())
            bytes.resize(std::min(std::max(bytes.size() * 2, filled + chunk), largest_file + 1));
        const qint64 got = file.read(bytes.data() + filled, std::min<qint64>(chunk, bytes.size() - filled));
        // A read that breaks off (a stick pulled out) must not pass for a shorter file:
        // the results window would write the shorter list back.
        if (got < 0 || file.error() != QFileDevice::NoError)
            return std::nullopt;
        if (got == 0)
            break;
        filled += got;
        if (filled > largest_file)
            return std::nullopt;
    }
    bytes.resize(filled);
    return bytes;
}

std::optional<QString> read(const QString &path)
{
    const auto bytes = read_bytes(path);
    if (!bytes)
        return std::nullopt;
    return cp932::decode(*bytes);
}

bool write(const QString &path, const QString &text)
{
    const auto bytes = cp932::encode(text);
    return bytes && write_bytes(path, *bytes);
}

bool write_bytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // On a folder where a temporary file cannot be made, still refuse rather than
    // write in place: a half-written file would lose the old one.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // An injected fault stops the write half-way, as a full disk would.
    const bool fault = write_fault() && write_fault()(path);
    const qint64 size = fault ? bytes.size() / 2 : bytes.size();
    // The write is buffered: a full disk shows only when the bytes are flushed,
    // and commit() would otherwise put an empty file in place of the old one.
    if (file.write(bytes.constData(), size) != bytes.size() || fault || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool write(const QString &path, const QString &text, bool &keep_old)
{
    if (keep_old && QFileInfo::exists(path)) {
        const QString copy = path + QStringLiteral(".bak");
        QFile::remove(copy);
        if (!QFile::copy(path, copy))
            return false;
    }
    keep_old = false;
    return write(path, text);
}

} // namespace text_file
