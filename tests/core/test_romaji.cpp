// Romaji typed key by key turns into hiragana as it would with an input
// method; letters that may still grow into a kana wait at the end.

#include "core/romaji.h"
#include "tests/support/test_registry.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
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

// Romaji written from kana the way a pupil or a Japanese keyboard user spells
// it, made apart from the converter's table: the syllables as written in
// school (Hepburn or kunrei; ぢ and づ as di and du, as a keyboard needs), youon as consonant + y or the Hepburn sh/ch/j,
// っ as the doubled consonant, ん as "n" before a consonant and at the end,
// "n'" before a vowel; at the end and before consonants the keyboard habit
// "nn" too.
enum class Spelling { hepburn, kunrei_nn };

QString romaji_of(const QString &kana, Spelling spelling)
{
    static const QHash<QChar, QString> syllable = [] {
        QHash<QChar, QString> m;
        const QString rows = u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもや"
                             u"ゆよらりるれろわをがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽ"_s;
        const QStringList latin = QStringLiteral(
            "a i u e o ka ki ku ke ko sa si su se so ta ti tu te to na ni nu ne no ha hi hu he ho ma mi mu me mo ya "
            "yu yo ra ri ru re ro wa wo ga gi gu ge go za zi zu ze zo da di du de do ba bi bu be bo pa pi pu pe po")
                                      .split(u' ');
        for (qsizetype i = 0; i < rows.size(); ++i)
            m.insert(rows[i], latin[i]);
        return m;
    }();
    static const QHash<QString, QString> hepburn{{u"si"_s, u"shi"_s}, {u"ti"_s, u"chi"_s}, {u"tu"_s, u"tsu"_s},
                                                 {u"hu"_s, u"fu"_s},  {u"zi"_s, u"ji"_s}};
    const QString small_y = u"ゃゅょ"_s;
    QStringList moras; // one romaji spelling per mora, っ and ん as markers
    for (qsizetype i = 0; i < kana.size(); ++i) {
        const QChar c = kana[i];
        if (c == u'っ' || c == u'ん') {
            moras << QString(c);
            continue;
        }
        QString r = syllable.value(c);
        if (i + 1 < kana.size() && small_y.contains(kana[i + 1])) {
            const QString vowel = QString(u"auo"_s[small_y.indexOf(kana[++i])]);
            r = r.chopped(1); // ki -> k
            if (spelling == Spelling::hepburn && (r == u"s" || r == u"t" || r == u"z" || r == u"d"))
                r = (r == u"s" ? u"sh"_s : r == u"t" ? u"ch"_s : u"j"_s) + vowel;
            else
                r += u'y' + vowel;
        } else if (spelling == Spelling::hepburn) {
            r = hepburn.value(r, r);
        }
        moras << r;
    }
    QString out;
    for (qsizetype i = 0; i < moras.size(); ++i) {
        const QString next = i + 1 < moras.size() ? moras[i + 1] : QString();
        if (moras[i] == u"っ")
            out += next.startsWith(u"ch") ? u"t"_s : next.left(1);
        else if (moras[i] == u"ん")
            out += next.isEmpty() ? (spelling == Spelling::hepburn ? u"n"_s : u"nn"_s)
                   : QStringView(u"aiueoy").contains(next[0]) ? u"n'"_s
                   : next.startsWith(u'n') || spelling == Spelling::hepburn ? u"n"_s
                                                                           : u"nn"_s;
        else
            out += moras[i];
    }
    return out;
}

bool spellable(const QString &kana)
{
    static const QString known = u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもや"
                                 u"ゆよらりるれろわをがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽっんゃゅょ"_s;
    if (kana.isEmpty() || kana.startsWith(u'ん') || kana.startsWith(u'っ') || kana.endsWith(u'っ')
        || u"ゃゅょ"_s.contains(kana[0]))
        return false;
    for (qsizetype i = 0; i < kana.size(); ++i) {
        if (!known.contains(kana[i]))
            return false;
        // Small ya after a kana of the i row only, っ before a consonant only.
        if (u"ゃゅょ"_s.contains(kana[i]) && !u"きしちにひみりぎじぢびぴ"_s.contains(kana[i - 1]))
            return false;
        if (kana[i] == u'っ' && QStringView(u"あいうえおやゆよわをんっなにぬねの").contains(kana[i + 1]))
            return false;
    }
    return true;
}

