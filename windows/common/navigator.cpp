#include "windows/common/navigator.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <map>

namespace navigator {

namespace {
std::map<WindowKind, Factory> &factories()
{
    static std::map<WindowKind, Factory> registered;
    return registered;
}

QWidget *load(WindowKind kind)
{
    const auto found = factories().find(kind);
    if (found == factories().end() || !found->second)
        return nullptr;
    QWidget *window = found->second();
    if (window)
        window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}
} // namespace

void register_window(WindowKind kind, Factory factory) { factories()[kind] = std::move(factory); }

QWidget *show(WindowKind kind)
{
    QWidget *window = load(kind);
    if (window)
        window->show();
    return window;
}

void show_modal(WindowKind kind)
{
    QPointer<QWidget> window = load(kind);
    if (!window)
        return;
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (window)
        loop.exec();
}

} // namespace navigator
