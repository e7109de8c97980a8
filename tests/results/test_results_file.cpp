// The results files and the learner list, byte for byte.

#include "core/cp932.h"
#include "core/learner_list.h"
#include "core/results_file.h"
#include "tests/results/results_tests.h"
#include "tests/support/test_registry.h"

#include <QDir>
#include <QTest>

namespace {

const results_file::Record first{"たろう", "26/04/08", "３年", "かく,川のうた", "70点"};
const results_file::Record second{"", "26/04/09", "１年", "よむ,山", "0点"};

} // namespace

class TestResultsFile : public QObject {
    Q_OBJECT

private slots:
    void records_are_written_quoted_one_field_a_line();
    void reading_data();
    void reading();
    void an_unreadable_file_is_kept_before_it_is_replaced();
    void a_new_learner_file_is_the_plain_count_0();
    void learner_list_is_written_plain();
    void learner_list_reading_data();
    void learner_list_reading();
    void learner_names_data();
    void learner_names();
    void usable_names_come_back_and_make_files();
    void names_of_the_programs_own_files_data();
    void names_of_the_programs_own_files();
};

void TestResultsFile::records_are_written_quoted_one_field_a_line()
{
    TestEnvironment env;
    const QString path = env.file(results_file::name_for(false, QString()));
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("kanji23.dat"));
    QCOMPARE(results_file::name_for(true, QStringLiteral("はなこ")), QStringLiteral("k3はなこ.dat"));
    bool keep_old = false;
    QVERIFY(results_file::write(path, {first, second}, keep_old));
    QCOMPARE(env.read_bytes(QStringLiteral("kanji23.dat")),
             sjis(QStringLiteral("2\r\n\"たろう\"\r\n\"26/04/08\"\r\n\"３年\"\r\n\"かく,川のうた\"\r\n\"70点\"\r\n"
                                 "\"\"\r\n\"26/04/09\"\r\n\"１年\"\r\n\"よむ,山\"\r\n\"0点\"\r\n")));
    const results_file::Table back = results_file::read(path);
    QCOMPARE(back.records, (QList<results_file::Record>{first, second}));
    QVERIFY(!back.keep_old);
    QVERIFY(results_file::write(path, {}, keep_old));
    QCOMPARE(env.read_bytes(QStringLiteral("kanji23.dat")), QByteArray("0\r\n"));
}

void TestResultsFile::reading_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("keep_old");
    const QByteArray one = sjis(QStringLiteral("\"たろう\"\r\n\"26/04/08\"\r\n\"３年\"\r\n\"かく,川のうた\"\r\n\"70点\"\r\n"));
    QTest::newRow("missing") << QByteArray() << 0 << false;
    QTest::newRow("quoted 0") << QByteArray("0\r\n") << 0 << false;
    QTest::newRow("plain 0 of a new learner") << QByteArray(" 0 \r\n") << 0 << false;
    QTest::newRow("one record") << "1\r\n" + one << 1 << false;
    QTest::newRow("LF line ends") << QByteArray("1\r\n" + one).replace("\r\n", "\n") << 1 << false;
    QTest::newRow("fewer records than the count") << "3\r\n" + one + one.left(20) << 1 << true;
    QTest::newRow("not CP932") << QByteArray("1\r\n\"\x81") << 0 << true;
    QTest::newRow("negative count") << QByteArray("-1\r\n") << 0 << true;
    QTest::newRow("count too big for the reader") << QByteArray("99999\r\n") << 0 << true;
    QTest::newRow("more than 100") << "101\r\n" + one.repeated(101) << 100 << true;
}

void TestResultsFile::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    QFETCH(bool, keep_old);
    TestEnvironment env;
    if (!bytes.isEmpty())
        env.write_bytes(QStringLiteral("kanji23.dat"), bytes);
    const results_file::Table table = results_file::read(env.file(QStringLiteral("kanji23.dat")));
    QCOMPARE(table.records.size(), records);
    if (records > 0)
        QCOMPARE(table.records.constFirst(), first);
    QCOMPARE(table.keep_old, keep_old);
}

void TestResultsFile::an_unreadable_file_is_kept_before_it_is_replaced()
{
    TestEnvironment env;
    const QByteArray garbled("3\r\n\"\x81");
    env.write_bytes(QStringLiteral("kanji23.dat"), garbled);
    const QString path = env.file(QStringLiteral("kanji23.dat"));
    results_file::Table table = results_file::read(path);
    QVERIFY(table.keep_old);
    QVERIFY(results_file::write(path, {first}, table.keep_old));
    QCOMPARE(env.read_bytes(QStringLiteral("kanji23.dat.bak")), garbled);
    QVERIFY(!table.keep_old);
    // Later writes leave the copy alone.
    QVERIFY(results_file::write(path, {}, table.keep_old));
    QCOMPARE(env.read_bytes(QStringLiteral("kanji23.dat.bak")), garbled);
    QCOMPARE(env.read_bytes(QStringLiteral("kanji23.dat")), QByteArray("0\r\n"));
}

