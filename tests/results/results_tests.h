#pragma once
// What the results folder's tests share: driving a modal window.

#include "tests/support/test_environment.h"

#include <QString>
#include <QTimer>
#include <functional>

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
