// Where the editor proposes the marked part: the reading of the answer found
// in the question.

#include "core/mark_proposal.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QTemporaryDir>
#include <QTest>

class TestMarkProposal : public QObject {
    Q_OBJECT

private slots:
    void init() { Dictionary::use_folder(QStringLiteral("/usr/share/edict")); }
    void proposal_data();
    void proposal();
    void without_the_dictionary_nothing_is_proposed();
};

void TestMarkProposal::proposal_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("ichi"); // 0: nothing proposed
    QTest::addColumn<int>("mojisu");
    QTest::newRow("kun at the start") << QStringLiteral("かわであそぶ") << QStringLiteral("川") << 1 << 2;
    QTest::newRow("okurigana left out") << QStringLiteral("はやくはしる") << QStringLiteral("走") << 4 << 2;
    QTest::newRow("word of two kanji")
        << QStringLiteral("にもつをはこぶ") << QStringLiteral("荷物") << 1 << 3;
    QTest::newRow("voiced inside a word")
        << QStringLiteral("おがわであそぶ") << QStringLiteral("川") << 2 << 2;
    QTest::newRow("katakana question") << QStringLiteral("カワデアソブ") << QStringLiteral("川") << 1 << 2;
    QTest::newRow("longest reading wins") << QStringLiteral("にちようび") << QStringLiteral("日") << 1 << 2;
    QTest::newRow("usual okurigana") << QStringLiteral("夏がおわった") << QStringLiteral("終") << 3 << 1;
    QTest::newRow("okurigana beats a longer stem")
        << QStringLiteral("しまへむかう") << QStringLiteral("向") << 4 << 1;
    QTest::newRow("conjugated okurigana")
        << QStringLiteral("おにがおいかける") << QStringLiteral("追") << 4 << 1;
    QTest::newRow("noun beats conjugated verb")
        << QStringLiteral("つぎの日") << QStringLiteral("次") << 1 << 2;
    QTest::newRow("kanji around it") << QStringLiteral("あつい夏") << QStringLiteral("暑") << 1 << 2;
    QTest::newRow("no reading there") << QStringLiteral("かわであそぶ") << QStringLiteral("走") << 0 << 0;
    QTest::newRow("empty question") << QString() << QStringLiteral("川") << 0 << 0;
    QTest::newRow("empty answer") << QStringLiteral("かわであそぶ") << QString() << 0 << 0;
    QTest::newRow("answer in kana") << QStringLiteral("かわであそぶ") << QStringLiteral("かわ") << 0 << 0;
}

void TestMarkProposal::proposal()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(int, ichi);
    QFETCH(int, mojisu);
    const std::optional<Mark> mark = propose_mark(question, answer);
    if (ichi == 0) {
        QVERIFY(!mark);
    } else {
        QVERIFY(mark);
        QCOMPARE(mark->ichi, ichi);
        QCOMPARE(mark->mojisu, mojisu);
    }
}

void TestMarkProposal::without_the_dictionary_nothing_is_proposed()
{
    QTemporaryDir empty;
    Dictionary::use_folder(empty.path());
    QVERIFY(!propose_mark(QStringLiteral("かわであそぶ"), QStringLiteral("川")));
    QVERIFY(!propose_mark(QStringLiteral("にもつをはこぶ"), QStringLiteral("荷物")));
}

REGISTER_TEST(TestMarkProposal)
#include "test_mark_proposal.moc"