void TestResultsFile::a_new_learner_file_is_the_plain_count_0()
{
    TestEnvironment env;
    QVERIFY(results_file::create_empty(env.file(QStringLiteral("k3はなこ.dat"))));
    QCOMPARE(env.read_bytes(QStringLiteral("k3はなこ.dat")), QByteArray(" 0 \r\n"));
    QVERIFY(!QFileInfo::exists(env.file(QStringLiteral("k3はなこ.dat.bak"))));
    // Records left under that name are not lost.
    env.write_bytes(QStringLiteral("k3じろう.dat"), "1\r\n\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"\r\n");
    QVERIFY(results_file::create_empty(env.file(QStringLiteral("k3じろう.dat"))));
    QCOMPARE(env.read_bytes(QStringLiteral("k3じろう.dat")), QByteArray(" 0 \r\n"));
    QCOMPARE(env.read_bytes(QStringLiteral("k3じろう.dat.bak")),
             QByteArray("1\r\n\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"\r\n"));
}

void TestResultsFile::learner_list_is_written_plain()
{
    TestEnvironment env;
    const QString path = env.file(learner_list::file_name);
    bool keep_old = false;
    QVERIFY(learner_list::write(path, {QStringLiteral("たろう"), QStringLiteral("Hanako"), QStringLiteral("やま だ ")},
                                keep_old));
    QCOMPARE(env.read_bytes(QStringLiteral("k3siyou.dat")),
             sjis(QStringLiteral(" 3 \r\nたろう\r\nHanako\r\nやま だ \r\n")));
    QCOMPARE(learner_list::read(path).names,
             (QStringList{QStringLiteral("たろう"), QStringLiteral("Hanako"), QStringLiteral("やま だ ")}));
    QVERIFY(learner_list::write(path, {}, keep_old));
    QCOMPARE(env.read_bytes(QStringLiteral("k3siyou.dat")), QByteArray(" 0 \r\n"));
}

void TestResultsFile::learner_list_reading_data()
{
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("keep_old");
    QTest::newRow("missing") << QByteArray() << QStringList{} << false;
    QTest::newRow("shipped") << QByteArray(" 0 \r\n") << QStringList{} << false;
    QTest::newRow("two") << sjis(QStringLiteral(" 2 \r\nたろう\r\nはなこ\r\n")) << QStringList{"たろう", "はなこ"}
                         << false;
    QTest::newRow("CR alone") << sjis(QStringLiteral(" 2 \rたろう\rはなこ\r")) << QStringList{"たろう", "はなこ"}
                              << false;
    QTest::newRow("short") << sjis(QStringLiteral(" 3 \r\nたろう\r\n")) << QStringList{"たろう"} << true;
    QTest::newRow("not CP932") << QByteArray(" 1 \r\n\x81") << QStringList{} << true;
    QTest::newRow("a name that escapes the folder") << QByteArray(" 2 \r\n../../x\r\nb\r\n") << QStringList{"b"}
                                                    << true;
    // Its results file would be the list itself.
    QTest::newRow("the list's own name") << QByteArray(" 2 \r\ntaro\r\nsiyou\r\n") << QStringList{"taro"} << true;
}

void TestResultsFile::learner_list_reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QFETCH(bool, keep_old);
    TestEnvironment env;
    if (!bytes.isEmpty())
        env.write_bytes(learner_list::file_name, bytes);
    const learner_list::List list = learner_list::read(env.file(learner_list::file_name));
    QCOMPARE(list.names, names);
    QCOMPARE(list.keep_old, keep_old);
}

void TestResultsFile::learner_names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("usable");
    QTest::newRow("hiragana") << QStringLiteral("たろう") << true;
    QTest::newRow("letters") << QStringLiteral("Taro") << true;
    QTest::newRow("half-width kana") << QStringLiteral("ﾀﾛｳ") << true;
    QTest::newRow("inner and trailing spaces") << QStringLiteral("やま だ ") << true;
    QTest::newRow("a dot") << QStringLiteral("t.k") << true;
    // The longest file of a learner's is the ink's: "k3", the name, "_", a
    // twelve-digit key, ".png", and ".XXXXXX" while it is written.
    QTest::newRow("76 kanji") << QString(76, QChar(0x5C71)) << true;
    // With the save's temporary suffix the file name takes 255 bytes, the most there is.
    QTest::newRow("76 kanji and a: the ink's file 255 bytes") << QString(76, QChar(0x5C71)) + QStringLiteral("a")
                                                              << true;
    QTest::newRow("76 kanji and ab: 256 bytes") << QString(76, QChar(0x5C71)) + QStringLiteral("ab") << false;
    QTest::newRow("80 kanji and ab: the results file fits, the ink would not")
        << QString(80, QChar(0x5C71)) + QStringLiteral("ab") << false;
    QTest::newRow("81 kanji: file name too long") << QString(81, QChar(0x5C71)) << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("parent folder") << QStringLiteral("../x") << false;
    QTest::newRow("two dots") << QStringLiteral("..") << false;
    QTest::newRow("slash") << QStringLiteral("a/b") << false;
    QTest::newRow("backslash") << QStringLiteral("a\\b") << false;
    QTest::newRow("colon") << QStringLiteral("c:x") << false;
    QTest::newRow("star") << QStringLiteral("a*") << false;
    QTest::newRow("question mark") << QStringLiteral("a?") << false;
    QTest::newRow("angle brackets") << QStringLiteral("<a>") << false;
    QTest::newRow("bar") << QStringLiteral("a|b") << false;
    QTest::newRow("comma") << QStringLiteral("a,b") << false;
    QTest::newRow("double quote") << QStringLiteral("\"a") << false;
    QTest::newRow("leading space") << QStringLiteral(" a") << false;
    QTest::newRow("line break") << QStringLiteral("a\rb") << false;
    QTest::newRow("tab") << QStringLiteral("a\tb") << false;
    QTest::newRow("no CP932 form") << QStringLiteral("한") << false;
    QTest::newRow("emoji") << QStringLiteral("😀") << false;
}

void TestResultsFile::learner_names()
{
    QFETCH(QString, name);
    QFETCH(bool, usable);
    QCOMPARE(learner_list::is_usable_name(name), usable);
}

void TestResultsFile::usable_names_come_back_and_make_files()
{
    TestEnvironment env;
    QStringList names;
    for (const QString &name : {QStringLiteral("たろう"), QStringLiteral("ﾀﾛｳ"), QStringLiteral("やま だ "),
                                QStringLiteral("t.k"), QString(76, QChar(0x5C71)) + u'a', QStringLiteral("①～")}) {
        QVERIFY(learner_list::is_usable_name(name));
        names << name;
        const QString path = env.file(results_file::name_for(true, name));
        QVERIFY2(results_file::create_empty(path), qPrintable(name));
        bool keep_old = false;
        QVERIFY(results_file::write(path, {first}, keep_old));
        QCOMPARE(results_file::read(path).records.size(), 1);
    }
    bool keep_old = false;
    QVERIFY(learner_list::write(env.file(learner_list::file_name), names, keep_old));
    QCOMPARE(learner_list::read(env.file(learner_list::file_name)).names, names);
    QCOMPARE(QDir(env.program_folder()).entryList(QDir::Files).size(), names.size() + 1);
}

void TestResultsFile::names_of_the_programs_own_files_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("list_there"); // the learner list is in the folder
    QTest::addColumn<bool>("own");
    QTest::newRow("siyou") << QStringLiteral("siyou") << true << true;
    QTest::newRow("siyou, no list yet") << QStringLiteral("siyou") << false << true;
    // This folder tells letter case apart, so k3SIYOU.dat is a file of its own.
    QTest::newRow("SIYOU where case counts") << QStringLiteral("SIYOU") << true << false;
    // A folder without the list cannot tell: taken as ignoring case.
    QTest::newRow("SIYOU, no list to tell by") << QStringLiteral("SIYOU") << false << true;
    QTest::newRow("siyou2") << QStringLiteral("siyou2") << true << false;
    QTest::newRow("full-width ｓｉｙｏｕ") << QStringLiteral("ｓｉｙｏｕ") << false << false;
}

void TestResultsFile::names_of_the_programs_own_files()
{
    QFETCH(QString, name);
    QFETCH(bool, list_there);
    QFETCH(bool, own);
    TestEnvironment env;
    if (list_there)
        env.write_bytes(learner_list::file_name, " 0 \r\n");
    QCOMPARE(learner_list::names_own_file(env.program_folder(), name), own);
}

REGISTER_TEST(TestResultsFile)

#include "test_results_file.moc"
