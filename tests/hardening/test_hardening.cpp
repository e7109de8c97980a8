// No file, input or fault costs a record: the inputs the fuzzers keep, bad
// files for every reader, writes that fail and a save killed half-way.

#include "core/cp932.h"
#include "core/learner_list.h"
#include "core/problem_set_file.h"
#include "core/program_folder.h"
#include "core/results_file.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/text_file.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

namespace {

// The failure handler below is a lambda without captures, so it reports through this list. The
// test empties it before running an input, which keeps one row's failures out of the next.
QStringList fuzz_failures;

// The count line, then `problems` problem lines; problem k reads "もんだいk","字",k+1,1.
QByteArray problem_set_bytes(const QByteArray &count_line, int problems, const QByteArray &line_end = "\r\n")
{
    // The count line comes in ready-made and is not checked against `problems`, so a caller can
    // build a file that promises more or fewer problems than it holds, such as "9" with five.
    QByteArray bytes = count_line + line_end;
    for (int k = 0; k < problems; ++k)
        bytes += "\"\x82\xe0\x82\xf1\x82\xbe\x82\xa2" + QByteArray::number(k) + "\",\"\x8e\x9a\"," +
                 QByteArray::number(k + 1) + ",1" + line_end;
    return bytes;
}

// The decoded form of the question that problem_set_bytes writes for problem k. The two must
// change together, or the slot checks in bad_problem_sets fail.
QString problem_question(int k)
{
    return QStringLiteral("もんだい") + QString::number(k);
}

// A results file: the count line, then `records` records of five quoted lines.
QByteArray results_bytes(const QByteArray &count_line, int records, const QByteArray &line_end = "\r\n")
{
    QByteArray bytes = count_line + line_end;
    // The fourth cell has a comma inside its quotes, which catches a reader that splits there. The
    // last cell is the record's own number, so a lost or swapped record shows up in the
    // comparison.
    for (int r = 0; r < records; ++r)
        for (const QByteArray &cell :
             {QByteArray("\x82\xbd\x82\xeb\x82\xa4"), QByteArray("2024/04/08 9:30"), QByteArray("3"),
              QByteArray("\x82\xe6\x82\xde,\x90\xec"), QByteArray::number(r)})
            bytes += '"' + cell + '"' + line_end;
    return bytes;
}

// A learner list: the plain count line, then `names` names (n0, n1, ...).
QByteArray learner_bytes(const QByteArray &count_line, int names, const QByteArray &line_end = "\r\n")
{
    QByteArray bytes = count_line + line_end;
    for (int k = 0; k < names; ++k)
        bytes += "n" + QByteArray::number(k) + line_end;
    return bytes;
}

// Takes bytes with CRLF ends and leaves all three kinds in one file: " 3 \r\nn0\r\nn1\r\nn2\r\n"
// becomes " 3 \nn0\r\nn1\rn2\r\n". There must be a CRLF at or after index 3 and another before the
// last one.
QByteArray mixed_line_ends(QByteArray bytes)
{
    // Searching from index 3 steps over the end of a one-digit count line such as "9\r\n" and
    // finds the end of the line after it. With a padded count such as " 3 " the count line's own
    // end sits at index 3 and is the one replaced.
    bytes.replace(bytes.indexOf("\r\n", 3), 2, "\n");
    // Counting from the end, -4 lies before the final CRLF, which starts at -2, so the search
    // finds the line end before that one and the file still closes with CRLF.
    return bytes.replace(bytes.lastIndexOf("\r\n", -4), 2, "\r");
}

QByteArray junk_bytes(int size)
{
    QByteArray junk;
    // The seed is fixed because the tables expect exact outcomes for these bytes. The bytes are
    // drawn one after another, so a shorter result is always the beginning of a longer one.
    QRandomGenerator random(7);
    while (junk.size() < size)
        junk += static_cast<char>(random.bounded(256));
    return junk;
}

// A set whose every slot shows whether the reader touched it.
ProblemSet marked_set()
{
    ProblemSet set;
    // No row in bad_problem_sets_data has 7 as its count, and no problem there has -5 as a
    // position or length, so a value that was read cannot pass for a mark.
    set.mondai_last = 7;
    set.mondai_bun.fill(QStringLiteral("untouched"));
    set.kotae.fill(QStringLiteral("untouched"));
    set.ichi.fill(-5);
    set.mojisu.fill(-5);
    return set;
}

// Lists what lies beside the file under its name plus a dot and a suffix, hidden files included.
// The file itself does not match, but its .bak copy does, so callers have to allow for that one.
QStringList temporary_files(const QString &folder, const QString &name)
{
    return QDir(folder).entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

} // namespace

// Slots ending in _data fill the table for the slot of the same name, which then runs once per
// row. The tests that touch files make their own TestEnvironment as a local, so a row does not
// find the files of the one before.
class TestHardening : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { init_test_application(); }
    // Qt Test calls this after each row, also when a check failed and returned early. The faults
    // set below hold references to locals of the test function, so one left in place would reach
    // dead objects at the next write.
    void cleanup() { text_file::set_write_fault({}); }

