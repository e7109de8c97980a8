#include "tests/fuzz/fuzz_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

QString fuzz_file(const QString &name, const QByteArray &input)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(input) != input.size())
        std::abort(); // the harness itself is broken
    return path;
}
