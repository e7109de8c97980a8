// Romaji typed into an answer box becomes hiragana as it is typed; what an
// input method commits is left as it came.

#include "tests/support/test_registry.h"
#include "windows/reading/romaji_typing.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

class TestRomajiTyping : public QObject {
    Q_OBJECT

private slots:
    void keys_become_kana_as_typed();
    void input_method_commits_are_never_converted();
    void waiting_letters_start_afresh_after_other_edits();
    void finish_turns_a_lone_n_into_n();
};

namespace {

void commit(QLineEdit &box, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(&box, &event);
}

} // namespace

void TestRomajiTyping::keys_become_kana_as_typed()
{
    QLineEdit box;
    new RomajiTyping(&box);
    QStringList seen;
    for (const QChar key : u"kawa"_s) {
        QTest::keyClicks(&box, QString(key));
        seen << box.text();
    }
    QCOMPARE(seen, (QStringList{u"k"_s, u"か"_s, u"かw"_s, u"かわ"_s}));
    QTest::keyClicks(&box, u"Gakkou"_s);
    QCOMPARE(box.text(), u"かわがっこう"_s);
    QCOMPARE(box.cursorPosition(), box.text().size());
    // A shortcut with Ctrl is no letter: Ctrl+A selects, the next letters replace it.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, u"e"_s);
    QCOMPARE(box.text(), u"え"_s);
}

void TestRomajiTyping::input_method_commits_are_never_converted()
{
    QLineEdit box;
    new RomajiTyping(&box);
    commit(box, u"きょう"_s);
    QCOMPARE(box.text(), u"きょう"_s);
    // Latin an input method committed stays Latin, also when a key follows it.
    commit(box, u"k"_s);
    QTest::keyClicks(&box, u"a"_s);
    QCOMPARE(box.text(), u"きょうkあ"_s);
}

void TestRomajiTyping::waiting_letters_start_afresh_after_other_edits()
{
    QLineEdit box;
    new RomajiTyping(&box);
    QTest::keyClicks(&box, u"k"_s);
    box.setText(box.text() + u"か"_s); // a kana key clicked after the waiting k
    QTest::keyClicks(&box, u"a"_s);
    QCOMPARE(box.text(), u"kかあ"_s);
    box.clear();
    QTest::keyClicks(&box, u"s"_s);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, u"hi"_s);
    QCOMPARE(box.text(), u"ひ"_s);
}

void TestRomajiTyping::finish_turns_a_lone_n_into_n()
{
    QLineEdit box;
    auto *typing = new RomajiTyping(&box);
    QTest::keyClicks(&box, u"mikan"_s);
    QCOMPARE(box.text(), u"みかn"_s);
    typing->finish();
    QCOMPARE(box.text(), u"みかん"_s);
    QTest::keyClicks(&box, u"k"_s);
    typing->finish();
    QCOMPARE(box.text(), u"みかんk"_s);
}

REGISTER_TEST(TestRomajiTyping)
#include "test_romaji_typing.moc"
