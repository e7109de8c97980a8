// Problem-set files: what a read stores, where it stops, and what a write puts on disk.

#include "core/cp932.h"
#include "core/problem_set_file.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QTest>

namespace {

QByteArray sjis(const QString &text) { return cp932::encode(text).value(); }

QString problem_line(int k)
{
    return QStringLiteral("\"もんだい%1\",\"答%1\",%2,%3\r\n").arg(k).arg(k % 4 + 1).arg(k % 3);
}

QByteArray set_file(int count_line, int problems, const QString &tail = QString())
{
    QString text = QString::number(count_line) + QStringLiteral("\r\n");
    for (int k = 0; k < problems; ++k)
        text += problem_line(k);
    return sjis(text + tail);
}

} // namespace

class TestProblemSetFile : public QObject {
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void answer_goes_to_the_chosen_target();
    void editor_file_is_eleven_lines_byte_exact();
    void question_with_comma_and_space_round_trips();
};

void TestProblemSetFile::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("mondai_last");
    QTest::addColumn<int>("slots_filled");
    QTest::newRow("ten problems") << set_file(9, 10) << true << 9 << 10;
    QTest::newRow("count 4 loads five") << set_file(4, 5) << true << 4 << 5;
    QTest::newRow("extra lines ignored") << set_file(4, 8, QStringLiteral("ごみ,ごみ\r\n")) << true << 4 << 5;
    QTest::newRow("count 10 fails after ten") << set_file(10, 11) << false << 10 << 10;
    QTest::newRow("count 32767 fails after ten") << set_file(32767, 10) << false << 32767 << 10;
    QTest::newRow("early end") << set_file(9, 6) << false << 9 << 6;
    QTest::newRow("count -1 reads nothing") << set_file(-1, 3) << true << -1 << 0;
    QTest::newRow("count 40000 does not fit") << set_file(40000, 10) << false << 0 << 0;
    QTest::newRow("empty file") << QByteArray() << false << 0 << 0;
    QTest::newRow("not code page 932") << QByteArray("9\r\n\"\x82\"") << false << 0 << 0;
    QTest::newRow("LF only") << set_file(9, 10).replace("\r\n", "\n") << true << 9 << 10;
}

void TestProblemSetFile::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(int, mondai_last);
    QFETCH(int, slots_filled);
    TestEnvironment env;
    env.write_bytes(QStringLiteral("set.ka3"), bytes);
    ProblemSet set;
    for (auto &slot : set.mondai_bun)
        slot = QStringLiteral("前のまま");
    QCOMPARE(read_problem_set(env.file(QStringLiteral("set.ka3")), set, AnswerTarget::kotae), ok);
    QCOMPARE(int(set.mondai_last), mondai_last);
    for (int k = 0; k < 10; ++k) {
        if (k < slots_filled) {
            QCOMPARE(set.mondai_bun[k], QStringLiteral("もんだい%1").arg(k));
            QCOMPARE(set.kotae[k], QStringLiteral("答%1").arg(k));
            QCOMPARE(int(set.ichi[k]), k % 4 + 1);
            QCOMPARE(int(set.mojisu[k]), k % 3);
        } else {
            // Slots past what was read keep what they held.
            QCOMPARE(set.mondai_bun[k], QStringLiteral("前のまま"));
        }
    }
    QCOMPARE(set.mondai_bun[10], QStringLiteral("前のまま"));
}

void TestProblemSetFile::answer_goes_to_the_chosen_target()
{
    TestEnvironment env;
    env.write_bytes(QStringLiteral("set.ka3"), set_file(9, 10));
    ProblemSet reading;
    reading.kotae[3] = QStringLiteral("そのまま");
    QVERIFY(read_problem_set(env.file(QStringLiteral("set.ka3")), reading, AnswerTarget::yomi_kanji));
    QCOMPARE(reading.yomi_kanji[3], QStringLiteral("答3"));
    QCOMPARE(reading.kotae[3], QStringLiteral("そのまま"));
    QCOMPARE(reading.mondai_bun[3], QStringLiteral("もんだい3"));
    ProblemSet writing;
    writing.yomi_kanji[3] = QStringLiteral("そのまま");
    QVERIFY(read_problem_set(env.file(QStringLiteral("set.ka3")), writing, AnswerTarget::kotae));
    QCOMPARE(writing.kotae[3], QStringLiteral("答3"));
    QCOMPARE(writing.yomi_kanji[3], QStringLiteral("そのまま"));
    QCOMPARE(writing.ichi[3], reading.ichi[3]);
}

void TestProblemSetFile::editor_file_is_eleven_lines_byte_exact()
{
    TestEnvironment env;
    ProblemSet set;
    set.mondai_last = 9;
    for (int k = 0; k < 10; ++k) {
        set.mondai_bun[k] = QStringLiteral("かわであそぶ");
        set.kotae[k] = QStringLiteral("川");
    }
    set.ichi[0] = 1;
    set.mojisu[0] = 2; // the others left empty in the editor: 0 and 0
    QVERIFY(write_problem_set(env.file(QStringLiteral("new.ka3")), set));
    const QByteArray bytes = env.read_bytes(QStringLiteral("new.ka3"));
    QCOMPARE(bytes.count("\r\n"), 11);
    QVERIFY(bytes.startsWith("9\r\n\"" + sjis(QStringLiteral("かわであそぶ")) + "\",\"" + sjis(QStringLiteral("川"))
                             + "\",1,2\r\n"));
    QVERIFY(bytes.endsWith("\"" + sjis(QStringLiteral("かわであそぶ")) + "\",\"" + sjis(QStringLiteral("川"))
                           + "\",0,0\r\n"));
}

void TestProblemSetFile::question_with_comma_and_space_round_trips()
{
    TestEnvironment env;
    ProblemSet set;
    set.mondai_last = 0;
    set.mondai_bun[0] = QStringLiteral("あ, い う");
    set.kotae[0] = QString();
    QVERIFY(write_problem_set(env.file(QStringLiteral("one.ka3")), set));
    ProblemSet back;
    QVERIFY(read_problem_set(env.file(QStringLiteral("one.ka3")), back, AnswerTarget::kotae));
    QCOMPARE(back.mondai_bun[0], QStringLiteral("あ, い う"));
    QCOMPARE(back.kotae[0], QString());
    QCOMPARE(env.read_bytes(QStringLiteral("one.ka3")), sjis(QStringLiteral("0\r\n\"あ, い う\",\"\",0,0\r\n")));
}

REGISTER_TEST(TestProblemSetFile)
#include "test_problem_set_file.moc"
