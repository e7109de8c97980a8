// Start-up: yomisettei.dat, the settings-store flag and entering the problem folder.

#include "core/cp932.h"
#include "core/program_folder.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>
#include <QTest>

namespace {
QSettings store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tomoeapri"),
                     QStringLiteral("tomoeapri"));
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void settings_file_data();
    void settings_file();
    void writing_settings_is_one_quoted_line();
    void settings_store_data();
    void settings_store();
    void a_junk_settings_store_takes_the_values();
    void a_store_with_an_unparsable_line_keeps_the_rest_data();
    void a_store_with_an_unparsable_line_keeps_the_rest();
    void a_store_line_that_hides_the_rest_loses_no_readable_entry();
    void kidou_reads_both_then_shows_the_title();
    void entering_the_problem_folder_data();
    void entering_the_problem_folder();
    void ascii_reads_as_through_the_code_page();
};

void TestStartup::settings_file_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("font");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    const QString klee = QStringLiteral("Klee One");
    QTest::newRow("shipped") << QByteArray("\"app_path\",\"Klee One\",#FALSE#,#FALSE#\r\n") << "app_path" << klee
                             << false << false;
    QTest::newRow("spaces and commas inside quotes")
        << cp932::encode(QStringLiteral("\"C:\\漢字 の,問題\",\"ＭＳ 明朝\",#TRUE#,#TRUE#\r\n")).value()
        << "C:\\漢字 の,問題" << "ＭＳ 明朝" << true << true;
    QTest::newRow("more lines are ignored")
        << QByteArray("\"D:\\q\",\"BIZ UDGothic\",#TRUE#,#FALSE#\r\n\"x\",\"y\",#TRUE#,#TRUE#\r\n") << "D:\\q"
        << "BIZ UDGothic" << true << false;
    // Broken files never stop start-up: the defaults stand.
    QTest::newRow("missing") << QByteArray() << "app_path" << klee << false << false;
    QTest::newRow("three fields") << QByteArray("\"D:\\q\",\"BIZ UDGothic\",#TRUE#\r\n") << "app_path" << klee
                                  << false << false;
    QTest::newRow("not code page 932") << QByteArray("\"\x81\x20\",\"x\",#TRUE#,#TRUE#\r\n") << "app_path" << klee
                                       << false << false;
    QTest::newRow("binary junk") << QByteArray("\x00\x01\x02\xff\xfe", 5) << "app_path" << klee << false << false;
    // An empty folder field is no folder: the program folder stays, the rest is read.
    QTest::newRow("empty folder field") << QByteArray("\"\",\"BIZ UDGothic\",#TRUE#,#FALSE#\r\n") << "app_path"
                                        << "BIZ UDGothic" << true << false;
}

void TestStartup::settings_file()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, folder);
    QFETCH(QString, font);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    TestEnvironment env;
    if (!bytes.isEmpty())
        env.write_bytes(QStringLiteral("yomisettei.dat"), bytes);
    QDir::setCurrent(QDir::tempPath()); // start-up makes the program folder current itself
    mkanji2::read_start_settings();
    const auto &s = mkanji2::state();
    QCOMPARE(s.hozon_basyo, folder);
    QCOMPARE(s.font_name, font);
    QCOMPARE(s.font_bold, bold);
    QCOMPARE(s.font_italic, italic);
    QCOMPARE(QDir::currentPath(), QDir(env.program_folder()).canonicalPath());
}

void TestStartup::writing_settings_is_one_quoted_line()
{
    TestEnvironment env;
    env.write_bytes(QStringLiteral("yomisettei.dat"), "\"a\",\"b\",#TRUE#,#TRUE#\r\n\"c\"\r\n");
    QDir::setCurrent(QDir::tempPath());
    QVERIFY(mkanji2::write_start_settings(QStringLiteral("C:\\もんだい"), QStringLiteral("ＭＳ 明朝"), true, false));
    QCOMPARE(env.read_bytes(QStringLiteral("yomisettei.dat")),
             cp932::encode(QStringLiteral("\"C:\\もんだい\",\"ＭＳ 明朝\",#TRUE#,#FALSE#\r\n")).value());
    QCOMPARE(QDir::currentPath(), QDir(env.program_folder()).canonicalPath());
}