    void kept_fuzz_inputs_hold_data();
    void kept_fuzz_inputs_hold();
    void every_cp932_code_reads_back();

    void bad_problem_sets_data();
    void bad_problem_sets();
    void bad_start_settings_data();
    void bad_start_settings();
    void bad_results_files_data();
    void bad_results_files();
    void bad_learner_lists_data();
    void bad_learner_lists();
    void reads_that_cannot_finish_fail();

    void failed_writes_keep_the_old_file_data();
    void failed_writes_keep_the_old_file();
    void only_the_faulty_write_fails();
    void writes_into_a_folder_that_is_gone_fail();
    void a_killed_save_leaves_the_old_or_the_new_file();
};

// Every seed and every input that ever broke a target, through its target.
void TestHardening::kept_fuzz_inputs_hold_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("path");
    // The environment variable has to name the top of the source tree. Without it the path starts
    // at /tests/fuzz, and finding no seeds there leads to the failing row at the end.
    const QDir fuzz(qEnvironmentVariable("FUDEMARU_SOURCE") + QStringLiteral("/tests/fuzz"));
    int seeds = 0;
    for (const FuzzTarget &target : fuzz_targets()) {
        for (const QString &kind : {QStringLiteral("corpus"), QStringLiteral("regressions")}) {
            const QDir folder(fuzz.filePath(kind + u'/' + QString::fromLatin1(target.name)));
            for (const QString &name : folder.entryList(QDir::Files)) {
                const QString row = QString::fromLatin1(target.name) + u'/' + kind + u'/' + name;
                QTest::newRow(qPrintable(row)) << QString::fromLatin1(target.name) << folder.filePath(name);
                // The comparison adds 1 for a corpus file and 0 for a regression, so kept
                // regressions cannot hide a missing corpus.
                seeds += kind == QStringLiteral("corpus");
            }
        }
    }
    // An empty table would let the test go by without running an input. This row gives the corpus
    // folder as the path, which cannot be opened as a file, so the missing seeds become a failure
    // that names the folder.
    if (seeds == 0)
        QTest::newRow("no seeds found") << QString() << fuzz.filePath(QStringLiteral("corpus"));
}

void TestHardening::kept_fuzz_inputs_hold()
{
    QFETCH(QString, target);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray input = file.readAll();
    fuzz_failures.clear();
    set_fuzz_failure_handler([](const char *what) { fuzz_failures << QString::fromUtf8(what); });
    for (const FuzzTarget &each : fuzz_targets())
        if (target == QString::fromLatin1(each.name))
            each.run(input);
    // The handler is taken off before the comparison because QCOMPARE returns from the function
    // when it fails, and the handler would then stay installed for later tests.
    set_fuzz_failure_handler(nullptr);
    QCOMPARE(fuzz_failures, QStringList());
}

// CP932 gives a few characters two codes; Windows writes one of them, and so do we.
bool windows_writes_the_other_code(int code, int written)
{
    // Just the range of the written code is checked here, not the exact pair. That both codes mean
    // the same character is settled by the caller, which compares the decoded texts first.
    if (code >= 0xED40 && code <= 0xEEFC) // NEC's copies of IBM's extension: IBM's, or the JIS not sign
        return (written >= 0xFA40 && written <= 0xFC4B) || (code == 0xEEF9 && written == 0x81CA);
    if (code >= 0x8790 && code <= 0x879C) // NEC's copies of JIS symbols: JIS
        return written >= 0x8140 && written <= 0x81FC;
    if (code >= 0xFA40 && code <= 0xFC4B) // IBM's copies of NEC's and JIS symbols: those
        return (written >= 0x8740 && written <= 0x879C) || written == 0x81CA || written == 0x81E6;
    // For a code outside these three ranges a change of bytes is an error, and the caller lists
    // it.
    return false;
}

