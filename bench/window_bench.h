#pragma once
// What the benchmarks that open windows in their own process share: the
// application as the program sets it up (offscreen unless told otherwise),
// every window registered, and the number of rounds from the command line.

#include "app/register_windows.h"
#include "tests/support/test_environment.h"
#include "windows/common/application_setup.h"

#include <QApplication>
#include <algorithm>
#include <cstdlib>

class WindowBench : public QApplication {
public:
    WindowBench(int &argc, char **argv) : QApplication((offscreen_unless_told(), argc), argv)
    {
        set_up_application(*this);
        init_test_application();
        register_all_windows();
    }

    // The first argument, else the default.
    static int rounds(int argc, char **argv, int otherwise = 31)
    {
        return argc > 1 ? std::max(1, std::atoi(argv[1])) : otherwise;
    }

private:
    static void offscreen_unless_told()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};
