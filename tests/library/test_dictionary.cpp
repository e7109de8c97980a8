// Grades and readings as the installed kanjidic and edict give them, and a
// machine without them.

#include "core/dictionary.h"
#include "core/phrases.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// Looks up grades, readings and phrases and compares them with fixed expectations. The grade and
// reading tests go through the one shared Dictionary, which init points at the installed files
// before every test and data row. Qt Test pairs a function ending in _data with the test of the
// same stem, which fetches the row's columns by name. The phrase test stands apart: it writes a
// small edict of its own and reads that through Phrases, so its results do not depend on the
// installed files.
class TestDictionary : public QObject {
    Q_OBJECT

private slots:
    // One test below points the shared dictionary at an empty folder; setting the folder again
    // before each test keeps that from reaching the next one.
    void init() { Dictionary::use_folder(QStringLiteral("/usr/share/edict")); }
    void grades_data();
    void grades();
    void grade_three_is_the_two_hundred_of_the_curriculum();
    void readings_data();
    void readings();
    void without_the_files_nothing_is_known();
    void phrases_keep_what_edict_says();
};

void TestDictionary::grades_data()
{
    QTest::addColumn<QString>("kanji");
    QTest::addColumn<int>("grade");
    QTest::newRow("川") << QStringLiteral("川") << 1;
    QTest::newRow("走") << QStringLiteral("走") << 2;
    QTest::newRow("駅") << QStringLiteral("駅") << 3;
    QTest::newRow("松") << QStringLiteral("松") << 4;
    // A character without a school grade gives 0, the same answer a machine without kanjidic gives
    // for 川 further down.
    QTest::newRow("a kana") << QStringLiteral("か") << 0;
}

void TestDictionary::grades()
{
    QFETCH(QString, kanji);
    QFETCH(int, grade);
    // kanji[0] is one UTF-16 unit, so a row must hold a character that fits in a single QChar.
    QCOMPARE(Dictionary::installed().grade(kanji[0]), grade);
}

void TestDictionary::grade_three_is_the_two_hundred_of_the_curriculum()
{
    // The grade comes back as one string with a character per kanji, so its size is the count.
    const QString third = Dictionary::installed().kanji_of_grade(3);
    QCOMPARE(third.size(), 200);
    for (const QString &kanji : {QStringLiteral("駅"), QStringLiteral("湖"), QStringLiteral("和")})
        QVERIFY(third.contains(kanji));
}

void TestDictionary::readings_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("kana");
    QTest::addColumn<bool>("reading");
    QTest::newRow("kun") << QStringLiteral("川") << QStringLiteral("かわ") << true;
    QTest::newRow("on, from katakana") << QStringLiteral("川") << QStringLiteral("せん") << true;
    // かわ may turn into がわ inside a compound, as in おがわ, so a voiced first sound still counts as
    // the kanji's reading.
    QTest::newRow("voiced start") << QStringLiteral("川") << QStringLiteral("がわ") << true;
    QTest::newRow("voiced kun") << QStringLiteral("畑") << QStringLiteral("ばたけ") << true;
    QTest::newRow("half-voiced start") << QStringLiteral("発") << QStringLiteral("ぱつ") << true;
    // てつ closes to てっ before some sounds, as in てっきょう.
    QTest::newRow("clipped end") << QStringLiteral("鉄") << QStringLiteral("てっ") << true;
    QTest::newRow("okurigana stays kana") << QStringLiteral("走") << QStringLiteral("はし") << true;
    // はし.る splits at the okurigana: the kanji covers はし, and る has to stay in the sentence.
    QTest::newRow("okurigana is no reading") << QStringLiteral("走") << QStringLiteral("はしる") << false;
    QTest::newRow("name reading is no reading") << QStringLiteral("川") << QStringLiteral("か") << false;
    QTest::newRow("word of two kanji") << QStringLiteral("荷物") << QStringLiteral("にもつ") << true;
    QTest::newRow("word, wrong reading") << QStringLiteral("荷物") << QStringLiteral("にもの") << false;
    // かわ and はし are readings of the two kanji taken singly, yet the pair is refused: two kanji
    // must form a listed word.
    QTest::newRow("two kanji are no word") << QStringLiteral("川走") << QStringLiteral("かわはし") << false;
    QTest::newRow("empty kana") << QStringLiteral("川") << QString() << false;
    // The reading itself is right; a three-kanji answer is refused all the same.
    QTest::newRow("three kanji") << QStringLiteral("小学校") << QStringLiteral("しょうがっこう") << false;
}

