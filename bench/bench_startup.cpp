// Start-up of the title screen against three floors started the same way,
// each a fresh process, all from bench_floor, a program that links Qt Widgets
// alone (so the floors do not pay for our libraries): a bare Qt Widgets
// window, the same window showing one line of Japanese in a label, and one
// showing a line in each of the three faces the title paints. The title runs
// twice: from the program folder, and as installed, bringing the user's own
// folder up to the shipped files first (a folder already brought up by an
// earlier start, as on every start but the first). For each: time from fork
// to the first paint event and to the end of the first frame, CPU time until
// settled, threads, resident and private memory once settled, and peak
// resident memory. Each figure is printed as the median and the interquartile
// range over the runs; the ratios of the title to each floor are taken run by
// run (the starts take turns, so a ratio compares starts under the same
// load), and printed the same way.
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
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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

// Where the installed start finds the shipped files and keeps the user's own.
constexpr const char *shipped_variable = "FUDEMARU_BENCH_SHIPPED";
constexpr const char *own_variable = "FUDEMARU_BENCH_OWN";

int run_title(int argc, char **argv, bool installed)
{
    QApplication app(argc, argv);
    startup_probe::FirstPaint probe;
    set_up_application(app);
    install_platform(std::make_unique<QtPlatform>());
    register_all_windows();
    if (installed)
        program_folder::use_installed(qEnvironmentVariable(shipped_variable), qEnvironmentVariable(own_variable));
    else
        program_folder::use(qEnvironmentVariable("FUDEMARU_PROGRAM_FOLDER"));
    mkanji2::kidou([&] { navigator::show_title()->installEventFilter(&probe); });
    return QApplication::exec();
}

// One start: paint ms, frame ms, CPU ms, threads, RSS KiB, private KiB, peak KiB.
constexpr int figure_count = 7;
using Sample = std::array<double, figure_count>;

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
    const int read_fields = std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf %lf", &sample[0], &sample[1], &sample[2],
                                        &sample[3], &sample[4], &sample[5]);
    sample[6] = static_cast<double>(usage.ru_maxrss);
    return read_fields == figure_count - 1;
}

// The median and the quartiles either side of it.
struct Spread {
    double low, median, high;
};

Spread spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const auto at = [&](double fraction) {
        const double place = fraction * static_cast<double>(values.size() - 1);
        const size_t below = static_cast<size_t>(place);
        const size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (values[above] - values[below]) * (place - static_cast<double>(below));
    };
    return {at(0.25), at(0.5), at(0.75)};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strncmp(argv[1], "child-", 6) == 0)
        return run_title(argc, argv, std::strcmp(argv[1], "child-installed") == 0);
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
    // The shipped files as a package installs them: the program folder without the program.
    QTemporaryDir install;
    const QString shipped = install.filePath(QStringLiteral("share"));
    const QDir program(qEnvironmentVariable("FUDEMARU_PROGRAM_FOLDER"));
    if (!install.isValid() || !QDir().mkpath(shipped))
        return 1;
    for (const QString &name : program.entryList(QDir::Files))
        if (name != QStringLiteral("fudemaru") && !QFile::copy(program.filePath(name), shipped + u'/' + name))
            return 1;
    qputenv(shipped_variable, QFile::encodeName(shipped));
    qputenv(own_variable, QFile::encodeName(install.filePath(QStringLiteral("own"))));
    struct Kind {
        const char *name;
        const std::string &program;
        const char *mode;
    };
    const Kind kinds[] = {{"bare", floor, "bare"}, {"label", floor, "label"}, {"faces", floor, "faces"},
                          {"title", self, "child-title"}, {"installed", self, "child-installed"}};
    constexpr int kind_count = std::size(kinds);
    constexpr int floor_count = 3; // the kinds before the title's
    constexpr int title_count = kind_count - floor_count;
    std::vector<double> figures[kind_count][figure_count];
    std::vector<double> ratios[title_count][floor_count][figure_count];
    Sample sample{};
    for (const Kind &kind : kinds) // warm the caches, and bring the user's folder up once
        measure(kind.program, kind.mode, sample);
    for (int i = 0; i < runs; ++i) {
        Sample run[kind_count];
        for (int k = 0; k < kind_count; ++k) {
            if (!measure(kinds[k].program, kinds[k].mode, run[k])) {
                std::fprintf(stderr, "%s did not report\n", kinds[k].name);
                return 1;
            }
            for (int f = 0; f < figure_count; ++f)
                figures[k][f].push_back(run[k][f]);
        }
        for (int t = 0; t < title_count; ++t)
            for (int k = 0; k < floor_count; ++k)
                for (int f = 0; f < figure_count; ++f)
                    ratios[t][k][f].push_back(run[floor_count + t][f] / run[k][f]);
    }
    std::printf("runs %d, platform %s: median [interquartile range]\n", runs, qgetenv("QT_QPA_PLATFORM").constData());
    const char *names[] = {"paint event ms", "first frame ms", "CPU until settled ms", "threads", "resident KiB",
                           "private KiB", "peak resident KiB"};
    std::printf("%-21s", "");
    for (const Kind &kind : kinds)
        std::printf(" %-26s", kind.name);
    std::printf("\n");
    for (int f = 0; f < figure_count; ++f) {
        std::printf("%-21s", names[f]);
        for (int k = 0; k < kind_count; ++k) {
            const Spread s = spread(figures[k][f]);
            std::printf(" %8.1f [%7.1f–%7.1f]", s.median, s.low, s.high);
        }
        std::printf("\n");
    }
    std::printf("\n%-21s", "ratios");
    for (int t = 0; t < title_count; ++t)
        for (int k = 0; k < floor_count; ++k)
            std::printf(" %-18s", (std::string(kinds[floor_count + t].name) + '/' + kinds[k].name).c_str());
    std::printf("\n");
    for (int f = 0; f < figure_count; ++f) {
        std::printf("%-21s", names[f]);
        for (int t = 0; t < title_count; ++t)
            for (int k = 0; k < floor_count; ++k) {
                const Spread s = spread(ratios[t][k][f]);
                std::printf(" %4.2f [%4.2f–%4.2f]  ", s.median, s.low, s.high);
            }
        std::printf("\n");
    }
    return 0;
}