// Every one- and two-byte code: what decodes encodes again and decodes to the
// same text, and the bytes stay unless the character has a second code.
void TestHardening::every_cp932_code_reads_back()
{
    // Counts codes, not characters, so a character with two codes counts twice. The sum expected
    // at the end is 9795: a decoder that refuses a valid code or accepts a gap in the table misses
    // it.
    int decoded = 0;
    QStringList changed_wrongly;
    for (int code = 0; code <= 0xFCFC; ++code) {
        const int lead = code >> 8, trail = code & 0xFF;
        const bool single = code <= 0xFF;
        // Two bytes whose first is not a lead byte would be two characters: 0x4142 would decode as
        // "AB" and be counted as a code. The upper limit of the lead, 0xFC, comes from the loop
        // bound.
        if (!single && !((lead >= 0x81 && lead <= 0x9F) || lead >= 0xE0))
            continue;
        QByteArray bytes;
        if (!single)
            bytes += static_cast<char>(lead);
        // A one-byte code has lead 0, which is left out above; adding it would put a NUL in front
        // of the character.
        bytes += static_cast<char>(trail);
        const auto text = cp932::decode(bytes);
        if (!text)
            continue;
        ++decoded;
        const auto again = cp932::encode(*text);
        QVERIFY2(again && cp932::decode(*again) == *text, bytes.toHex().constData());
        // The size is tested before the second byte is read, since a code may come back as one
        // byte. The 0xFF masks are needed where char is signed: 0xED would otherwise widen to a
        // negative number and spoil the combined code.
        if (*again != bytes &&
            !(again->size() == 2 &&
              windows_writes_the_other_code(code, (again->at(0) & 0xFF) << 8 | (again->at(1) & 0xFF))))
            changed_wrongly << QString::fromLatin1(bytes.toHex() + " -> " + again->toHex());
    }
    // ASCII and half-width kana; JIS X 0208, NEC row 13, NEC's and IBM's
    // extensions and the user-defined area.
    QCOMPARE(decoded, 128 + 63 + 6879 + 83 + 374 + 388 + 1880);
    QCOMPARE(changed_wrongly, QStringList());
}

void TestHardening::bad_problem_sets_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("last");   // mondai_last afterwards (7 when line 1 was not read)
    QTest::addColumn<int>("filled"); // slots 0..filled-1 hold problems 0..filled-1
    // Past those only the slot where a failure struck may have changed.

    const QByteArray junk = junk_bytes(4096);
    // Bytes 0 to 31 include LF (10) and CR (13). The row expects the bytes before the LF to read
    // as a count of 0, which is stored, and the problem after it to fail.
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
    // 4096 × 2560 is 10 << 20 bytes. It begins with the same junk as the small row, so the
    // expected outcome is the same.
    QTest::newRow("10 MB: binary junk") << junk.repeated(2560) << false << 7 << 0;
    // The count is the index of the last problem, not their number: -1 means none, 0 means one and
    // 9 means ten, which fills the set.
    QTest::newRow("count -1") << problem_set_bytes("-1", 10) << true << -1 << 0;
    QTest::newRow("count 0") << problem_set_bytes("0", 10) << true << 0 << 1;
    QTest::newRow("count 9") << problem_set_bytes("9", 10) << true << 9 << 10;
    QTest::newRow("count 10") << problem_set_bytes("10", 11) << false << 10 << 10;
    QTest::newRow("count 32767") << problem_set_bytes("32767", 12) << false << 32767 << 10;
    // 40000 does not fit in 16 signed bits, whose limit is the 32767 of the row above. The count
    // is refused before it is stored, so the mark 7 stays.
    QTest::newRow("count 40000") << problem_set_bytes("40000", 10) << false << 7 << 0;
    QTest::newRow("count with spaces") << problem_set_bytes(" 9 ", 10) << true << 9 << 10;
    QTest::newRow("fewer problems than the count") << problem_set_bytes("9", 5) << false << 9 << 5;
    // The quote before x closes the first field of the fourth problem, so what follows is out of
    // step. The three problems before it must stay filled.
    QTest::newRow("an unclosed quote") << problem_set_bytes("9", 3) + "\"\x82\xa0,\"x\",1,1\r\n"
                                       << false << 9 << 3;
    QTest::newRow("CR only") << problem_set_bytes("9", 10, "\r") << true << 9 << 10;
    QTest::newRow("LF only") << problem_set_bytes("9", 10, "\n") << true << 9 << 10;
    QTest::newRow("mixed line ends") << mixed_line_ends(problem_set_bytes("9", 10)) << true << 9 << 10;
    QTest::newRow("no line end at the end") << problem_set_bytes("9", 10).chopped(2) << true << 9 << 10;
}

