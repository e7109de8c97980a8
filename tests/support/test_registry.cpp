#include "tests/support/test_registry.h"

#include <QTest>
#include <map>
#include <string>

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

int run_registered_tests(int argc, char **argv)
{
    int failures = 0;
    for (const auto &[name, make] : registered()) {
        const auto test = make();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures;
}