void TestStartup::settings_store_data()
{
    QTest::addColumn<QString>("stored"); // empty: no entry
    QTest::addColumn<bool>("seiseki_siyou");
    QTest::newRow("first run") << QString() << false;
    QTest::newRow("True") << "True" << true;
    QTest::newRow("False") << "False" << false;
    QTest::newRow("other text") << "yes" << false;
    QTest::newRow("letter case") << "true" << false;
}

void TestStartup::settings_store()
{
    QFETCH(QString, stored);
    QFETCH(bool, seiseki_siyou);
    TestEnvironment env;
    if (!stored.isEmpty())
        store().setValue(QStringLiteral("password/seiseki_siyou"), stored);
    mkanji2::state().seiseki_siyou = !seiseki_siyou;
    mkanji2::settei_yomikomi();
    QCOMPARE(mkanji2::state().seiseki_siyou, seiseki_siyou);

    mkanji2::state().seiseki_siyou = true;
    mkanji2::settei_hozon();
    QCOMPARE(store().value(QStringLiteral("password/seiseki_siyou")).toString(), QStringLiteral("True"));
    mkanji2::state().seiseki_siyou = false;
    mkanji2::settei_hozon();
    QCOMPARE(store().value(QStringLiteral("password/seiseki_siyou")).toString(), QStringLiteral("False"));
}

// Junk in the store: switching the results table on succeeds and says so, the
// program's own entries before the junk survive it, and the value is there
// after a restart.
void TestStartup::a_junk_settings_store_takes_the_values()
{
    TestEnvironment env;
    const QString path = store().fileName();
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile junk(path);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("[teacher]\npin_hash=abc\n[x]\n");
    QRandomGenerator random(7);
    for (int n = 0; n < 4096; ++n)
        junk.putChar(static_cast<char>(random.bounded(256)));
    junk.close();

    // The title screen's switch says "保存できませんでした。" exactly when this is false.
    mkanji2::state().seiseki_siyou = true;
    QVERIFY(mkanji2::settei_hozon());
    QCOMPARE(store().value(QStringLiteral("password/seiseki_siyou")).toString(), QStringLiteral("True"));
    QCOMPARE(store().value(QStringLiteral("password/check_ari")).toString(), QStringLiteral("True"));
    QCOMPARE(store().value(QStringLiteral("teacher/pin_hash")).toString(), QStringLiteral("abc"));
    mkanji2::state().seiseki_siyou = false;
    mkanji2::settei_yomikomi();
    QVERIFY(mkanji2::state().seiseki_siyou);
}

// One line QSettings cannot parse: switching the check off changes our two
// lines and nothing else, comments and other groups included; a line that
// hides the rest (an open quote) still leaves every entry that could be read.
void TestStartup::a_store_with_an_unparsable_line_keeps_the_rest_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("a line with no =")
        << QByteArray("; the school's settings\n[General]\nlanguage=ja\n\n[password]\nseiseki_siyou=True\n"
                      "check_ari=True\njunk line\n\n[other]\nkey=1\n")
        << QByteArray("; the school's settings\n[General]\nlanguage=ja\n\n[password]\nseiseki_siyou=True\n"
                      "check_ari=False\njunk line\nfurigana_ari=True\n\n[other]\nkey=1\n");
    QTest::newRow("no line end after the last line")
        << QByteArray("[other]\nkey=1\njunk at the end")
        << QByteArray("[other]\nkey=1\njunk at the end\n\n[password]\ncheck_ari=False\nfurigana_ari=True\n"
                      "seiseki_siyou=True\n");
    QTest::newRow("our group missing, CR LF")
        << QByteArray("[other]\r\nkey=1\r\nno equals sign\r\n")
        << QByteArray("[other]\r\nkey=1\r\nno equals sign\r\n\r\n[password]\r\ncheck_ari=False\r\n"
                      "furigana_ari=True\r\nseiseki_siyou=True\r\n");
}

void TestStartup::a_store_with_an_unparsable_line_keeps_the_rest()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    TestEnvironment env;
    const QString path = store().fileName();
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(before) == before.size());
    file.close();
    {
        const auto before_saving = store();
        before_saving.allKeys();
        QCOMPARE(before_saving.status(), QSettings::FormatError);
    }
    mkanji2::state().seiseki_siyou = true;
    mkanji2::state().check_ari = false;
    QVERIFY(mkanji2::settei_hozon());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), after);
}

