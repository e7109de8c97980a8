// The platform layer on real Qt, with the real dialogs answered from a timer
// while they are modal: what they show at first and what they hand back.

#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/fonts.h"
#include "windows/common/qt_platform.h"

#include <QApplication>
#include <QFile>
#include <QFontDialog>
#include <QFontInfo>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs answer on the first modal dialog that comes up, once.
void when_modal(std::function<void(QWidget *)> answer)
{
    QTimer::singleShot(0, qApp, [answer] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            when_modal(answer);
            return;
        }
        answer(modal);
    });
}

} // namespace

class TestQtPlatform : public QObject {
    Q_OBJECT

private slots:
    void font_dialog_opens_on_the_stored_face_and_style_data();
    void font_dialog_opens_on_the_stored_face_and_style();
    void font_dialog_hands_back_the_choice();
    void sound_is_set_up_when_first_wanted();
};

void TestQtPlatform::font_dialog_opens_on_the_stored_face_and_style_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("style");
    QTest::newRow("bold face") << "BIZ UDGothic" << true << false << "Bold";
    QTest::newRow("regular face") << "BIZ UDGothic" << false << false << "Regular";
    QTest::newRow("the shipped drill face") << "Klee One" << false << false << "Regular";
    QTest::newRow("semibold stands for bold") << "Klee One" << true << false << "SemiBold";
    QTest::newRow("bold of a Windows name") << "ＭＳ ゴシック" << true << false << "Bold";
}

// Opened and answered with OK untouched: the dialog shows the installed face
// that stands for the stored name with the stored style selected, and hands
// the stored values back unchanged.
void TestQtPlatform::font_dialog_opens_on_the_stored_face_and_style()
{
    QFETCH(QString, name);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, style);
    QtPlatform qt;
    QFont shown;
    when_modal([&shown](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        QVERIFY(dialog);
        shown = dialog->currentFont();
        dialog->accept();
    });
    const FontChoice preset{name, bold, italic};
    QCOMPARE(qt.choose_font(preset), preset);
    QCOMPARE(shown.family(), QFontInfo(QFont(name)).family());
    QCOMPARE(shown.styleName(), style);
    QVERIFY(shown.pointSize() > 0);
}

void TestQtPlatform::font_dialog_hands_back_the_choice()
{
    QtPlatform qt;
    const FontChoice preset{QStringLiteral("BIZ UDGothic"), false, false};
    // The face by its name in the user's language, as the dialog lists it.
    const QString gothic_name = QFontInfo(QFont(QStringLiteral("BIZ UDGothic"))).family();
    when_modal([gothic_name](QWidget *modal) {
        auto *dialog = qobject_cast<QFontDialog *>(modal);
        QVERIFY(dialog);
        QFont other(gothic_name);
        other.setBold(true);
        other.setPointSize(20);
        dialog->setCurrentFont(other);
        dialog->accept();
    });
    QCOMPARE(qt.choose_font(preset), (FontChoice{gothic_name, true, false}));

    // A cancel hands the preset back unchanged.
    when_modal([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    const FontChoice bold_preset{QStringLiteral("BIZ UDGothic"), true, false};
    QCOMPARE(qt.choose_font(bold_preset), bold_preset);
}

// Qt Multimedia and the sound server are not loaded at start: the module comes
// with the first sound that is wanted.
void TestQtPlatform::sound_is_set_up_when_first_wanted()
{
    const auto loaded = [](const char *library) {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
    };
    TestEnvironment env;
    env.copy_built_program_folder();
    QtPlatform qt;
    QVERIFY(!loaded("libQt6Multimedia"));
    QVERIFY(!loaded("fudemaru_sound"));
    qt.play_sound(QStringLiteral("no_such_sound.wav"));
    QVERIFY(!loaded("fudemaru_sound"));
    qt.play_sound(QStringLiteral("seikai.wav"));
    qt.play_sound(QStringLiteral("matigai.wav"));
    qt.play_sound(QStringLiteral("seikai.wav"));
    QVERIFY(loaded("fudemaru_sound"));
    QVERIFY(loaded("libQt6Multimedia"));
}

REGISTER_TEST(TestQtPlatform)
#include "test_qt_platform.moc"
