// Bad files for every reader: empty, junk, huge, every count line, unclosed
// quotes, odd line ends, reads that break off. No crash, no hang, and the
// result each reader promises.

#include "core/learner_list.h"
#include "core/problem_set_file.h"
#include "core/results_file.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/text_file.h"
#include "tests/hardening/file_bytes.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmsiyousya.h"
#include "windows/title/frmhyosi.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

namespace {

QString problem_question(int k)
{
    return QStringLiteral("もんだい") + QString::number(k);
}

// A set whose every slot shows whether the reader touched it.
ProblemSet marked_set()
{
    ProblemSet set;
    set.mondai_last = 7;
    set.mondai_bun.fill(QStringLiteral("untouched"));
    set.kotae.fill(QStringLiteral("untouched"));
    set.ichi.fill(-5);
    set.mojisu.fill(-5);
    return set;
}

// In place of a data file: a FIFO (opening it would wait for a writer for
// ever), a link to /dev/zero (endless) or a link to a FIFO.
void make_special(const TestEnvironment &env, const QString &name, const QString &kind)
{
    const QString path = env.file(name);
    if (kind == QStringLiteral("FIFO")) {
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (kind == QStringLiteral("link to /dev/zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else {
        const QString fifo = env.file(QStringLiteral("fifo"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QVERIFY(QFile::link(fifo, path));
    }
}
} // namespace

class TestBadFiles : public QObject {
    Q_OBJECT

private slots:
    void bad_problem_sets_data();
    void bad_problem_sets();
    void bad_start_settings_data();
    void bad_start_settings();
    void bad_results_files_data();
    void bad_results_files();
    void bad_learner_lists_data();
    void bad_learner_lists();
    void reads_that_cannot_finish_fail();
    void special_files_are_read_failures_data();
    void special_files_are_read_failures();
    void special_files_in_the_windows();
};

void TestBadFiles::bad_problem_sets_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("last");   // mondai_last afterwards (7 when line 1 was not read)
    QTest::addColumn<int>("filled"); // slots 0..filled-1 hold problems 0..filled-1
    // Past those only the slot where a failure struck may have changed.

    const QByteArray junk = junk_bytes(4096);
    QByteArray controls;
    for (int c = 0; c < 32; ++c)
        controls += static_cast<char>(c);

    QTest::newRow("empty file") << QByteArray() << false << 7 << 0;
    QTest::newRow("binary junk") << junk << false << 7 << 0;
    QTest::newRow("control bytes only") << controls << false << 0 << 0;
    QTest::newRow("10 MB: extra lines after the set")
        << problem_set_bytes("9", 10) + QByteArray(10 << 20, 'x') << true << 9 << 10;
    QTest::newRow("10 MB: one unclosed question")
        << QByteArray("9\r\n\"") + QByteArray(10 << 20, 'x') << false << 9 << 0;
    QTest::newRow("10 MB: binary junk") << junk.repeated(2560) << false << 7 << 0;
    QTest::newRow("count -1") << problem_set_bytes("-1", 10) << true << -1 << 0;
    QTest::newRow("count 0") << problem_set_bytes("0", 10) << true << 0 << 1;
    QTest::newRow("count 9") << problem_set_bytes("9", 10) << true << 9 << 10;
    QTest::newRow("count 10") << problem_set_bytes("10", 11) << false << 10 << 10;
    QTest::newRow("count 32767") << problem_set_bytes("32767", 12) << false << 32767 << 10;
    QTest::newRow("count 40000") << problem_set_bytes("40000", 10) << false << 7 << 0;
    QTest::newRow("count with spaces") << problem_set_bytes(" 9 ", 10) << true << 9 << 10;
    QTest::newRow("fewer problems than the count") << problem_set_bytes("9", 5) << false << 9 << 5;
    QTest::newRow("an unclosed quote") << problem_set_bytes("9", 3) + "\"\x82\xa0,\"x\",1,1\r\n"
                                       << false << 9 << 3;
    QTest::newRow("CR only") << problem_set_bytes("9", 10, "\r") << true << 9 << 10;
    QTest::newRow("LF only") << problem_set_bytes("9", 10, "\n") << true << 9 << 10;
    QTest::newRow("mixed line ends") << mixed_line_ends(problem_set_bytes("9", 10)) << true << 9 << 10;
    QTest::newRow("no line end at the end") << problem_set_bytes("9", 10).chopped(2) << true << 9 << 10;
}

void TestBadFiles::bad_problem_sets()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, loaded);
    QFETCH(int, last);
    QFETCH(int, filled);
    TestEnvironment env;
    env.write_bytes(QStringLiteral("bad.ka3"), bytes);
    ProblemSet set = marked_set();
    QCOMPARE(read_problem_set(env.file(QStringLiteral("bad.ka3")), set, AnswerTarget::kotae), loaded);
    QCOMPARE(set.mondai_last, last);
    for (int k = 0; k < 10; ++k) {
        if (k < filled) {
            QCOMPARE(set.mondai_bun[k], problem_question(k));
            QCOMPARE(set.kotae[k], QStringLiteral("字"));
            QCOMPARE(set.ichi[k], k + 1);
            QCOMPARE(set.mojisu[k], 1);
        } else if (k > filled || (loaded && k == filled)) {
            QCOMPARE(set.mondai_bun[k], QStringLiteral("untouched"));
            QCOMPARE(set.kotae[k], QStringLiteral("untouched"));
            QCOMPARE(set.ichi[k], -5);
            QCOMPARE(set.mojisu[k], -5);
        }
    }
}

void TestBadFiles::bad_start_settings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read_whole");
    QTest::addColumn<QString>("folder"); // what hozon_basyo holds afterwards
    const QByteArray good = "\"D:\\kanji\",\"Klee One\",#TRUE#,#FALSE#";
    QTest::newRow("empty file") << QByteArray() << false << "app_path";
    QTest::newRow("binary junk") << QByteArray("\x82\xa0\xff\xfe\x00\x81", 6) << false << "app_path";
    QTest::newRow("10 MB after the record")
        << good + "\r\n" + QByteArray(10 << 20, ',') << true << "D:\\kanji";
    QTest::newRow("10 MB in one unclosed quote")
        << QByteArray(1, '"') + QByteArray(10 << 20, 'a') << false << "app_path";
    QTest::newRow("an unclosed quote")
        << QByteArray("\"D:\\kanji,\"Klee One\",#TRUE#,#FALSE#\r\n") << false << "app_path";
    QTest::newRow("a short record") << QByteArray("\"D:\\kanji\",\"Klee One\"\r\n") << false << "app_path";
    QTest::newRow("CR only") << good + "\r" << true << "D:\\kanji";
    QTest::newRow("LF only") << good + "\n" << true << "D:\\kanji";
    QTest::newRow("mixed line ends") << QByteArray("\"D:\\kanji\"\r\n\"Klee One\"\n#TRUE#\r#FALSE#\r\n")
                                     << true << "D:\\kanji";
}

