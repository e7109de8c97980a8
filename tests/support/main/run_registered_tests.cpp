// Runs every registered test class; the exit status counts the failures.

#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    init_test_application();
    return run_registered_tests(argc, argv);
}
