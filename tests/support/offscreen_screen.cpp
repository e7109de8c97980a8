#include "tests/support/offscreen_screen.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

void use_offscreen_screen(int width, int height, double scale)
{
    // The platform reads the file when the application starts; it stays until the process ends.
    static std::unique_ptr<QTemporaryDir> folder;
    folder = std::make_unique<QTemporaryDir>();
    const QString path = folder->filePath(QStringLiteral("screen.json"));
    QFile config(path);
    if (!config.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    config.write(QStringLiteral("{\"screens\":[{\"name\":\"test\",\"x\":0,\"y\":0,\"width\":%1,\"height\":%2,"
                                "\"logicalDpi\":96,\"logicalBaseDpi\":96,\"dpr\":%3}]}")
                     .arg(width)
                     .arg(height)
                     .arg(scale)
                     .toUtf8());
    config.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
}

void use_offscreen_screen_from_arguments(std::vector<char *> &arguments)
{
    if (arguments.size() < 2)
        return;
    const QByteArray first(arguments[1]);
    if (first.startsWith('-') || !first.contains('x'))
        return;
    const QList<QByteArray> screen = first.split('@');
    const QList<QByteArray> size = screen[0].split('x');
    use_offscreen_screen(size[0].toInt(), size[1].toInt(), screen.size() > 1 ? screen[1].toDouble() : 1.0);
    arguments.erase(arguments.begin() + 1);
}