void TestHardening::bad_problem_sets()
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
        // After a failed load slot `filled` is left unchecked, since the reader may have stopped
        // half-way through it. With count 9 and five problems, slots 0 to 4 must be read, slot 5
        // may hold anything and 6 to 9 must be untouched.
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

void TestHardening::bad_start_settings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read_whole");
    QTest::addColumn<QString>("folder"); // what hozon_basyo holds afterwards
    // Has no line end of its own, so that the rows can add the one they test.
    const QByteArray good = "\"D:\\kanji\",\"Klee One\",#TRUE#,#FALSE#";
    QTest::newRow("empty file") << QByteArray() << false << "app_path";
    // The length is given because the bytes contain a NUL, where a plain C string would end.
    QTest::newRow("binary junk") << QByteArray("\x82\xa0\xff\xfe\x00\x81", 6) << false << "app_path";
    QTest::newRow("10 MB after the record")
        << good + "\r\n" + QByteArray(10 << 20, ',') << true << "D:\\kanji";
    QTest::newRow("10 MB in one unclosed quote")
        << QByteArray(1, '"') + QByteArray(10 << 20, 'a') << false << "app_path";
    QTest::newRow("an unclosed quote")
        << QByteArray("\"D:\\kanji,\"Klee One\",#TRUE#,#FALSE#\r\n") << false << "app_path";
    // The folder in this record is readable, yet the default is expected: a record that is not
    // whole must not be applied in part.
    QTest::newRow("a short record") << QByteArray("\"D:\\kanji\",\"Klee One\"\r\n") << false << "app_path";
    QTest::newRow("CR only") << good + "\r" << true << "D:\\kanji";
    QTest::newRow("LF only") << good + "\n" << true << "D:\\kanji";
    // Here a line end separates fields just as a comma does, with CRLF, LF and CR each doing it
    // once.
    QTest::newRow("mixed line ends") << QByteArray("\"D:\\kanji\"\r\n\"Klee One\"\n#TRUE#\r#FALSE#\r\n")
                                     << true << "D:\\kanji";
}

void TestHardening::bad_start_settings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read_whole);
    QFETCH(QString, folder);
    TestEnvironment env;
    env.write_bytes(QStringLiteral("yomisettei.dat"), bytes);
    QCOMPARE(mkanji2::read_start_settings(), read_whole);
    const auto &s = mkanji2::state();
    QCOMPARE(s.hozon_basyo, folder);
    // The font cannot tell a good read from a failed one, as the same name is expected either way.
    // The folder and the bold flag make the difference: bold is #TRUE# in the good records and
    // must be off after a failure.
    QCOMPARE(s.font_name, mkanji2::default_font);
    QCOMPARE(s.font_bold, read_whole);
    QVERIFY(!s.font_italic);
}