void TestBadFiles::bad_start_settings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read_whole);
    QFETCH(QString, folder);
    TestEnvironment env;
    env.write_bytes(QStringLiteral("yomisettei.dat"), bytes);
    QCOMPARE(mkanji2::read_start_settings(), read_whole);
    const auto &s = mkanji2::state();
    QCOMPARE(s.hozon_basyo, folder);
    QCOMPARE(s.font_name, mkanji2::default_font);
    QCOMPARE(s.font_bold, read_whole);
    QVERIFY(!s.font_italic);
}

void TestBadFiles::bad_results_files_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("records");   // records 0..records-1 read in full
    QTest::addColumn<bool>("keep_old"); // not read whole: copied before it is replaced
    QTest::newRow("empty file") << QByteArray() << 0 << true;
    QTest::newRow("binary junk") << junk_bytes(4096) << 0 << true;
    QTest::newRow("10 MB: lines after the records")
        << results_bytes("1", 1) + QByteArray(10 << 20, '\n') << 1 << false;
    QTest::newRow("10 MB: one unclosed cell")
        << QByteArray("1\r\n\"") + QByteArray(10 << 20, 'x') << 0 << true;
    QTest::newRow("10 MB: binary junk") << junk_bytes(10 << 20) << 0 << true;
    QTest::newRow("count -1") << results_bytes("-1", 1) << 0 << true;
    QTest::newRow("count 0") << results_bytes("0", 1) << 0 << false;
    QTest::newRow("count 9") << results_bytes("9", 9) << 9 << false;
    QTest::newRow("count 10") << results_bytes("10", 10) << 10 << false;
    QTest::newRow("count 100") << results_bytes("100", 100) << 100 << false;
    for (const int count : {101, 103, 104, 1000, 32767})
        QTest::addRow("count %d", count)
            << results_bytes(QByteArray::number(count), std::min(count, 1000)) << 100 << true;
    QTest::newRow("count 40000") << results_bytes("40000", 100) << 0 << true;
    QTest::newRow("count larger than the records") << results_bytes("5", 3) << 3 << true;
    QTest::newRow("an unclosed quote") << results_bytes("3", 1) + "\"\x82\xbd\r\n\"x\"\r\n" << 1 << true;
    QTest::newRow("CR only") << results_bytes("2", 2, "\r") << 2 << false;
    QTest::newRow("mixed line ends") << mixed_line_ends(results_bytes("2", 2)) << 2 << false;
}

