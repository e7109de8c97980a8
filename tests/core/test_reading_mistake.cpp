// The kind line after a wrong reading names the common slips, and only them.

#include "core/reading_mistake.h"
#include "tests/support/test_registry.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestReadingMistake : public QObject {
    Q_OBJECT

private slots:
    void reason_data();
    void reason();
};

void TestReadingMistake::reason_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("line");
    using namespace reading_mistake;
    QTest::newRow("okurigana: けす for 消す") << u"けす"_s << u"け"_s << u"す"_s << okurigana;
    QTest::newRow("okurigana and more of the sentence") << u"あつい"_s << u"あつ"_s << u"いなつ"_s << okurigana;
    QTest::newRow("extra kana not in the sentence") << u"けし"_s << u"け"_s << u"す"_s << QString();
    QTest::newRow("katakana") << u"サカナ"_s << u"さかな"_s << u"をかう"_s << katakana;
    QTest::newRow("katakana in part") << u"さカな"_s << u"さかな"_s << QString() << katakana;
    QTest::newRow("large tsu for small") << u"がつこう"_s << u"がっこう"_s << QString() << small_kana(u'っ');
    QTest::newRow("small tsu for large") << u"かって"_s << u"かつて"_s << QString() << small_kana(u'っ');
    QTest::newRow("large yo for small") << u"びよういん"_s << u"びょういん"_s << QString() << small_kana(u'ょ');
    QTest::newRow("voicing missing") << u"ひよういん"_s << u"びよういん"_s << QString() << voicing;
    QTest::newRow("voicing extra") << u"がさ"_s << u"かさ"_s << QString() << voicing;
    QTest::newRow("handakuten for dakuten") << u"ぱん"_s << u"ばん"_s << QString() << voicing;
    QTest::newRow("empty answer says nothing") << QString() << u"えき"_s << u"まで"_s << QString();
    QTest::newRow("another word says nothing") << u"いえ"_s << u"えき"_s << QString() << QString();
    QTest::newRow("right answer says nothing") << u"えき"_s << u"えき"_s << QString() << QString();
    QTest::newRow("shorter answer says nothing") << u"え"_s << u"えき"_s << u"き"_s << QString();
}

void TestReadingMistake::reason()
{
    QFETCH(QString, answer);
    QFETCH(QString, expected);
    QFETCH(QString, after);
    QFETCH(QString, line);
    QCOMPARE(reading_mistake::reason(answer, expected, after), line);
}

REGISTER_TEST(TestReadingMistake)
#include "test_reading_mistake.moc"
