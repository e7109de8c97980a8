// The floors of bench_startup, as a program of their own that links Qt
// Widgets alone: a bare window; one showing a line of Japanese in a label
// (any window with text pays for Qt's font database and one CJK face); or
// three such lines in the three faces the title screen paints (regular and
// bold proportional gothic, bold fixed gothic), which is what those faces
// cost by themselves.
//
//   bench_floor bare|label|faces

#include "bench/startup_probe.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <cstring>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    startup_probe::FirstPaint probe;
    const char *mode = argc > 1 ? argv[1] : "bare";
    QWidget window;
    auto *lines = new QVBoxLayout(&window);
    const QString text = QStringLiteral("がくしゅうをはじめる");
    if (std::strcmp(mode, "label") == 0)
        lines->addWidget(new QLabel(text));
    if (std::strcmp(mode, "faces") == 0)
        for (const auto &[face, bold] : {std::pair{"BIZ UDPGothic", false}, {"BIZ UDGothic", true},
                                         {"BIZ UDPGothic", true}}) {
            auto *label = new QLabel(text);
            QFont font(QString::fromLatin1(face), 20);
            font.setBold(bold);
            label->setFont(font);
            lines->addWidget(label);
        }
    window.installEventFilter(&probe);
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
