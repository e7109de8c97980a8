#pragma once
// The results folder's test classes run from one executable; each file
// registers its class here.

#include "tests/support/test_environment.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

using MakeTestCase = std::function<std::unique_ptr<QObject>()>;

struct TestCaseRegistration {
    explicit TestCaseRegistration(MakeTestCase make);
};

std::vector<MakeTestCase> &registered_test_cases();

// Runs steps once the modal window of that name is up, then makes sure it is
// gone, so that a failing step cannot leave the test waiting forever.
template <class Window>
void while_modal(const QString &name, std::function<void(Window *)> steps)
{
    QTimer::singleShot(0, [name, steps] {
        auto *window = qobject_cast<Window *>(find_window(name));
        if (window)
            steps(window);
        if ((window = qobject_cast<Window *>(find_window(name))))
            window->close();
    });
}