void TestBadFiles::bad_results_files()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, records);
    QFETCH(bool, keep_old);
    TestEnvironment env;
    env.write_bytes(QStringLiteral("kanji23.dat"), bytes);
    const results_file::Table table = results_file::read(env.file(QStringLiteral("kanji23.dat")));
    QCOMPARE(table.records.size(), records);
    QCOMPARE(table.keep_old, keep_old);
    for (int r = 0; r < records; ++r)
        QCOMPARE(table.records[r],
                 (results_file::Record{QStringLiteral("たろう"), QStringLiteral("2024/04/08 9:30"),
                                       QStringLiteral("3"), QStringLiteral("よむ,川"), QString::number(r)}));
}

void TestBadFiles::bad_learner_lists_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("names");     // n0..n(names-1)
    QTest::addColumn<bool>("keep_old"); // not read whole: copied before it is replaced
    QTest::newRow("empty file") << QByteArray() << 0 << true;
    QTest::newRow("binary junk") << junk_bytes(4096) << 0 << true;
    QTest::newRow("10 MB: lines after the names")
        << learner_bytes(" 1 ", 1) + QByteArray(10 << 20, 'x') << 1 << false;
    QTest::newRow("10 MB: one name") << QByteArray(" 1 \r\n") + QByteArray(10 << 20, 'x') << 0 << true;
    QTest::newRow("10 MB: binary junk") << junk_bytes(10 << 20) << 0 << true;
    QTest::newRow("count -1") << learner_bytes("-1 ", 1) << 0 << true;
    QTest::newRow("count 0") << learner_bytes(" 0 ", 1) << 0 << false;
    QTest::newRow("count 9") << learner_bytes(" 9 ", 9) << 9 << false;
    QTest::newRow("count 10") << learner_bytes(" 10 ", 10) << 10 << false;
    QTest::newRow("count 32767") << learner_bytes(" 32767 ", 3) << 3 << true;
    QTest::newRow("count 40000") << learner_bytes(" 40000 ", 3) << 0 << true;
    QTest::newRow("an unclosed quote") << QByteArray(" 2 \r\n\"n0\r\nn1\r\n") << 0 << true;
    QTest::newRow("CR only") << learner_bytes(" 3 ", 3, "\r") << 3 << false;
    QTest::newRow("mixed line ends") << mixed_line_ends(learner_bytes(" 3 ", 3)) << 3 << false;
}

void TestBadFiles::bad_learner_lists()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, names);
    QFETCH(bool, keep_old);
    TestEnvironment env;
    env.write_bytes(learner_list::file_name, bytes);
    const learner_list::List list = learner_list::read(env.file(learner_list::file_name));
    QStringList expected;
    for (int k = 0; k < names; ++k)
        expected << QStringLiteral("n%1").arg(k);
    QCOMPARE(list.names, expected);
    QCOMPARE(list.keep_old, keep_old);
}