void TestDictionary::readings()
{
    QFETCH(QString, answer);
    QFETCH(QString, kana);
    QFETCH(bool, reading);
    QCOMPARE(Dictionary::installed().is_reading(answer, kana), reading);
}

void TestDictionary::without_the_files_nothing_is_known()
{
    QTemporaryDir empty;
    Dictionary::use_folder(empty.path());
    // With no files the lookups return 0, false or empty lists, so callers can go on without a
    // dictionary.
    const Dictionary &none = Dictionary::installed();
    QVERIFY(!none.has_kanji());
    QVERIFY(!none.has_words());
    QCOMPARE(none.grade(u'川'), 0);
    QVERIFY(none.kanji_of_grade(3).isEmpty());
    QVERIFY(none.spellings(QStringLiteral("川")).isEmpty());
    QVERIFY(!none.is_reading(QStringLiteral("荷物"), QStringLiteral("にもつ")));
}

void TestDictionary::phrases_keep_what_edict_says()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("edict"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // edict is distributed in EUC-JP, so the sample must be encoded that way to be read like the
    // real file.
    QStringEncoder euc("EUC-JP");
    file.write(euc(QStringLiteral("　？？？ /EDICT/\n"
                                  "三階 [さんかい] /(n) third floor/\n"
                                  "三階 [さんがい] /(n) third floor/\n"
                                  "三階 [さんかい] /(n) 3F/(P)/\n"
                                  "あいうえおか [あいうえおか] /six characters/\n"
                                  "あいうえおかき [あいうえおかき] /seven characters/\n"
                                  "子羊 [こひつじ] /(n) lamb/(P)/\n"
                                  "小羊 [こひつじ] /(n) lamb/\n"
                                  "羊 [ひつじ] /(n) sheep/(P)/\n"
                                  "未 [ひつじ] /(n) eighth sign of the Chinese zodiac/\n")));
    // Closing flushes the buffered lines to disk before Phrases opens the same path.
    file.close();
    const Phrases phrases(path);
    // A headword on several lines is common when one line says so.
    const QList<PhraseReading> floor = phrases.readings(QStringLiteral("三階"));
    // Three lines give two readings: the first and third share さんかい and merge, and the third
    // brings the (P) mark.
    QCOMPARE(floor.size(), 2);
    QCOMPARE(floor[0].kana, QStringLiteral("さんかい"));
    QVERIFY(floor[0].common);
    QCOMPARE(floor[1].kana, QStringLiteral("さんがい"));
    QVERIFY(!floor[1].common);
    QCOMPARE(phrases.common_words_read(QStringLiteral("さんかい")), QStringList{QStringLiteral("三階")});
    // Six characters is the longest headword kept; the seven-character one is dropped.
    QCOMPARE(phrases.readings(QStringLiteral("あいうえおか")).size(), 1);
    QVERIFY(phrases.readings(QStringLiteral("あいうえおかき")).isEmpty());
    // The same meanings make two spellings of one word, a common mark or not.
    QCOMPARE(phrases.other_spellings(QStringLiteral("子羊"), QStringLiteral("こひつじ")),
             QStringList{QStringLiteral("小羊")});
    // The relation holds both ways, although only 子羊 carries the mark.
    QCOMPARE(phrases.other_spellings(QStringLiteral("小羊"), QStringLiteral("こひつじ")),
             QStringList{QStringLiteral("子羊")});
    // 羊 and 未 share ひつじ but not their meanings, so they are two words.
    QCOMPARE(phrases.other_spellings(QStringLiteral("羊"), QStringLiteral("ひつじ")), QStringList());
    QCOMPARE(phrases.other_spellings(QStringLiteral("三階"), QStringLiteral("さんがい")), QStringList());
}

REGISTER_TEST(TestDictionary)
#include "test_dictionary.moc"