// Every 40th common word of edict that the writer above can spell.
QStringList edict_readings()
{
    QFile file(QStringLiteral("/usr/share/edict/edict"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder euc("EUC-JP");
    const QString text = euc.decode(file.readAll());
    QStringList readings;
    int common = 0;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (!line.contains(u"(P)"))
            continue;
        const qsizetype open = line.indexOf(u'[');
        const qsizetype close = line.indexOf(u']');
        const QString reading = (open >= 0 && close > open ? line.mid(open + 1, close - open - 1)
                                                           : line.left(line.indexOf(u' ')))
                                    .toString();
        if (spellable(reading) && common++ % 40 == 0)
            readings << reading;
    }
    return readings;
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
    void edict_readings_round_trip();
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
    QTest::newRow("ca cu co ci ce") << "cacucocice" << u"かくこしせ"_s;
    QTest::newRow("thi dhi") << "thidhi" << u"てぃでぃ"_s;
    QTest::newRow("qa va tsa fyu") << "qavatsafyu" << u"くぁゔぁつぁふゅ"_s;
    QTest::newRow("school nn before a vowel: kanna") << "kanna" << u"かんな"_s;
    QTest::newRow("school nn before i: konnichiha") << "konnichiha" << u"こんにちは"_s;
    QTest::newRow("school nn before y: konnyaku") << "konnyaku" << u"こんにゃく"_s;
    QTest::newRow("nn before a consonant: kannji") << "kannji" << u"かんじ"_s;
    QTest::newRow("nn at the end waits") << "shinbunn" << u"しんぶnn"_s;
    QTest::newRow("nnn before a vowel") << "onnna" << u"おんな"_s;
    QTest::newRow("n' before a vowel: kan'i") << "kan'i" << u"かんい"_s;
    QTest::newRow("a stray letter goes: kta") << "kta" << u"た"_s;
    QTest::newRow("no small tsu from t or before c: tka kca") << "tkakca" << u"かか"_s;
    QTest::newRow("a lone apostrophe goes") << "a'i" << u"あい"_s;
    QTest::newRow("shukudai") << "shukudai" << u"しゅくだい"_s;
    QTest::newRow("ja jya zya") << "jajyazya" << u"じゃじゃじゃ"_s;
    QTest::newRow("nn waits for what follows") << "nn" << u"nn"_s;
    QTest::newRow("nn then a consonant") << "nnk" << u"んk"_s;
    QTest::newRow("n apostrophe") << "n'" << u"ん"_s;
    QTest::newRow("n before a vowel is na") << "na" << u"な"_s;
    QTest::newRow("n' before a vowel") << "kin'en" << u"きんえn"_s;
    QTest::newRow("n before a consonant") << "kanji" << u"かんじ"_s;
    QTest::newRow("n before y waits for nya") << "nya" << u"にゃ"_s;
    QTest::newRow("lone n waits") << "mikan" << u"みかn"_s;
    QTest::newRow("pending k kept") << "k" << "k";
    QTest::newRow("pending sh kept") << "sh" << "sh";
    QTest::newRow("pending tt is small tsu and t") << "tt" << u"っt"_s;
    QTest::newRow("capitals as small letters") << "KaWA" << u"かわ"_s;
    QTest::newRow("wo") << "wo" << u"を"_s;
    QTest::newRow("k before another consonant goes") << "kqa" << u"くぁ"_s;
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
    QTest::newRow("nn at the end is n") << "shinbunn" << u"しんぶん"_s;
    QTest::newRow("a waiting k goes") << "kak" << u"か"_s;
    QTest::newRow("a waiting ny goes") << "ny" << QString();
    QTest::newRow("nothing typed") << "" << QString();
}

void TestRomaji::finish()
{
    QFETCH(QString, keys);
    QFETCH(QString, finished);
    const Box box = typed(keys);
    QCOMPARE(box.text.chopped(box.waiting.size()) + romaji::finish(box.waiting), finished);
}

void TestRomaji::edict_readings_round_trip()
{
    const QStringList readings = edict_readings();
    QVERIFY2(readings.size() >= 300, qPrintable(QStringLiteral("%1 readings").arg(readings.size())));
    QStringList wrong;
    for (const QString &reading : readings) {
        for (const Spelling spelling : {Spelling::hepburn, Spelling::kunrei_nn}) {
            const QString keys = romaji_of(reading, spelling);
            const Box box = typed(keys);
            const QString answer = box.text.chopped(box.waiting.size()) + romaji::finish(box.waiting);
            if (answer != reading)
                wrong << QStringLiteral("%1 typed %2 gave %3").arg(reading, keys, answer);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
}

REGISTER_TEST(TestRomaji)
#include "test_romaji.moc"
