// Which kanji a third-grader needs a reading for (kanjidic's grades), and the
// pieces a label draws with readings over them.

#include "core/furigana.h"
#include "tests/support/test_registry.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

class TestFurigana : public QObject {
    Q_OBJECT

private slots:
    void the_learnt_kanji_are_kanjidics_first_two_grades();
    void pieces_data();
    void pieces();
};

void TestFurigana::the_learnt_kanji_are_kanjidics_first_two_grades()
{
    QFile file(QStringLiteral("/usr/share/edict/kanjidic"));
    if (!file.open(QIODevice::ReadOnly))
        QSKIP("kanjidic is not installed");
    QStringDecoder euc("EUC-JP");
    const QString text = euc(file.readAll());
    const QRegularExpression grade(QStringLiteral(" G(\\d+) "));
    int learnt = 0;
    for (const QString &line : text.split(u'\n')) {
        const QRegularExpressionMatch found = grade.match(line);
        if (line.isEmpty() || line.startsWith(u'#') || !found.hasMatch())
            continue;
        const int year = found.captured(1).toInt();
        QVERIFY2(furigana::learnt(line[0]) == (year <= 2), qPrintable(line.left(1)));
        learnt += year <= 2;
    }
    QCOMPARE(learnt, 240);
}

void TestFurigana::pieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("annotated");
    QTest::newRow("a word of grade 3") << "学習する人" << "学習（がくしゅう）する人";
    QTest::newRow("grades 1 and 2 only") << "線の色" << "線の色";
    QTest::newRow("kana only") << "もういちどする" << "もういちどする";
    QTest::newRow("two words") << "学習者を決めよう" << "学習者（がくしゅうしゃ）を決（き）めよう";
    QTest::newRow("in a title") << "ふでまる　３年　得点" << "ふでまる　３年　得点（とくてん）";
    QTest::newRow("words spread with spaces") << "学 習 し た 内 容 　" << "学 習（がくしゅう） し た 内 容（ないよう） 　";
    QTest::newRow("spread with wide spaces") << "得　点   " << "得　点（とくてん）   ";
    QTest::newRow("two words side by side") << "学習 決定" << "学習（がくしゅう） 決定（けってい）";
}

void TestFurigana::pieces()
{
    QFETCH(QString, text);
    QFETCH(QString, annotated);
    QCOMPARE(furigana::with_readings(text), annotated);
    QString joined;
    for (const furigana::Piece &piece : furigana::pieces(text))
        joined += piece.text;
    QCOMPARE(joined, text);
    QVERIFY(!furigana::reading_missing(text));
}

REGISTER_TEST(TestFurigana)

#include "test_furigana.moc"
