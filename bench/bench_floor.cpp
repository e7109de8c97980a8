// The floors of bench_startup, as a program of their own that links Qt
// Widgets alone: a bare window, or one showing a line of Japanese in a label
// (any window with text pays for Qt's font database).
//
//   bench_floor bare|label

#include "bench/startup_probe.h"

#include <QApplication>
#include <QLabel>
#include <cstring>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    startup_probe::FirstPaint probe;
    const bool label = argc > 1 && std::strcmp(argv[1], "label") == 0;
    QLabel window(label ? QStringLiteral("がくしゅうをはじめる") : QString());
    window.installEventFilter(&probe);
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
