#include "windows/common/navigator.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <map>

namespace navigator {

namespace {
std::map<WindowKind, HandoverFactory> &factories()
{
    static std::map<WindowKind, HandoverFactory> registered;
    return registered;
}

QWidget *load(WindowKind kind, const Handover &handover)
{
    const auto found = factories().find(kind);
    if (found == factories().end() || !found->second)
        return nullptr;
    QWidget *window = found->second(handover);
    if (window)
        window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}
} // namespace

void register_window(WindowKind kind, Factory factory)
{
    if (!factory) {
        factories()[kind] = nullptr;
        return;
    }
    factories()[kind] = [factory = std::move(factory)](const Handover &) { return factory(); };
}

void register_window(WindowKind kind, HandoverFactory factory) { factories()[kind] = std::move(factory); }

QWidget *show(WindowKind kind, const Handover &handover)
{
    QWidget *window = load(kind, handover);
    if (window)
        window->show();
    return window;
}

void show_modal(WindowKind kind, const Handover &handover) { run_modal(load(kind, handover)); }

void run_modal(QWidget *loaded)
{
    QPointer<QWidget> window = loaded;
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