void TestStartup::a_store_line_that_hides_the_rest_loses_no_readable_entry()
{
    TestEnvironment env;
    const QString path = store().fileName();
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[other]\nkey=1\n[teacher]\npin_hash=abc\n\"open=quote\n");
    file.close();
    {
        const auto before_saving = store();
        before_saving.allKeys();
        QCOMPARE(before_saving.status(), QSettings::FormatError);
    }
    mkanji2::state().check_ari = false;
    QVERIFY(mkanji2::settei_hozon());
    QCOMPARE(store().value(QStringLiteral("other/key")).toString(), QStringLiteral("1"));
    QCOMPARE(store().value(QStringLiteral("teacher/pin_hash")).toString(), QStringLiteral("abc"));
    QCOMPARE(store().value(QStringLiteral("password/check_ari")).toString(), QStringLiteral("False"));
}

void TestStartup::kidou_reads_both_then_shows_the_title()
{
    TestEnvironment env;
    env.write_bytes(QStringLiteral("yomisettei.dat"), "\"app_path\",\"BIZ UDMincho\",#FALSE#,#TRUE#\r\n");
    store().setValue(QStringLiteral("password/seiseki_siyou"), QStringLiteral("True"));
    QDir::setCurrent(QDir::tempPath());
    bool shown = false;
    mkanji2::kidou([&] {
        shown = true;
        QCOMPARE(mkanji2::state().font_name, QStringLiteral("BIZ UDMincho"));
        QVERIFY(mkanji2::state().seiseki_siyou);
    });
    QVERIFY(shown);
    QCOMPARE(QDir::currentPath(), QDir(env.program_folder()).canonicalPath());
    // Nothing else of the shared state was touched.
    QCOMPARE(mkanji2::state().oto_ari, false);
    QCOMPARE(int(mkanji2::state().mondai_last), 0);
}

void TestStartup::entering_the_problem_folder_data()
{
    QTest::addColumn<QString>("stored"); // %P = a real sub-folder of the program folder
    QTest::addColumn<bool>("enters_sub_folder");
    QTest::newRow("app_path") << "app_path" << false;
    QTest::newRow("a real folder") << "%P" << true;
    QTest::newRow("letter case is not the literal") << "App_path" << false;
    QTest::newRow("trailing space is not the literal") << "app_path " << false;
    QTest::newRow("missing folder") << "%P/gone" << false;
    QTest::newRow("a file, not a folder") << "%P/file.txt" << false;
    QTest::newRow("empty") << "" << false;
}

void TestStartup::entering_the_problem_folder()
{
    QFETCH(QString, stored);
    QFETCH(bool, enters_sub_folder);
    TestEnvironment env;
    const QString sub = env.file(QStringLiteral("問題 フォルダ"));
    QDir().mkpath(sub);
    QFile(sub + QStringLiteral("/file.txt")).open(QIODevice::WriteOnly);
    QDir::setCurrent(QDir::tempPath());
    const QString entered = program_folder::enter_problem_folder(QString(stored).replace(QStringLiteral("%P"), sub));
    const QString expected = enters_sub_folder ? sub : env.program_folder();
    QCOMPARE(QDir(entered).canonicalPath(), QDir(expected).canonicalPath());
    QCOMPARE(QDir::currentPath(), QDir(expected).canonicalPath());
}

// The start-up files are plain ASCII, read without the code page's table:
// every ASCII byte, the three control codes the table rotates among them,
// must come out as the table gives it beside a character only the table reads.
void TestStartup::ascii_reads_as_through_the_code_page()
{
    const QByteArray hiragana_a("\x82\xA0");
    for (int byte = 0; byte < 0x80; ++byte) {
        const QByteArray ascii(1, static_cast<char>(byte));
        const auto alone = cp932::decode(ascii);
        const auto beside = cp932::decode(ascii + hiragana_a);
        QVERIFY2(alone && beside, qPrintable(QString::number(byte, 16)));
        QCOMPARE(*alone + QStringLiteral("あ"), *beside);
        QCOMPARE(alone->at(0).unicode(), byte);
    }
}

REGISTER_TEST(TestStartup)
#include "test_startup.moc"