void TestHardening::bad_results_files_data()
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
    // The record after a count of 0 is surplus and does not ask for a copy. Lines beyond the count
    // are ignored, while missing ones set keep_old.
    QTest::newRow("count 0") << results_bytes("0", 1) << 0 << false;
    QTest::newRow("count 9") << results_bytes("9", 9) << 9 << false;
    QTest::newRow("count 10") << results_bytes("10", 10) << 10 << false;
    QTest::newRow("count 100") << results_bytes("100", 100) << 100 << false;
    // A read stops at 100 records, and what lies beyond would be lost when the file is rewritten,
    // so keep_old must be set. The file gets at most 1000 records: that is well past the limit,
    // and the 32767 row stays small.
    for (const int count : {101, 103, 104, 1000, 32767})
        QTest::addRow("count %d", count)
            << results_bytes(QByteArray::number(count), std::min(count, 1000)) << 100 << true;
    QTest::newRow("count 40000") << results_bytes("40000", 100) << 0 << true;
    QTest::newRow("count larger than the records") << results_bytes("5", 3) << 3 << true;
    // One whole record, then a cell whose quote does not close on its line. The record before it
    // must survive and the broken one must not appear.
    QTest::newRow("an unclosed quote") << results_bytes("3", 1) + "\"\x82\xbd\r\n\"x\"\r\n" << 1 << true;
    QTest::newRow("CR only") << results_bytes("2", 2, "\r") << 2 << false;
    QTest::newRow("mixed line ends") << mixed_line_ends(results_bytes("2", 2)) << 2 << false;
}

void TestHardening::bad_results_files()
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

void TestHardening::bad_learner_lists_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("names");     // n0..n(names-1)
    QTest::addColumn<bool>("keep_old"); // not read whole: copied before it is replaced
    QTest::newRow("empty file") << QByteArray() << 0 << true;
    QTest::newRow("binary junk") << junk_bytes(4096) << 0 << true;
    QTest::newRow("10 MB: lines after the names")
        << learner_bytes(" 1 ", 1) + QByteArray(10 << 20, 'x') << 1 << false;
    // A single name of this size must be refused, not cut short, and the file counts as not read
    // whole.
    QTest::newRow("10 MB: one name") << QByteArray(" 1 \r\n") + QByteArray(10 << 20, 'x') << 0 << true;
    QTest::newRow("10 MB: binary junk") << junk_bytes(10 << 20) << 0 << true;
    QTest::newRow("count -1") << learner_bytes("-1 ", 1) << 0 << true;
    QTest::newRow("count 0") << learner_bytes(" 0 ", 1) << 0 << false;
    QTest::newRow("count 9") << learner_bytes(" 9 ", 9) << 9 << false;
    QTest::newRow("count 10") << learner_bytes(" 10 ", 10) << 10 << false;
    QTest::newRow("count 32767") << learner_bytes(" 32767 ", 3) << 3 << true;
    QTest::newRow("count 40000") << learner_bytes(" 40000 ", 3) << 0 << true;
    // The quote opens at the first name, so not even n0 may be returned, although n1 after it
    // looks sound.
    QTest::newRow("an unclosed quote") << QByteArray(" 2 \r\n\"n0\r\nn1\r\n") << 0 << true;
    QTest::newRow("CR only") << learner_bytes(" 3 ", 3, "\r") << 3 << false;
    QTest::newRow("mixed line ends") << mixed_line_ends(learner_bytes(" 3 ", 3)) << 3 << false;
}

void TestHardening::bad_learner_lists()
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

void TestHardening::reads_that_cannot_finish_fail()
{
    TestEnvironment env;
    // Opens fine, then every read fails with an I/O error.
    QVERIFY(!text_file::read(QStringLiteral("/proc/self/mem")).has_value());
    // A gigabyte (sparse, so quick to make) is refused before it fills memory.
    QFile huge(env.file(QStringLiteral("huge.ka3")));
    // resize sets the length without writing data, so the gigabyte takes next to no disk space
    // where the file system supports sparse files.
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 30));
    huge.close();
    QVERIFY(!text_file::read(huge.fileName()).has_value());
    // A folder where the file should be.
    QVERIFY(QDir(env.program_folder()).mkdir(QStringLiteral("yomisettei.dat")));
    QVERIFY(!mkanji2::read_start_settings());
    QCOMPARE(mkanji2::state().hozon_basyo, mkanji2::default_folder);
    ProblemSet set = marked_set();
    QVERIFY(!read_problem_set(env.file(QStringLiteral("yomisettei.dat")), set, AnswerTarget::kotae));
    // The mark is still there, so the reader gave up before it stored a count.
    QCOMPARE(set.mondai_last, 7);
}

