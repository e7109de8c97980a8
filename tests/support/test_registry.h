#pragma once
// Several QtTest classes in one executable: each file registers its class,
// and the executable's main (tests/support/main/) runs them all.

#include <QObject>
#include <functional>
#include <memory>

struct TestRegistration {
    TestRegistration(const char *name, std::function<std::unique_ptr<QObject>()> make);
};

#define REGISTER_TEST(Class) \
    static const TestRegistration registered_##Class{#Class, [] { return std::make_unique<Class>(); }};

// Runs every registered class in name order; the number of failures.
int run_registered_tests(int argc, char **argv);
