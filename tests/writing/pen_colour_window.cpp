/*
 * Works a modal window while the call that opened it is still blocking: a zero timer set before
 * open() fires in that window's event loop, where the caller's steps run.
 */
#include "tests/writing/pen_colour_window.h"

#include "tests/support/test_environment.h"
#include "windows/writing/frmiro.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

void in_pen_colour_window(const std::function<void()> &open, const std::function<void(frmiro &)> &inside)
{
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QPointer<frmiro> window = qobject_cast<frmiro *>(find_window(QStringLiteral("frmiro")));
        if (!window)
            return;
        seen = window->isModal() || window->windowModality() != Qt::NonModal;
        inside(*window);
        // inside() may already have closed and deleted the window; the QPointer is then null.
        if (window)
            window->close();
    });
    open();
    QVERIFY2(seen, "the pen-colour window did not open modal");
}

void pen_colour_from_dialog(const std::function<void()> &open)
{
    in_pen_colour_window(open, [](frmiro &window) { window.cmdhoka->click(); });
}
