// Runs every registered test class; the exit status counts the failures.

#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QApplication>
#include <QTest>
#include <map>

namespace {
std::map<std::string, std::function<std::unique_ptr<QObject>()>> &registered()
{
    static std::map<std::string, std::function<std::unique_ptr<QObject>()>> classes;
    return classes;
}
} // namespace

TestRegistration::TestRegistration(const char *name, std::function<std::unique_ptr<QObject>()> make)
{
    registered()[name] = std::move(make);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    init_test_application();
    int failures = 0;
    for (const auto &[name, make] : registered()) {
        const auto test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures;
}
