// The platform layer on real Qt, with the real dialogs answered from a timer
// while they are modal: what they show at first and what they hand back.

#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/fonts.h"
#include "windows/common/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QTemporaryDir>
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
    void the_learner_question_data();
    void the_learner_question();
    void a_line_of_text();
    void printing_through_the_print_dialog();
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

void TestQtPlatform::the_learner_question_data()
{
    QTest::addColumn<QString>("pressed"); // "" is Esc
    QTest::addColumn<int>("answer");
    QTest::newRow("choose") << QStringLiteral("えらぶ") << int(MessageAnswer::yes);
    QTest::newRow("together") << QStringLiteral("みんなで する") << int(MessageAnswer::no);
    QTest::newRow("Esc goes on together") << QString() << int(MessageAnswer::no);
}

void TestQtPlatform::the_learner_question()
{
    QFETCH(QString, pressed);
    QFETCH(int, answer);
    QtPlatform qt;
    QStringList captions;
    QString shown;
    when_modal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        shown = box->text();
        for (QAbstractButton *button : box->buttons())
            captions << button->text();
        if (pressed.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton *button : box->buttons())
            if (button->text() == pressed)
                button->click();
    });
    QCOMPARE(int(qt.message_box(QStringLiteral("だれが\rえらんでね。"), QStringLiteral("学習する人"),
                                MessageButtons::learner_or_everyone)),
             answer);
    QCOMPARE(shown, QStringLiteral("だれが\nえらんでね。"));
    QCOMPARE(captions, (QStringList{"えらぶ", "みんなで する"}));
}

void TestQtPlatform::a_line_of_text()
{
    QtPlatform qt;
    QString preset;
    when_modal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QInputDialog *>(modal);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("クラスのようす"));
        preset = dialog->textValue();
        dialog->setTextValue(QStringLiteral("３年２組"));
        dialog->accept();
    });
    QCOMPARE(qt.ask_text(QStringLiteral("クラスの名前"), QStringLiteral("クラスのようす"), QStringLiteral("３年１組")),
             std::optional<QString>(QStringLiteral("３年２組")));
    QCOMPARE(preset, QStringLiteral("３年１組"));
    when_modal([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    QCOMPARE(qt.ask_text(QStringLiteral("クラスの名前"), QStringLiteral("クラスのようす"), QString()), std::nullopt);
}

// The real print dialog, told to print to a PDF file as a teacher without a
// printer would: the pages land there; a cancel paints nothing.
void TestQtPlatform::printing_through_the_print_dialog()
{
    QtPlatform qt;
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("printed.pdf"));
    when_modal([&](QWidget *modal) {
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        QVERIFY(dialog);
        if (auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers")))
            printers->setCurrentIndex(printers->count() - 1);
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        QVERIFY(file);
        file->setText(pdf);
        dialog->accept();
    });
    int painted = 0;
    const auto paint = [&](QPagedPaintDevice &device) {
        ++painted;
        QPainter painter(&device);
        painter.drawText(QPointF(100, 100), QStringLiteral("クラスのようす"));
        device.newPage();
        painter.drawText(QPointF(100, 100), QStringLiteral("２まいめ"));
        return true;
    };
    QCOMPARE(int(qt.print(QStringLiteral("クラスのようす"), paint)), int(PrintOutcome::printed));
    QCOMPARE(painted, 1);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);

    when_modal([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    QCOMPARE(int(qt.print(QStringLiteral("クラスのようす"), paint)), int(PrintOutcome::cancelled));
    QCOMPARE(painted, 1);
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
