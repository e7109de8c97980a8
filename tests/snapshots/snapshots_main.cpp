// Renders every window in its main states to PNG, headless, at one screen
// size:  snapshots WIDTHxHEIGHT OUT_DIR [scene-prefix]

#include "app/register_windows.h"
#include "tests/snapshots/snapshot_registry.h"
#include "tests/support/offscreen_screen.h"
#include "windows/common/application_setup.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: snapshots WIDTHxHEIGHT OUT_DIR [scene-prefix]\n");
        return 2;
    }
    const QStringList size = QString::fromLatin1(argv[1]).split(u'x');
    if (size.size() != 2)
        return 2;
    // A screen of the asked size for the offscreen platform.
    use_offscreen_screen(size[0].toInt(), size[1].toInt());

    QApplication app(argc, argv);
    set_up_application(app);
    init_test_application();
    register_all_windows();
    // Absolute: every scene makes its own program folder current.
    const QString out_dir = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(out_dir);
    const QString prefix = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    for (const auto &[name, scene] : snapshot_scenes()) {
        if (!name.startsWith(prefix))
            continue;
        TestEnvironment env;
        env.copy_built_program_folder();
        // Boxes are not part of the pictures: answer every one with OK / Yes.
        SnapshotContext context{env, out_dir, [&out_dir](QWidget *window, const QString &name) {
            const QString path = QDir(out_dir).filePath(name + QStringLiteral(".png"));
            if (!window->grab().save(path))
                std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
            else
                std::printf("%s\n", qPrintable(path));
        }};
        scene(context);
        close_all_windows();
    }
    return 0;
}
