// The record encoding, code page 932 and the files built on them, byte for byte.

#include "core/cp932.h"
#include "core/record_file.h"
#include "core/text_file.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QTest>

class TestRecordFile : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { init_test_application(); }

    void quoted_and_plain_forms_data();
    void quoted_and_plain_forms();
    void reading_values_data();
    void reading_values();
    void line_ends_read_alike_data();
    void line_ends_read_alike();
    void integers_that_do_not_fit_data();
    void integers_that_do_not_fit();
    void reading_past_the_end_fails();
    void windows_characters_round_trip_byte_for_byte();
    void bytes_that_are_not_cp932_fail_to_read_data();
    void bytes_that_are_not_cp932_fail_to_read();
    void characters_without_cp932_form_are_refused();
    void write_replaces_the_whole_file();
};

void TestRecordFile::quoted_and_plain_forms_data()
{
    QTest::addColumn<QList<RecordValue>>("values");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("problem line") << QList<RecordValue>{QStringLiteral("かわであそぶ"), QStringLiteral("川"),
                                                        qint16(1), qint16(2)}
                                  << false
                                  << cp932::encode(QStringLiteral("\"かわであそぶ\",\"川\",1,2\r\n")).value();
    QTest::newRow("count line") << QList<RecordValue>{qint16(9)} << false << QByteArray("9\r\n");
    QTest::newRow("negative") << QList<RecordValue>{qint16(-1)} << false << QByteArray("-1\r\n");
    QTest::newRow("booleans") << QList<RecordValue>{QStringLiteral("app_path"), QStringLiteral("ＭＳ 明朝"), true, false}
                              << false
                              << cp932::encode(QStringLiteral("\"app_path\",\"ＭＳ 明朝\",#TRUE#,#FALSE#\r\n")).value();
    QTest::newRow("empty text") << QList<RecordValue>{QString()} << false << QByteArray("\"\"\r\n");
    QTest::newRow("plain integer") << QList<RecordValue>{qint16(9)} << true << QByteArray(" 9 \r\n");
    QTest::newRow("plain negative") << QList<RecordValue>{qint16(-3)} << true << QByteArray("-3 \r\n");
    QTest::newRow("plain text") << QList<RecordValue>{QStringLiteral("たろう")} << true
                                << cp932::encode(QStringLiteral("たろう\r\n")).value();
}

void TestRecordFile::quoted_and_plain_forms()
{
    QFETCH(QList<RecordValue>, values);
    QFETCH(bool, plain);
    QFETCH(QByteArray, bytes);
    RecordWriter writer;
    if (plain)
        writer.plain(values.constFirst());
    else
        writer.quoted(values);
    QCOMPARE(cp932::encode(writer.text()).value(), bytes);
}

void TestRecordFile::reading_values_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kinds"); // t text, i integer, b boolean
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("problem line") << QStringLiteral("\"かわであそぶ\",\"川\",1,2\r\n") << "ttii"
                                  << QStringList{"かわであそぶ", "川", "1", "2"};
    QTest::newRow("commas and spaces in quotes") << QStringLiteral("\"a, b ,c\",3\r\n") << "ti"
                                                 << QStringList{"a, b ,c", "3"};
    QTest::newRow("empty quoted") << QStringLiteral("\"\",\"x\"\r\n") << "tt" << QStringList{"", "x"};
    QTest::newRow("plain integer") << QStringLiteral(" 9 \r\n") << "i" << QStringList{"9"};
    QTest::newRow("booleans") << QStringLiteral("#TRUE#,#FALSE#\r\n") << "bb" << QStringList{"1", "0"};
    // Hand-edited files: the words in any letter case, as Windows reads them.
    QTest::newRow("booleans in any case") << QStringLiteral("#true#,#False#,#tRuE#\r\n") << "bbb"
                                          << QStringList{"1", "0", "1"};
    QTest::newRow("plain text keeps inner spaces") << QStringLiteral("やま だ\r\n") << "t" << QStringList{"やま だ"};
    QTest::newRow("plain text drops leading spaces") << QStringLiteral("  はな\r\n") << "t" << QStringList{"はな"};
    QTest::newRow("empty fields") << QStringLiteral(",,\r\n") << "tib" << QStringList{"", "0", "0"};
    QTest::newRow("not a number is 0") << QStringLiteral("abc,5\r\n") << "ii" << QStringList{"0", "5"};
    QTest::newRow("after the closing quote") << QStringLiteral("\"ab\"cd,7\r\n") << "ti" << QStringList{"ab", "7"};
    QTest::newRow("record spans calls") << QStringLiteral("1\r\n\"q\",\"a\",3,4\r\n") << "itti"
                                        << QStringList{"1", "q", "a", "3"};
    QTest::newRow("limits") << QStringLiteral("32767,-32768\r\n") << "ii" << QStringList{"32767", "-32768"};
}

