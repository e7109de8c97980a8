#pragma once
// What one start-up costs, measured inside the started process: the time from
// the parent's fork to the window's first paint event, and to the end of that
// first frame (every control painted: what the pupil waits for), and once the
// process has settled (half a second after the frame) its CPU time, threads,
// resident and private memory. Printed as one line for the parent to read;
// then the application quits. Header-only, so that the floor program links
// nothing of ours.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

namespace startup_probe {

// The parent's clock at fork, in the environment of the child.
inline constexpr const char *start_variable = "FUDEMARU_BENCH_START_NS";

inline long long monotonic_ns()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A field of /proc/self/status or smaps_rollup, in KiB (or a count).
inline long long proc_field(const char *file, const QByteArray &name)
{
    QFile proc(QString::fromLatin1(file));
    if (!proc.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : proc.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').constFirst().toLongLong();
    return -1;
}

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || painted_ms_ >= 0)
            return false;
        painted_ms_ = since_start();
        // The window and its controls paint in one pass: a timer queued now
        // runs once that pass is over.
        QTimer::singleShot(0, qApp, [this] {
            framed_ms_ = since_start();
            QTimer::singleShot(500, qApp, [this] { report(); });
        });
        return false;
    }

private:
    static double since_start() { return (monotonic_ns() - qEnvironmentVariable(start_variable).toLongLong()) / 1e6; }

    void report() const
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const double cpu_ms = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                              + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
        const long long private_kib = proc_field("/proc/self/smaps_rollup", "Private_Clean")
                                      + proc_field("/proc/self/smaps_rollup", "Private_Dirty");
        std::printf("%.2f %.2f %.2f %lld %lld %lld\n", painted_ms_, framed_ms_, cpu_ms,
                    proc_field("/proc/self/status", "Threads"), proc_field("/proc/self/status", "VmRSS"),
                    private_kib);
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    double painted_ms_ = -1;
    double framed_ms_ = -1;
};

} // namespace startup_probe
