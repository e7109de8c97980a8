// Saves one file over and over, alternating two contents, until it is killed.
//   save_loop PATH OLD_TEXT_FILE NEW_TEXT_FILE
// Prints one line after each save.

#include "core/text_file.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    QString texts[2];
    for (int i = 0; i < 2; ++i) {
        QFile in(QString::fromLocal8Bit(argv[2 + i]));
        if (!in.open(QIODevice::ReadOnly))
            return 2;
        texts[i] = QString::fromUtf8(in.readAll());
    }
    for (unsigned long long n = 0;; ++n) {
        if (!text_file::write(path, texts[n % 2]))
            return 1;
        std::puts("saved");
        std::fflush(stdout);
    }
}