void TestHardening::failed_writes_keep_the_old_file_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<bool>("keep_old"); // a file read in part is copied first
    const QByteArray record = "\"\x82\xbd\x82\xeb\x82\xa4\"\r\n\"2024/04/"
                              "08\"\r\n\"3\"\r\n\"\x82\xe6\x82\xde,\x90\xec\"\r\n\"90\"\r\n";
    QTest::newRow("yomisettei.dat") << "yomisettei.dat"
                                    << QByteArray("\"app_path\",\"Klee One\",#FALSE#,#FALSE#\r\n") << false;
    QTest::newRow("a problem set") << "３年のかんじ１.ka3" << problem_set_bytes("9", 10) << false;
    QTest::newRow("the results file") << "kanji23.dat"
                                      << "1\r\n" + record << false;
    // The count says two but one record follows, so this file is one that could be read just in
    // part.
    QTest::newRow("a results file read in part") << "k3たろう.dat"
                                                 << "2\r\n" + record << true;
    QTest::newRow("the learner list")
        << "k3siyou.dat" << QByteArray(" 1 \r\n\x82\xbd\x82\xeb\x82\xa4\r\n") << false;
}

// A full disk or a read-only folder: the caller hears of it and the old file
// stays byte for byte, with no temporary file left beside it.
void TestHardening::failed_writes_keep_the_old_file()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, old);
    QFETCH(bool, keep_old);
    TestEnvironment env;
    env.write_bytes(name, old);
    QStringList faulty;
    // Returning true makes the write fail. The paths are noted to show below that the fault was
    // asked once and for the right file.
    text_file::set_write_fault([&](const QString &path) {
        faulty << path;
        return true;
    });
    const QString path = env.file(name);
    // Starts as true so that the check below can pass just when a writer has reported failure.
    bool written = true;
    if (name == QStringLiteral("yomisettei.dat")) {
        written =
            mkanji2::write_start_settings(QStringLiteral("D:\\new"), QStringLiteral("ＭＳ 明朝"), true, true);
    } else if (name.endsWith(QStringLiteral(".ka3"))) {
        ProblemSet set;
        set.mondai_last = 9;
        set.mondai_bun.fill(QStringLiteral("あたらしいもんだい"));
        written = write_problem_set(path, set);
    } else if (name == learner_list::file_name) {
        bool keep = keep_old;
        written = learner_list::write(path, {QStringLiteral("たろう"), QStringLiteral("はなこ")}, keep);
    } else {
        // A copy is handed over so that keep_old still has the row's value for the checks at the
        // end, whatever write does with its argument.
        bool keep = keep_old;
        const results_file::Record record{QStringLiteral("はなこ"), QStringLiteral("2024/04/09"),
                                          QStringLiteral("3"), QStringLiteral("かく,川"),
                                          QStringLiteral("100")};
        written = results_file::write(path, {record, record}, keep);
    }
    QVERIFY(!written);
    // One call, and for the file itself: making the .bak copy must not go through the fault, or
    // the row with keep_old would count two.
    QCOMPARE(faulty.size(), 1);
    QVERIFY(faulty.constFirst().endsWith(name));
    QCOMPARE(env.read_bytes(name), old);
    if (keep_old)
        QCOMPARE(env.read_bytes(name + QStringLiteral(".bak")), old);
    QCOMPARE(temporary_files(env.program_folder(), name),
             keep_old ? QStringList{name + QStringLiteral(".bak")} : QStringList());
}

// The N-th write fails, the ones before and after it go through.
void TestHardening::only_the_faulty_write_fails()
{
    TestEnvironment env;
    int writes = 0;
    // The counter goes up on each write, so the third one, n = 2, fails. The file must then still
    // hold the set with mondai_last 1, and the next write must replace it with 3.
    text_file::set_write_fault([&](const QString &) { return ++writes == 3; });
    const QString path = env.file(QStringLiteral("set.ka3"));
    ProblemSet set;
    QList<bool> results;
    QList<QByteArray> files;
    for (int n = 0; n < 5; ++n) {
        set.mondai_last = static_cast<qint16>(n);
        results << write_problem_set(path, set);
        files << env.read_bytes(QStringLiteral("set.ka3"));
    }
    QCOMPARE(results, (QList<bool>{true, true, false, true, true}));
    QCOMPARE(files[2], files[1]);
    QVERIFY(files[3].startsWith("3\r\n"));
}

