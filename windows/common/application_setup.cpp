#include "windows/common/application_setup.h"

#include "windows/common/fonts.h"
#include "windows/common/picture_icon.h"
#include "windows/common/shared_palette_style.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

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
}
