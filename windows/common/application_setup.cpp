#include "windows/common/application_setup.h"

#include "core/platform.h"

#include "windows/common/fonts.h"
#include "windows/common/picture_icon.h"
#include "windows/common/shared_palette_style.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QStyleFactory>
#include <QThreadPool>
#include <QTranslator>
#include <QWidget>

void set_up_application(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    install_font_substitutions();
    QApplication::setStyle(new SharedPaletteStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    QFont font(p_gothic);
    font.setPointSizeF(11);
    QApplication::setFont(font);
    QApplication::setWindowIcon(picture_icon(QStringLiteral("fudemaru_icon.svg")));
    // Qt's painter spreads larger antialiased fills (the faces of big buttons)
    // over the global thread pool, which would start a thread per core for the
    // first paint of the title screen. The program's fills are small: one
    // helper thread serves them.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

void tear_down_application()
{
    install_platform(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.append(window);
    // Deleting one window may take others with it.
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