void TestHardening::writes_into_a_folder_that_is_gone_fail()
{
    TestEnvironment env;
    QDir folder(env.file(QStringLiteral("usb")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString path = folder.filePath(QStringLiteral("set.ka3"));
    ProblemSet set;
    // This save has to work first; otherwise the failure after the folder is removed could have
    // another cause.
    QVERIFY(write_problem_set(path, set));
    QVERIFY(folder.removeRecursively());
    QVERIFY(!write_problem_set(path, set));
    // A failed save must not bring the folder back either.
    QVERIFY(!QFileInfo::exists(folder.path()));

    // The program folder itself gone: settings cannot be saved, and say so.
    QTemporaryDir gone;
    program_folder::use(gone.path());
    QVERIFY(gone.remove());
    QVERIFY(
        !mkanji2::write_start_settings(QStringLiteral("app_path"), QStringLiteral("Klee One"), false, false));
}

// A save killed at any moment leaves the file as it was or as it was to be.
void TestHardening::a_killed_save_leaves_the_old_or_the_new_file()
{
    TestEnvironment env;
    // Two contents of different lengths, long enough that kills land mid-save.
    QString texts[2];
    for (int line = 0; line < 20000; ++line) {
        // The first text gets 20000 lines and the second 10000, as it takes the even ones alone.
        // With different words and lengths, a file cut short or mixed from both equals neither.
        texts[0] += QStringLiteral("\"ふるいもんだい%1\",\"古\",1,3\r\n").arg(line);
        if (line % 2 == 0)
            texts[1] += QStringLiteral("\"あたらしい%1\",\"新\",1,5\r\n").arg(line);
    }
    QByteArray expected[2];
    QStringList sources;
    for (int i = 0; i < 2; ++i) {
        // The helper gets UTF-8 sources, while the saved file is compared as CP932. value() throws
        // if a text has a character that cannot be encoded.
        expected[i] = cp932::encode(texts[i]).value();
        sources << env.file(QStringLiteral("text%1.txt").arg(i));
        env.write_bytes(sources[i], texts[i].toUtf8());
    }
    const QString name = QStringLiteral("saved.ka3");
    int seen[2] = {0, 0};
    QRandomGenerator random(8);
    // The rounds share one target file, so a round begins with what the last kill left behind, as
    // a restarted program would.
    for (int round = 0; round < 40; ++round) {
        QProcess saver;
        saver.start(QStringLiteral(SAVE_LOOP_PATH), {env.file(name), sources[0], sources[1]});
        // Let a few saves go by, timing the last, then kill somewhere within the next.
        const int saves = 2 + random.bounded(3);
        QElapsedTimer since_last;
        since_last.start();
        qint64 save_time = 0;
        // One line of output counts as one save. Several can arrive in one read, so `done` may
        // pass `saves`, and save_time is the time between the last two reads in milliseconds.
        for (int done = 0; done < saves;) {
            QVERIFY2(saver.waitForReadyRead(30000), qPrintable(saver.errorString()));
            done += saver.readAllStandardOutput().count('\n');
            save_time = since_last.restart();
        }
        // bounded() leaves out its upper limit, hence the + 1: with 12 ms the wait is 0 to 12000
        // microseconds, and with 0 ms it is bounded(1), which is 0.
        QThread::usleep(random.bounded(static_cast<quint32>(save_time * 1000 + 1)));
        saver.kill();
        QVERIFY(saver.waitForFinished(30000));
        // A helper that ended by itself would report a normal exit, and the round would then have
        // tested no kill.
        QCOMPARE(saver.exitStatus(), QProcess::CrashExit);
        const QByteArray on_disk = env.read_bytes(name);
        const bool whole = on_disk == expected[0] || on_disk == expected[1];
        QVERIFY2(whole,
                 qPrintable(QStringLiteral("round %1: %2 bytes on disk").arg(round).arg(on_disk.size())));
        ++seen[on_disk == expected[1] ? 1 : 0];
    }
    // The helper does nothing but save, so every kill landed in a save; both
    // contents were caught on disk.
    QVERIFY(seen[0] > 0 && seen[1] > 0);
}

// Makes the application object before the slots run. The moc include has to follow because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestHardening)
#include "test_hardening.moc"
