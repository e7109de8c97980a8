// ふでまる: a kanji drill for third-grade pupils.

#include "app/register_windows.h"
#include "core/startup.h"
#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/common/qt_platform.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fudemaru"));
    set_up_application(app);
    install_platform(std::make_unique<QtPlatform>());
    register_all_windows();
    mkanji2::kidou([] { navigator::show_title(); });
    const int status = QApplication::exec();
    tear_down_application();
    return status;
}