void TestRecordFile::reading_values()
{
    QFETCH(QString, text);
    QFETCH(QString, kinds);
    QFETCH(QStringList, expected);
    RecordReader reader(text);
    QStringList got;
    for (const QChar kind : kinds) {
        if (kind == u't') {
            QString value;
            QVERIFY(reader.read_text(value));
            got << value;
        } else if (kind == u'i') {
            qint16 value = -99;
            QVERIFY(reader.read_integer(value));
            got << QString::number(value);
        } else {
            bool value = true;
            QVERIFY(reader.read_boolean(value));
            got << QString::number(value ? 1 : 0);
        }
    }
    QCOMPARE(got, expected);
}

void TestRecordFile::line_ends_read_alike_data()
{
    QTest::addColumn<QString>("line_end");
    QTest::newRow("CR LF") << QStringLiteral("\r\n");
    QTest::newRow("LF") << QStringLiteral("\n");
    QTest::newRow("CR") << QStringLiteral("\r");
}

void TestRecordFile::line_ends_read_alike()
{
    QFETCH(QString, line_end);
    RecordReader reader(QStringLiteral("2") + line_end + QStringLiteral("\"あ\",\"い\",1,1") + line_end
                        + QStringLiteral("ぼく") + line_end + QStringLiteral(" 7 ") + line_end);
    qint16 count = 0, position = 0, length = 0, seven = 0;
    QString question, answer, name;
    QVERIFY(reader.read_integer(count));
    QVERIFY(reader.read_text(question));
    QVERIFY(reader.read_text(answer));
    QVERIFY(reader.read_integer(position));
    QVERIFY(reader.read_integer(length));
    QVERIFY(reader.read_text(name));
    QVERIFY(reader.read_integer(seven));
    QCOMPARE(count, 2);
    QCOMPARE(question, QStringLiteral("あ"));
    QCOMPARE(answer, QStringLiteral("い"));
    QCOMPARE(name, QStringLiteral("ぼく"));
    QCOMPARE(seven, 7);
    QVERIFY(reader.at_end());
}

void TestRecordFile::integers_that_do_not_fit_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("32768") << QStringLiteral("32768\r\n");
    QTest::newRow("-32769") << QStringLiteral("-32769\r\n");
    QTest::newRow("40000") << QStringLiteral("40000\r\n");
    QTest::newRow("twenty digits") << QStringLiteral("99999999999999999999\r\n");
}

void TestRecordFile::integers_that_do_not_fit()
{
    QFETCH(QString, text);
    RecordReader reader(text);
    qint16 value = 0;
    QVERIFY(!reader.read_integer(value));
}

void TestRecordFile::reading_past_the_end_fails()
{
    RecordReader reader(QStringLiteral("\"x\"\r\n"));
    QString text;
    QVERIFY(reader.read_text(text));
    QVERIFY(reader.at_end());
    QVERIFY(!reader.read_text(text));
    qint16 number = 0;
    QVERIFY(!reader.read_integer(number));
    QVERIFY(!RecordReader(QString()).read_text(text));
}

