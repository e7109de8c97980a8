// Start-up to the title screen's first paint, and peak memory, against two
// floors started the same way: a bare Qt Widgets window, and the same window
// showing one line of Japanese in a label (any window with text pays for
// Qt's font database). Each run is a fresh process (offscreen platform); the
// medians and the ratios to each floor are printed.
//
//   bench_startup [runs]        (FUDEMARU_PROGRAM_FOLDER = build/bin)

#include "app/register_windows.h"
#include "core/program_folder.h"
#include "core/startup.h"
#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/common/qt_platform.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Quits the application once the window has painted for the first time.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return false;
    }
};

enum class Child { bare, label, title };

int run_child(Child kind, int argc, char **argv)
{
    QApplication app(argc, argv);
    FirstPaint first_paint;
    if (kind != Child::title) {
        QLabel window(kind == Child::label ? QStringLiteral("がくしゅうをはじめる") : QString());
        window.installEventFilter(&first_paint);
        window.resize(800, 600);
        window.show();
        return QApplication::exec();
    }
    set_up_application(app);
    install_platform(std::make_unique<QtPlatform>());
    register_all_windows();
    program_folder::use(qEnvironmentVariable("FUDEMARU_PROGRAM_FOLDER"));
    mkanji2::kidou([&] { navigator::show_title()->installEventFilter(&first_paint); });
    return QApplication::exec();
}

struct Sample {
    double milliseconds;
    long peak_kib;
};

Sample measure(const char *self, const char *mode)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execl(self, self, mode, static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss};
}

template <typename T> T median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && std::strcmp(argv[1], "child-bare") == 0)
        return run_child(Child::bare, argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "child-label") == 0)
        return run_child(Child::label, argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "child-title") == 0)
        return run_child(Child::title, argc, argv);
    if (qEnvironmentVariableIsEmpty("FUDEMARU_PROGRAM_FOLDER")) {
        std::fprintf(stderr, "set FUDEMARU_PROGRAM_FOLDER to the built program folder (build/bin)\n");
        return 2;
    }
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    const char *modes[] = {"child-bare", "child-label", "child-title"};
    std::vector<double> ms[3];
    std::vector<long> kib[3];
    for (const char *mode : modes) // warm the caches
        measure(argv[0], mode);
    for (int i = 0; i < runs; ++i)
        for (int m = 0; m < 3; ++m) {
            const Sample sample = measure(argv[0], modes[m]);
            ms[m].push_back(sample.milliseconds);
            kib[m].push_back(sample.peak_kib);
        }
    const double bare_ms = median(ms[0]), label_ms = median(ms[1]), title_ms = median(ms[2]);
    const double bare_kib = median(kib[0]), label_kib = median(kib[1]), title_kib = median(kib[2]);
    std::printf("runs %d (medians)\n", runs);
    std::printf("start to first paint: bare %.1f ms, label %.1f ms, title %.1f ms; "
                "title/bare %.2f, title/label %.2f\n",
                bare_ms, label_ms, title_ms, title_ms / bare_ms, title_ms / label_ms);
    std::printf("peak memory: bare %.0f KiB, label %.0f KiB, title %.0f KiB; "
                "title/bare %.2f, title/label %.2f\n",
                bare_kib, label_kib, title_kib, title_kib / bare_kib, title_kib / label_kib);
    return 0;
}
