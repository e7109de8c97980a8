// Grades and readings as the installed kanjidic and edict give them, and a
// machine without them.

#include "core/dictionary.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QTemporaryDir>
#include <QTest>

class TestDictionary : public QObject {
    Q_OBJECT

private slots:
    void init() { Dictionary::use_folder(QStringLiteral("/usr/share/edict")); }
    void grades_data();
    void grades();
    void grade_three_is_the_two_hundred_of_the_curriculum();
    void readings_data();
    void readings();
    void without_the_files_nothing_is_known();
};

void TestDictionary::grades_data()
{
    QTest::addColumn<QString>("kanji");
    QTest::addColumn<int>("grade");
    QTest::newRow("川") << QStringLiteral("川") << 1;
    QTest::newRow("走") << QStringLiteral("走") << 2;
    QTest::newRow("駅") << QStringLiteral("駅") << 3;
    QTest::newRow("松") << QStringLiteral("松") << 4;
    QTest::newRow("a kana") << QStringLiteral("か") << 0;
}

void TestDictionary::grades()
{
    QFETCH(QString, kanji);
    QFETCH(int, grade);
    QCOMPARE(Dictionary::installed().grade(kanji[0]), grade);
}

void TestDictionary::grade_three_is_the_two_hundred_of_the_curriculum()
{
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
    QTest::newRow("voiced start") << QStringLiteral("川") << QStringLiteral("がわ") << true;
    QTest::newRow("voiced kun") << QStringLiteral("畑") << QStringLiteral("ばたけ") << true;
    QTest::newRow("half-voiced start") << QStringLiteral("発") << QStringLiteral("ぱつ") << true;
    QTest::newRow("clipped end") << QStringLiteral("鉄") << QStringLiteral("てっ") << true;
    QTest::newRow("okurigana stays kana") << QStringLiteral("走") << QStringLiteral("はし") << true;
    QTest::newRow("okurigana is no reading") << QStringLiteral("走") << QStringLiteral("はしる") << false;
    QTest::newRow("name reading is no reading") << QStringLiteral("川") << QStringLiteral("か") << false;
    QTest::newRow("word of two kanji") << QStringLiteral("荷物") << QStringLiteral("にもつ") << true;
    QTest::newRow("word, wrong reading") << QStringLiteral("荷物") << QStringLiteral("にもの") << false;
    QTest::newRow("two kanji are no word") << QStringLiteral("川走") << QStringLiteral("かわはし") << false;
    QTest::newRow("empty kana") << QStringLiteral("川") << QString() << false;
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
    const Dictionary &none = Dictionary::installed();
    QVERIFY(!none.has_kanji());
    QVERIFY(!none.has_words());
    QCOMPARE(none.grade(u'川'), 0);
    QVERIFY(none.kanji_of_grade(3).isEmpty());
    QVERIFY(none.spellings(QStringLiteral("川")).isEmpty());
    QVERIFY(!none.is_reading(QStringLiteral("荷物"), QStringLiteral("にもつ")));
}

REGISTER_TEST(TestDictionary)
#include "test_dictionary.moc"