void TestRecordFile::windows_characters_round_trip_byte_for_byte()
{
    TestEnvironment env;
    // A Windows path's backslash (0x5C), ～ (0x8160), ① (0x8740, NEC), 髙 (0xFB57, IBM).
    const QByteArray bytes("\"C:\\\x96\xe2\x91\xe8\",\"\x81\x60\x87\x40\xfb\x57\",#TRUE#,#FALSE#\r\n");
    env.write_bytes(QStringLiteral("in.dat"), bytes);
    const auto text = text_file::read(env.file(QStringLiteral("in.dat")));
    QVERIFY(text.has_value());
    RecordReader reader(*text);
    QString folder, font;
    bool bold = false, italic = true;
    QVERIFY(reader.read_text(folder) && reader.read_text(font) && reader.read_boolean(bold)
            && reader.read_boolean(italic));
    QCOMPARE(folder, QStringLiteral("C:\\問題"));
    QCOMPARE(font.size(), 3);
    RecordWriter writer;
    writer.quoted({folder, font, bold, italic});
    QVERIFY(text_file::write(env.file(QStringLiteral("out.dat")), writer.text()));
    QCOMPARE(env.read_bytes(QStringLiteral("out.dat")), bytes);
    // Control codes keep their Windows values.
    QCOMPARE(cp932::decode(QByteArray("\x1a\x1c\x7f")).value(), QString::fromLatin1("\x1a\x1c\x7f"));
    QCOMPARE(cp932::encode(QString::fromLatin1("\x1a\x1c\x7f")).value(), QByteArray("\x1a\x1c\x7f"));
    // The wave dash a Linux input method types is stored as Windows spells it.
    QCOMPARE(cp932::encode(QStringLiteral("\u301C")).value(), QByteArray("\x81\x60"));
}

void TestRecordFile::bytes_that_are_not_cp932_fail_to_read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("lone lead byte at the end") << QByteArray("\"abc\x82");
    QTest::newRow("bad trail byte") << QByteArray("\x81\x20zz");
    QTest::newRow("unassigned lead byte") << QByteArray("\xa0\xa0");
}

void TestRecordFile::bytes_that_are_not_cp932_fail_to_read()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!cp932::decode(bytes).has_value());
}

void TestRecordFile::characters_without_cp932_form_are_refused()
{
    TestEnvironment env;
    env.write_bytes(QStringLiteral("keep.dat"), "old\r\n");
    QVERIFY(!cp932::can_store(QStringLiteral("😀")));
    QVERIFY(!cp932::can_store(QStringLiteral("𠮷")));
    QVERIFY(!cp932::can_store(QStringLiteral("한")));
    // Encodes to 87 82 without an error, but 87 82 reads back as U+2116.
    QVERIFY(!cp932::can_store(QString(QChar(0xF86F))));
    QVERIFY(cp932::can_store(QStringLiteral("かわ川カワｶﾜ①～")));
    QVERIFY(!text_file::write(env.file(QStringLiteral("keep.dat")), QStringLiteral("😀\r\n")));
    QCOMPARE(env.read_bytes(QStringLiteral("keep.dat")), QByteArray("old\r\n"));
}

void TestRecordFile::write_replaces_the_whole_file()
{
    TestEnvironment env;
    env.write_bytes(QStringLiteral("f.dat"), "a much longer old content\r\nsecond line\r\n");
    QVERIFY(text_file::write(env.file(QStringLiteral("f.dat")), QStringLiteral("0\r\n")));
    QCOMPARE(env.read_bytes(QStringLiteral("f.dat")), QByteArray("0\r\n"));
    QVERIFY(!text_file::write(env.file(QStringLiteral("no/such/folder/f.dat")), QStringLiteral("0\r\n")));
}

REGISTER_TEST(TestRecordFile)
#include "test_record_file.moc"
