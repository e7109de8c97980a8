#pragma once
// Several QtTest classes in one executable: each file registers its class,
// and tests/support/main/run_registered_tests.cpp runs them all.

#include <QObject>
#include <functional>
#include <memory>

struct TestRegistration {
    TestRegistration(const char *name, std::function<std::unique_ptr<QObject>()> make);
};

#define REGISTER_TEST(Class) \
    static const TestRegistration registered_##Class{#Class, [] { return std::make_unique<Class>(); }};
