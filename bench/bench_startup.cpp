// Start-up of the title screen against two floors started the same way, each
// a fresh process: a bare Qt Widgets window and the same window showing one
// line of Japanese in a label, both from bench_floor, a program that links Qt
// Widgets alone (so the floors do not pay for our libraries). Reported as
// medians, with the ratios of the title screen to each floor: time from fork
// to the first paint, CPU time until settled, threads, resident and private
// memory once settled, and peak resident memory.
//
//   bench_startup [runs]        (FUDEMARU_PROGRAM_FOLDER = build/bin)
//
// Offscreen unless QT_QPA_PLATFORM says otherwise; under Xvfb:
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_startup

#include "app/register_windows.h"
#include "bench/startup_probe.h"
#include "core/program_folder.h"
#include "core/startup.h"
#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/common/qt_platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

int run_title(int argc, char **argv)
{
    QApplication app(argc, argv);
    startup_probe::FirstPaint probe;
    set_up_application(app);
    install_platform(std::make_unique<QtPlatform>());
    register_all_windows();
    program_folder::use(qEnvironmentVariable("FUDEMARU_PROGRAM_FOLDER"));
    mkanji2::kidou([&] { navigator::show_title()->installEventFilter(&probe); });
    return QApplication::exec();
}

// One start: paint ms, CPU ms, threads, RSS KiB, private KiB, peak KiB.
using Sample = std::array<double, 6>;

bool measure(const std::string &program, const char *mode, Sample &sample)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    const std::string start = std::to_string(startup_probe::monotonic_ns());
    const pid_t child = fork();
    if (child == 0) {
        setenv(startup_probe::start_variable, start.c_str(), 1);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(program.c_str(), program.c_str(), mode, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string line;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        line.append(buffer, static_cast<size_t>(got));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const int read_fields = std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf", &sample[0], &sample[1], &sample[2],
                                        &sample[3], &sample[4]);
    sample[5] = static_cast<double>(usage.ru_maxrss);
    return read_fields == 5;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "child-title") == 0)
        return run_title(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("FUDEMARU_PROGRAM_FOLDER")) {
        std::fprintf(stderr, "set FUDEMARU_PROGRAM_FOLDER to the built program folder (build/bin)\n");
        return 2;
    }
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    const std::string self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    const std::string floor = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteDir()
                                  .filePath(QStringLiteral("bench_floor")).toStdString();
    struct Kind {
        const char *name;
        const std::string &program;
        const char *mode;
    };
    const Kind kinds[] = {{"bare", floor, "bare"}, {"label", floor, "label"}, {"title", self, "child-title"}};
    std::vector<double> figures[3][6];
    Sample sample{};
    for (const Kind &kind : kinds) // warm the caches
        measure(kind.program, kind.mode, sample);
    for (int i = 0; i < runs; ++i)
        for (int k = 0; k < 3; ++k) {
            if (!measure(kinds[k].program, kinds[k].mode, sample)) {
                std::fprintf(stderr, "%s did not report\n", kinds[k].name);
                return 1;
            }
            for (int f = 0; f < 6; ++f)
                figures[k][f].push_back(sample[f]);
        }
    std::printf("runs %d, platform %s (medians; title/bare, title/label)\n", runs,
                qgetenv("QT_QPA_PLATFORM").constData());
    const char *names[] = {"first paint ms", "CPU until settled ms", "threads", "resident KiB", "private KiB",
                           "peak resident KiB"};
    for (int f = 0; f < 6; ++f) {
        const double bare = median(figures[0][f]), label = median(figures[1][f]), title = median(figures[2][f]);
        std::printf("%-22s bare %9.1f  label %9.1f  title %9.1f   %.2f  %.2f\n", names[f], bare, label, title,
                    title / bare, title / label);
    }
    return 0;
}
