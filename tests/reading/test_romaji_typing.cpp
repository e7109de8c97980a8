// Romaji typed into an answer box becomes hiragana as it is typed; what an
// input method commits is left as it came. On the drill, whatever mix of
// letters, Backspace and kana keys was typed, only kana is marked.

#include "app/register_windows.h"
#include "tests/reading/drill_fixture.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/reading/frmkanjiy1.h"
#include "windows/reading/romaji_typing.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

class TestRomajiTyping : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_all_windows(); }
    void keys_become_kana_as_typed();
    void on_the_drill_only_kana_is_marked_data();
    void on_the_drill_only_kana_is_marked();
    void input_method_commits_are_never_converted();
    void waiting_letters_start_afresh_after_other_edits();
    void finish_turns_a_lone_n_into_n_and_drops_other_letters();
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

void TestRomajiTyping::finish_turns_a_lone_n_into_n_and_drops_other_letters()
{
    QLineEdit box;
    auto *typing = new RomajiTyping(&box);
    QTest::keyClicks(&box, u"mikan"_s);
    QCOMPARE(box.text(), u"みかn"_s);
    typing->finish();
    QCOMPARE(box.text(), u"みかん"_s);
    // Any other letter still waiting makes no kana and goes.
    QTest::keyClicks(&box, u"k"_s);
    typing->finish();
    QCOMPARE(box.text(), u"みかん"_s);
}

void TestRomajiTyping::on_the_drill_only_kana_is_marked_data()
{
    // Keys as typed: letters, "<" Backspace, [か] a kana key of the drill.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("marked");
    QTest::newRow("a waiting n before a kana key") << "ten[い]n" << u"てんいん"_s;
    QTest::newRow("sh Backspace a") << "sh<a" << u"さ"_s;
    QTest::newRow("ky Backspace a") << "ky<a" << u"か"_s;
    QTest::newRow("ts Backspace enin") << "ts<enin" << u"てにん"_s;
    QTest::newRow("a waiting k before the key ゃ") << "kik[ゃ]" << u"きゃ"_s;
    QTest::newRow("a letter left waiting at marking") << "kak" << u"か"_s;
    QTest::newRow("the apostrophe: kin'en") << "kin'en" << u"きんえん"_s;
    QTest::newRow("school romaji: kanna") << "kanna" << u"かんな"_s;
    QTest::newRow("school romaji: konnichiha") << "konnichiha" << u"こんにちは"_s;
    QTest::newRow("nn before a consonant: kannji") << "kannji" << u"かんじ"_s;
    QTest::newRow("nn at the end: shinbunn") << "shinbunn" << u"しんぶん"_s;
    QTest::newRow("kan'i") << "kan'i" << u"かんい"_s;
    QTest::newRow("ca cu co") << "cacuco" << u"かくこ"_s;
    QTest::newRow("dhi thi") << "dhithi" << u"でぃてぃ"_s;
}

// Typed on the real drill and marked: the answer is the kana, and right.
void TestRomajiTyping::on_the_drill_only_kana_is_marked()
{
    QFETCH(QString, keys);
    QFETCH(QString, marked);
    TestEnvironment env;
    load_problems({{marked, QStringLiteral("字"), 1, static_cast<int>(marked.size())}});
    frmkanjiy1 *drill = open_drill();
    QVERIFY(drill);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i] == u'[') {
            click_kana(drill, keys.mid(i + 1, 1));
            i += 2;
        } else if (keys[i] == u'<') {
            QTest::keyClick(drill->txtkana, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(drill->txtkana, keys.mid(i, 1));
        }
    }
    click(drill->cmdtasikame);
    QCOMPARE(drill->txtkana->text(), marked);
    QCOMPARE(drill->lblmaru->text(), u"○"_s);
}

REGISTER_TEST(TestRomajiTyping)
#include "test_romaji_typing.moc"
