// Romaji typed key by key turns into hiragana as it would with an input
// method; letters that may still grow into a kana wait at the end.

#include "core/romaji.h"
#include "tests/support/test_registry.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// An answer box: kana settled, then the letters still waiting.
struct Box {
    QString text;
    QString waiting;

    void type(QChar key)
    {
        const romaji::Typed typed = romaji::type_key(waiting, key);
        text = text.chopped(waiting.size()) + typed.kana + typed.waiting;
        waiting = typed.waiting;
    }
};

Box typed(const QString &keys)
{
    Box box;
    for (const QChar key : keys)
        box.type(key);
    return box;
}

} // namespace

class TestRomaji : public QObject {
    Q_OBJECT

private slots:
    void typing_data();
    void typing();
    void kawa_key_by_key();
    void finish_data();
    void finish();
};

void TestRomaji::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("ka") << "ka" << u"か"_s;
    QTest::newRow("vowels") << "aiueo" << u"あいうえお"_s;
    QTest::newRow("shi and si") << "shisi" << u"しし"_s;
    QTest::newRow("chi ti tsu tu fu hu ji zi") << "chititsutufuhujizi" << u"ちちつつふふじじ"_s;
    QTest::newRow("kka small tsu") << "kka" << u"っか"_s;
    QTest::newRow("ssha small tsu and youon") << "ssha" << u"っしゃ"_s;
    QTest::newRow("tchi") << "matchi" << u"まっち"_s;
    QTest::newRow("gakkou") << "gakkou" << u"がっこう"_s;
    QTest::newRow("xtu ltu xtsu") << "xtultuxtsu" << u"っっっ"_s;
    QTest::newRow("small vowels and ya") << "xalixyalyo" << u"ぁぃゃょ"_s;
    QTest::newRow("kya kyu kyo") << "kyakyukyo" << u"きゃきゅきょ"_s;
    QTest::newRow("byouin") << "byouin" << u"びょういn"_s;
    QTest::newRow("shukudai") << "shukudai" << u"しゅくだい"_s;
    QTest::newRow("ja jya zya") << "jajyazya" << u"じゃじゃじゃ"_s;
    QTest::newRow("nn") << "nn" << u"ん"_s;
    QTest::newRow("n apostrophe") << "n'" << u"ん"_s;
    QTest::newRow("n before a vowel is na") << "na" << u"な"_s;
    QTest::newRow("n' before a vowel") << "kin'en" << u"きんえn"_s;
    QTest::newRow("nn before a vowel") << "kinnen" << u"きんえn"_s;
    QTest::newRow("n before a consonant") << "kanji" << u"かんじ"_s;
    QTest::newRow("n before y waits for nya") << "nya" << u"にゃ"_s;
    QTest::newRow("lone n waits") << "mikan" << u"みかn"_s;
    QTest::newRow("pending k kept") << "k" << "k";
    QTest::newRow("pending sh kept") << "sh" << "sh";
    QTest::newRow("pending tt is small tsu and t") << "tt" << u"っt"_s;
    QTest::newRow("capitals as small letters") << "KaWA" << u"かわ"_s;
    QTest::newRow("wo") << "wo" << u"を"_s;
    QTest::newRow("a letter that makes no kana stays") << "qa" << u"qあ"_s;
    QTest::newRow("k before a vowelless consonant stays") << "kqa" << u"kqあ"_s;
}

void TestRomaji::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QCOMPARE(typed(keys).text, text);
}

void TestRomaji::kawa_key_by_key()
{
    // After kana already in the box (from the on-screen keys), as a pupil types.
    Box box{u"お"_s, {}};
    const QStringList steps = {u"おk"_s, u"おか"_s, u"おかw"_s, u"おかわ"_s};
    const QString keys = QStringLiteral("kawa");
    for (int i = 0; i < keys.size(); ++i) {
        box.type(keys[i]);
        QCOMPARE(box.text, steps[i]);
    }
}

void TestRomaji::finish_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("finished");
    QTest::newRow("lone n at the end is n") << "mikan" << u"みかん"_s;
    QTest::newRow("nothing waiting") << "mikann" << u"みかん"_s;
    QTest::newRow("k stays k") << "kak" << u"かk"_s;
    QTest::newRow("ny stays ny") << "ny" << u"ny"_s;
    QTest::newRow("nothing typed") << "" << QString();
}

void TestRomaji::finish()
{
    QFETCH(QString, keys);
    QFETCH(QString, finished);
    const Box box = typed(keys);
    QCOMPARE(box.text.chopped(box.waiting.size()) + romaji::finish(box.waiting), finished);
}

REGISTER_TEST(TestRomaji)
#include "test_romaji.moc"