void TestBadFiles::reads_that_cannot_finish_fail()
{
    TestEnvironment env;
    // Opens fine, then every read fails with an I/O error.
    QVERIFY(!text_file::read(QStringLiteral("/proc/self/mem")).has_value());
    // A gigabyte (sparse, so quick to make) is refused before it fills memory.
    QFile huge(env.file(QStringLiteral("huge.ka3")));
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 30));
    huge.close();
    QVERIFY(!text_file::read(huge.fileName()).has_value());
    // A folder where the file should be.
    QVERIFY(QDir(env.program_folder()).mkdir(QStringLiteral("yomisettei.dat")));
    QVERIFY(!mkanji2::read_start_settings());
    QCOMPARE(mkanji2::state().hozon_basyo, mkanji2::default_folder);
    ProblemSet set = marked_set();
    QVERIFY(!read_problem_set(env.file(QStringLiteral("yomisettei.dat")), set, AnswerTarget::kotae));
    QCOMPARE(set.mondai_last, 7);
}

void TestBadFiles::special_files_are_read_failures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    for (const char *name : {"yomisettei.dat", "kanji23.dat", "k3siyou.dat", "set.ka3"})
        for (const char *kind : {"FIFO", "link to /dev/zero", "link to a FIFO"})
            QTest::addRow("%s: %s", name, kind) << QString::fromLatin1(name) << QString::fromLatin1(kind);
}

// Each reader takes the special file as a file it cannot read: at once, with
// the owner's usual outcome, and without filling memory.
void TestBadFiles::special_files_are_read_failures()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    TestEnvironment env;
    make_special(env, name, kind);
    const QString path = env.file(name);
    QVERIFY(!text_file::is_regular(path));
    QVERIFY(!text_file::read(path).has_value());
    if (name == QStringLiteral("yomisettei.dat")) {
        QVERIFY(!mkanji2::read_start_settings());
        QCOMPARE(mkanji2::state().hozon_basyo, mkanji2::default_folder);
    } else if (name == QStringLiteral("kanji23.dat")) {
        const results_file::Table table = results_file::read(path);
        QVERIFY(table.records.isEmpty());
        QVERIFY(table.keep_old);
    } else if (name == learner_list::file_name) {
        const learner_list::List list = learner_list::read(path);
        QVERIFY(list.names.isEmpty());
        QVERIFY(list.keep_old);
    } else {
        ProblemSet set = marked_set();
        QVERIFY(!read_problem_set(path, set, AnswerTarget::kotae));
        QCOMPARE(set.mondai_last, 7);
    }
}

// The windows over special files: the title list leaves them out, the learner
// window and the results window open at once on empty lists.
void TestBadFiles::special_files_in_the_windows()
{
    TestEnvironment env;
    env.install_shipped_files();
    env.write_bytes(QStringLiteral("real.ka3"), problem_set_bytes("9", 10));
    make_special(env, QStringLiteral("zero.ka3"), QStringLiteral("link to /dev/zero"));
    QVERIFY(::mkfifo(QFile::encodeName(env.file(QStringLiteral("fifo.ka3"))).constData(), 0600) == 0);
    QPointer<frmhyosi> title = new frmhyosi;
    QStringList listed;
    for (int row = 0; row < title->File1->count(); ++row)
        listed << title->File1->item(row)->text();
    QVERIFY2(!listed.join(u' ').contains(QStringLiteral("zero")) && !listed.join(u' ').contains(QStringLiteral("fifo")),
             qPrintable(listed.join(u' ')));
    QCOMPARE(listed.size(), 1);
    delete title;

    QVERIFY(QFile::remove(env.file(learner_list::file_name)));
    make_special(env, learner_list::file_name, QStringLiteral("FIFO"));
    QPointer<frmsiyousya> learners = new frmsiyousya;
    QCOMPARE(learners->List1->count(), 0);
    QVERIFY(learners->Option2->isHidden());
    delete learners;

    QVERIFY(QFile::remove(env.file(QStringLiteral("kanji23.dat"))));
    make_special(env, QStringLiteral("kanji23.dat"), QStringLiteral("link to /dev/zero"));
    QPointer<frmkekka> results = new frmkekka;
    QCOMPARE(results->kiroku_su, 0);
    delete results;
}

REGISTER_TEST(TestBadFiles)
#include "test_bad_files.moc"
