// Every test class of the results folder, one after another.

#include "tests/results/results_tests.h"
#include "tests/support/test_environment.h"
#include "windows/common/application_setup.h"

#include <QApplication>
#include <QTest>

// Gathers test case factories in one shared list, which main walks to build, run and destroy one
// case at a time, its exit code the sum of their failures.
std::vector<MakeTestCase> &registered_test_cases()
{
    // Built on the first call, so registrations during static initialisation find it ready in
    // whatever order they run.
    static std::vector<MakeTestCase> cases;
    return cases;
}

TestCaseRegistration::TestCaseRegistration(MakeTestCase make)
{
    registered_test_cases().push_back(std::move(make));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    init_test_application();
    register_all_windows();
    int failed = 0;
    for (const MakeTestCase &make : registered_test_cases()) {
        const std::unique_ptr<QObject> test_case = make();
        failed += QTest::qExec(test_case.get(), argc, argv);
    }
    return failed;
}
