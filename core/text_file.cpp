#include "core/text_file.h"

#include "core/cp932.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace text_file {

std::optional<QString> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return cp932::decode(file.readAll());
}

bool write(const QString &path, const QString &text)
{
    const auto bytes = cp932::encode(text);
    if (!bytes)
        return false;
    QSaveFile file(path);
    // On a folder where a temporary file cannot be made, still refuse rather than
    // write in place: a half-written file would lose the old one.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(*bytes) != bytes->size()) {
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
