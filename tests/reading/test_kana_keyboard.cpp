// The kana keyboard of the reading drill.

#include "app/register_windows.h"
#include "tests/reading/drill_fixture.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/reading/frmkanjiy1.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>

class TestKanaKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void every_key_has_its_caption_colour_and_state();
    void keys_append_their_kana_in_order();
    void blank_and_disabled_keys_add_nothing();
    void kesu_empties_the_whole_answer();
};

namespace {

// The keyboard as a pupil sees it, right to left; "–" is a blank key.
const std::array<QString, 5> captions{
    QStringLiteral("ゃっぱばだざがんわらやまはなたさかあ"),
    QStringLiteral("––ぴびぢじぎ––り–みひにちしきい"),
    QStringLiteral("ゅ–ぷぶづずぐ––るゆむふぬつすくう"),
    QStringLiteral("––ぺべでぜげ––れ–めへねてせけえ"),
    QStringLiteral("ょ–ぽぼどぞご–をろよもほのとそこお"),
};

const QList<int> disabled{18, 19, 26, 28, 37, 43, 44, 54, 55, 61, 62, 64, 73, 79};
const QList<int> small{0, 1, 36, 72};

QColor face_of_column(int column)
{
    if (column <= 1)
        return QColor(0x80, 0x80, 0x80);
    if (column == 2)
        return QColor(0x00, 0xFF, 0xFF);
    if (column <= 6)
        return QColor(0x00, 0xFF, 0x00);
    return QColor(0xFF, 0xFF, 0x00);
}

} // namespace

void TestKanaKeyboard::initTestCase()
{
    init_test_application();
    register_all_windows();
}

void TestKanaKeyboard::every_key_has_its_caption_colour_and_state()
{
    TestEnvironment env;
    load_problems(sample_problems());
    frmkanjiy1 *drill = open_drill();
    QSet<QString> kana;
    for (int i = 0; i < 90; ++i) {
        const int row = i / 18;
        const int column = i % 18;
        const QPushButton *key = drill->lbl1[static_cast<size_t>(i)];
        const QString name = QStringLiteral("lbl1_%1").arg(i);
        QCOMPARE(key->objectName(), name);
        const QChar caption = captions[static_cast<size_t>(row)][column];
        QCOMPARE(key->text(), caption == u'–' ? QString() : QString(caption));
        if (!key->text().isEmpty())
            kana << key->text();
        QVERIFY2(key->isEnabled() == !disabled.contains(i), qPrintable(name));
        QCOMPARE(key->font().pointSizeF(), (small.contains(i) ? 20.0 : 28.0) * drill->bairitu);
        QCOMPARE(key->palette().color(QPalette::Active, QPalette::Button), face_of_column(column));
    }
    QCOMPARE(kana.size(), 75);
}

void TestKanaKeyboard::keys_append_their_kana_in_order()
{
    TestEnvironment env;
    load_problems(sample_problems());
    frmkanjiy1 *drill = open_drill();
    click_kana(drill, QStringLiteral("かわ"));
    QCOMPARE(drill->txtkana->text(), QStringLiteral("かわ"));
    QCOMPARE(QApplication::focusWidget(), drill->txtkana);
    // After typed text, and a voiced kana has its own key.
    drill->txtkana->clear();
    type_text(drill->txtkana, QStringLiteral("ア"));
    click_kana(drill, QStringLiteral("がっ"));
    QCOMPARE(drill->txtkana->text(), QStringLiteral("アがっ"));
}

void TestKanaKeyboard::blank_and_disabled_keys_add_nothing()
{
    TestEnvironment env;
    load_problems(sample_problems());
    frmkanjiy1 *drill = open_drill();
    click_kana(drill, QStringLiteral("え"));
    drill->cmdkesu->setFocus();
    click(drill->lbl1[25]);
    QCOMPARE(drill->txtkana->text(), QStringLiteral("え"));
    QCOMPARE(QApplication::focusWidget(), drill->txtkana);
    drill->cmdkesu->setFocus();
    for (int i : disabled)
        click(drill->lbl1[static_cast<size_t>(i)]);
    QCOMPARE(drill->txtkana->text(), QStringLiteral("え"));
    QCOMPARE(QApplication::focusWidget(), drill->cmdkesu);
}

void TestKanaKeyboard::kesu_empties_the_whole_answer()
{
    TestEnvironment env;
    load_problems(sample_problems());
    frmkanjiy1 *drill = open_drill();
    click_kana(drill, QStringLiteral("えきまで"));
    click(drill->cmdkesu);
    QCOMPARE(drill->txtkana->text(), QString());
    QCOMPARE(QApplication::focusWidget(), drill->txtkana);
}

REGISTER_TEST(TestKanaKeyboard)
#include "test_kana_keyboard.moc"
