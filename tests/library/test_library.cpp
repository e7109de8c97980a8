// The shipped library passes every check, the built files are the table, and
// the checker names the set and the problem of every fault.

#include "core/library_check.h"
#include "core/library_coverage_table.h"
#include "core/mark_proposal.h"
#include "core/problem_set_file.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// Checks the shipped problem table, the files built from it, the program that writes them, and the
// checker itself. Tests of the shipped library start from shipped_table; tests of single faults
// start from a fixture of ten sound problems and swap in one row, so that whatever is reported
// comes from that row. Both go through the same table reader and then the check, coverage, depth
// or order functions. Folders come from environment variables that must be set before the run, and
// the grade and reading rules need the dictionary folder that init selects.
QString source_file(const QString &path)
{
    return qEnvironmentVariable("FUDEMARU_SOURCE") + u'/' + path;
}
QString fixture(const QString &name)
{
    return qEnvironmentVariable("FUDEMARU_FIXTURES") + u'/' + name;
}

// Reads the table from disk at each call. Layout errors travel in the result's errors list, which
// the first test compares with an empty list; the other tests use the sets alone.
LibraryTable shipped_table()
{
    return read_library_table_file(source_file(QStringLiteral("assets/problems/library.tsv")));
}

// The lines of the sound fixture set: a header, then ten problems.
QStringList sound_set_lines()
{
    QFile file(fixture(QStringLiteral("sound_set.tsv")));
    // A Qt Test macro such as QVERIFY returns from the function without a value, so it cannot be
    // used in a helper that returns a list; qFatal ends the run instead.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the sound set fixture is missing");
    // The header takes index 0, so index n is problem n. The tests below rely on that when they
    // replace lines by number.
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// The sound fixture set, with problem n (from 1) replaced by another row.
QList<LibrarySet> sound_set_with(int n, const QString &row)
{
    // With n = 0 nothing is replaced and the row is ignored, which gives the sound set itself.
    QStringList lines = sound_set_lines();
    if (n > 0)
        lines[n] = QStringLiteral("てすと\t") + row;
    // Only the sets are handed on; layout errors are dropped here and have a test of their own.
    return read_library_table(lines.join(u'\n')).sets;
}

} // namespace

// Slots that share a stem with a _data slot run once per row. The rest stand alone and build or
// read what they need, so their order does not matter.
class TestLibrary : public QObject {
    Q_OBJECT

private slots:
    // The last test leaves the shared dictionary pointing at an empty folder, so the folder is set
    // anew before each test and data row.
    void init() { Dictionary::use_folder(QStringLiteral("/usr/share/edict")); }
    void the_library_passes_every_check();
    void the_library_practises_the_readings_school_teaches();
    void the_docs_show_the_coverage();
    void the_built_files_hold_the_table();
    void the_writer_removes_only_the_sets_it_wrote();
    void the_assist_proposes_every_shipped_mark();
    void faults_name_the_set_and_the_problem_data();
    void faults_name_the_set_and_the_problem();
    void a_waiver_keeps_its_reason();
    void set_faults_name_the_set();
    void coverage_names_the_kanji_no_answer_uses();
    void coverage_counts_problems_and_readings();
    void the_order_names_a_kanji_asked_too_early();
    void kanji_of_earlier_sets_stand_outside_the_mark();
    void table_layout_faults_name_the_line();
    void without_the_dictionary_the_check_says_so();
};

void TestLibrary::the_library_passes_every_check()
{
    const LibraryTable table = shipped_table();
    // Compared before the checks, because a row that could not be read would otherwise be missing
    // from the sets without a word.
    QCOMPARE(table.errors, QStringList());
    QVERIFY2(table.sets.size() >= 60, qPrintable(QString::number(table.sets.size())));
    const Dictionary &dictionary = Dictionary::installed();
    const LibraryReport report = check_library_sets(table.sets, dictionary);
    // The four checks are joined into one list so that a failing run prints all their faults
    // together. Waived findings are not part of it: a note in the table may excuse a fault.
    const QStringList faults = report.faults + check_library_coverage(table.sets, dictionary) +
                               check_library_depth(table.sets, dictionary).faults +
                               check_library_order(table.sets, dictionary);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    QVERIFY2(report.warnings.isEmpty(), qPrintable(report.warnings.join(u'\n')));
    // The title list sorts by name: the names keep the teaching order.
    QStringList names;
    for (const LibrarySet &set : table.sets)
        names.append(set.name);
    // QString sorts by character code, not by number, so numbers in set names need leading zeros:
    // 3年02 sorts before 3年10, but 3年2 would sort after it.
    QStringList sorted = names;
    sorted.sort();
    QCOMPARE(sorted, names);
}

void TestLibrary::the_library_practises_the_readings_school_teaches()
{
    const LibraryTable table = shipped_table();
    // One entry per kanji, holding the on and kun readings that the problems practise, rather than
    // all those the dictionary knows.
    const QList<KanjiCoverage> coverage = library_coverage(table.sets, Dictionary::installed());
    // c must be a kanji that the coverage lists. Kanji without a problem are listed too, as 薬 with
    // 0 problems shows in the counting test.
    const auto of = [&](QChar c) {
        return *std::find_if(coverage.cbegin(), coverage.cend(), [&](const KanjiCoverage &k) { return k.kanji == c; });
    };
    // Readings grade-3 books teach that a thinner library left out.
    QVERIFY(of(u'開').kun.contains(QStringLiteral("あ.ける")));
    QVERIFY(of(u'表').kun.contains(QStringLiteral("あらわ.す")));
    QVERIFY(of(u'代').kun.contains(QStringLiteral("か.わる")));
    QVERIFY(of(u'注').kun.contains(QStringLiteral("そそ.ぐ")));
    QVERIFY(of(u'起').kun.contains(QStringLiteral("お.こす")));
    // Either form satisfies the check, since む.かう and む.こう are separate entries in the
    // dictionary's notation.
    QVERIFY(of(u'向').kun.contains(QStringLiteral("む.かう")) || of(u'向').kun.contains(QStringLiteral("む.こう")));
    QVERIFY(of(u'実').kun.contains(QStringLiteral("みの.る")));
    QVERIFY(of(u'主').kun.contains(QStringLiteral("ぬし")));
    // On readings are kept in hiragana here, though kanjidic writes them in katakana.
    QVERIFY(of(u'住').on.contains(QStringLiteral("じゅう")));
    QVERIFY(of(u'死').on.contains(QStringLiteral("し")));
    // Learned kanji stand as kanji outside the mark, as a drill book's sentences review them.
    int reviewing = 0;
    for (const LibrarySet &set : table.sets)
        for (int k = 0; k < set.count; ++k) {
            const ProblemSet &p = set.problems;
            // ichi counts from 1 and mojisu is a length, hence the - 1. For あつい日に泳ぐ with ichi 1
            // and mojisu 2, the left part is empty and the right part is い日に泳ぐ, where 泳 counts as
            // review.
            const QString outside = p.mondai_bun[k].left(p.ichi[k] - 1) + p.mondai_bun[k].mid(p.ichi[k] - 1 + p.mojisu[k]);
            // any_of adds 0 or 1, so a problem with two learned kanji outside the mark still
            // counts once.
            reviewing += std::any_of(outside.cbegin(), outside.cend(),
                                     [](QChar c) { return Dictionary::installed().grade(c) == 3; });
        }
    QVERIFY2(reviewing >= 80, qPrintable(QString::number(reviewing)));
}

void TestLibrary::the_docs_show_the_coverage()
{
    QFile docs(source_file(QStringLiteral("docs/library.md")));
    QVERIFY(docs.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(docs.readAll());
    // The line break belongs to the marker, so the compared text starts at the first character of
    // the table.
    const QString begin = QStringLiteral("<!-- coverage -->\n");
    const QString end = QStringLiteral("<!-- /coverage -->");
    const qsizetype from = text.indexOf(begin) + begin.size();
    const qsizetype to = text.indexOf(end);
    // A missing opening marker makes indexOf return -1, which leaves from at begin.size() - 1 and
    // fails the first half. A missing closing marker gives to = -1 and fails the second half, as
    // does an empty section.
    QVERIFY2(from >= begin.size() && to > from, "docs/library.md has no coverage section");
    // The section must match character for character, so a change to the table that alters the
    // coverage also needs the docs section generated again.
    const QString expected = coverage_table(library_coverage(shipped_table().sets, Dictionary::installed()));
    QVERIFY2(text.mid(from, to - from) == expected,
             "docs/library.md is out of date: build/tools/check_library assets/problems/library.tsv --coverage");
}

void TestLibrary::the_built_files_hold_the_table()
{
    const QDir built(qEnvironmentVariable("FUDEMARU_PROGRAM_FOLDER"));
    for (const LibrarySet &set : shipped_table().sets) {
        // Each file is read twice, once per answer field. The table keeps its answers in kotae,
        // and the same text must arrive in whichever field the target selects.
        for (const AnswerTarget target : {AnswerTarget::kotae, AnswerTarget::yomi_kanji}) {
            ProblemSet read;
            QVERIFY2(read_problem_set(built.filePath(set.name + QStringLiteral(".ka3")), read, target),
                     qPrintable(set.name));
            // mondai_last is the index of the last problem, counted from 0, so 9 means ten
            // problems.
            QCOMPARE(read.mondai_last, qint16(9));
            for (int k = 0; k < 10; ++k) {
                QCOMPARE(read.mondai_bun[k], set.problems.mondai_bun[k]);
                QCOMPARE(target == AnswerTarget::kotae ? read.kotae[k] : read.yomi_kanji[k],
                         set.problems.kotae[k]);
                QCOMPARE(read.ichi[k], set.problems.ichi[k]);
                QCOMPARE(read.mojisu[k], set.problems.mojisu[k]);
            }
        }
    }
}

void TestLibrary::the_writer_removes_only_the_sets_it_wrote()
{
    // A set the writer wrote last time and the table no longer names goes; a
    // teacher's own set in the same folder stays.
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const QString list = dir.filePath(QStringLiteral("written.list"));
    // Both files are left empty, since the writer has to decide by name. Only the first name goes
    // into the list below, and that is the one difference between them.
    for (const QString &name : {QStringLiteral("３年　いえ.ka3"), QStringLiteral("せんせいの.ka3")}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QFile old(list);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QStringLiteral("３年　いえ.ka3\n").toUtf8());
    // The writer is a separate process and reads the list from disk, so the buffered name has to
    // be flushed first.
    old.close();
    // The tool is looked up relative to the program folder, so the build tree must keep tools
    // beside it.
    const QString writer =
        QDir(qEnvironmentVariable("FUDEMARU_PROGRAM_FOLDER")).filePath(QStringLiteral("../tools/make_problem_sets"));
    // execute waits for the program to end and returns its exit code; a program that cannot start
    // or crashes gives a negative number and fails here too.
    QCOMPARE(QProcess::execute(writer, {fixture(QStringLiteral("sound_set.tsv")), folder.path(), list}), 0);
    QVERIFY(!dir.exists(QStringLiteral("３年　いえ.ka3")));
    QVERIFY(dir.exists(QStringLiteral("せんせいの.ka3")));
    QVERIFY(dir.exists(QStringLiteral("てすと.ka3")));
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The list now names just what this run wrote. If the old name stayed in it, a later run could
    // delete a file that a teacher had since saved under that name.
    QCOMPARE(QString::fromUtf8(old.readAll()), QStringLiteral("てすと.ka3\n"));
}

void TestLibrary::the_assist_proposes_every_shipped_mark()
{
    // Differences are collected over the whole library, so one run shows them all instead of
    // stopping at the first.
    QStringList differ;
    for (const LibrarySet &set : shipped_table().sets) {
        const ProblemSet &p = set.problems;
        for (int k = 0; k < set.count; ++k) {
            const std::optional<Mark> mark = propose_mark(p.mondai_bun[k], p.kotae[k]);
            // An empty optional is unequal to any Mark, so a missing proposal counts as a
            // difference. It is printed as 0 0, which no real mark can be, since positions start
            // at 1.
            if (mark != Mark{p.ichi[k], p.mojisu[k]})
                differ.append(QStringLiteral("%1 %2 %3: %4 %5")
                                  .arg(set.name, p.mondai_bun[k], p.kotae[k])
                                  .arg(mark ? mark->ichi : 0)
                                  .arg(mark ? mark->mojisu : 0));
        }
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(u'\n')));
}

// Each row replaces one problem of the sound set and lists the expected findings, faults before
// warnings. The list must be complete, because the test compares the counts as well; an empty list
// means the row has to pass.
void TestLibrary::faults_name_the_set_and_the_problem_data()
{
    QTest::addColumn<int>("problem"); // replaced in the sound set; 0 for none
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("messages"); // each the start of one message
    QTest::newRow("sound set") << 0 << QString() << QStringList();
    // Length 3 marks はしを, one character too many: the reading of 橋 is はし.
    QTest::newRow("wrong reading") << 4 << QStringLiteral("はしをわたる\t橋\t1\t3")
                                   << QStringList{QStringLiteral(
                                          "てすと, problem 4 (はしをわたる): はしを is not a reading of 橋")};
    QTest::newRow("kanji of grade 4")
        << 6 << QStringLiteral("まつをうえる\t松\t1\t2")
        << QStringList{QStringLiteral("てすと, problem 6 (まつをうえる): 松 is a kanji of grade 4")};
    // Position 5 with length 3 would end at 5 + 3 - 1 = 7, past the sixth and last character.
    QTest::newRow("part past the end")
        << 1 << QStringLiteral("かわであそぶ\t川\t5\t3")
        << QStringList{
               QStringLiteral("てすと, problem 1 (かわであそぶ): the marked part (position 5, length 3) "
                              "does not lie inside the 6 characters of the question")};
    // Positions count from 1, so 0 lies before the question even though the length would fit.
    QTest::newRow("position 0")
        << 1 << QStringLiteral("かわであそぶ\t川\t0\t2")
        << QStringList{
               QStringLiteral("てすと, problem 1 (かわであそぶ): the marked part (position 0, length 2)")};
    QTest::newRow("eleven characters")
        << 2 << QStringLiteral("あしたはえきまであるく\t駅\t5\t2")
        << QStringList{QStringLiteral(
               "てすと, problem 2 (あしたはえきまであるく): the question has 11 characters, more than 10")};
    QTest::newRow("marked part in katakana")
        << 1 << QStringLiteral("カワであそぶ\t川\t1\t2")
        << QStringList{
               QStringLiteral("てすと, problem 1 (カワであそぶ): the marked part カワ is not all hiragana")};
    // 日 is accepted as a kanji of the lowest grades, but 泳 is grade 3 and no earlier set has
    // taught it.
    QTest::newRow("grade-3 kanji outside the mark")
        << 6 << QStringLiteral("あつい日に泳ぐ\t暑\t1\t2")
        << QStringList{QStringLiteral("てすと, problem 6 (あつい日に泳ぐ): 泳 is not kana")};
    // The row copies problem 1 into place 3, and question and answer are reported separately. The
    // note excuses the homophone rule and nothing else.
    QTest::newRow("repeated question and answer")
        << 3 << QStringLiteral("かわであそぶ\t川\t1\t2\thomophone: あそぶ所は川")
        << QStringList{
               QStringLiteral("てすと, problem 3 (かわであそぶ): the question repeats てすと, problem 1"),
               QStringLiteral("てすと, problem 3 (かわであそぶ): the answer 川 repeats problem 1")};
    // A waiver is the rule's name, a colon and a reason. The next two rows keep the sentence and
    // lose the waiver, first without a note and then with one that names no rule.
    QTest::newRow("reading waived by a note")
        << 7 << QStringLiteral("まっさおな空\t青\t3\t2\treading: 真っ青の青は「さお」と読む")
        << QStringList();
    QTest::newRow("reading not waived")
        << 7 << QStringLiteral("まっさおな空\t青\t3\t2")
        << QStringList{QStringLiteral("てすと, problem 7 (まっさおな空): さお is not a reading of 青")};
    QTest::newRow("a comment waives nothing")
        << 7 << QStringLiteral("まっさおな空\t青\t3\t2\t真っ青の青")
        << QStringList{QStringLiteral("てすと, problem 7 (まっさおな空): さお is not a reading of 青")};
    // ふで is an ordinary reading of 筆, so there is nothing to excuse; reporting the waiver keeps
    // outdated ones from staying in the table.
    QTest::newRow("waiver without need")
        << 7 << QStringLiteral("ふででかく\t筆\t1\t2\treading: ふで")
        << QStringList{QStringLiteral(
               "てすと, problem 7 (ふででかく): the note waives reading, but the problem keeps")};
    // The kanji before the mark joins the answer to form the word 三階, which edict also reads さんがい.
    // The same sound with 三 in front also fits 三回, hence the second message.
    QTest::newRow("two readings of the marked word")
        << 2 << QStringLiteral("三かいにいる\t階\t2\t2")
        << QStringList{QStringLiteral("てすと, problem 2 (三かいにいる): 三階 is also read さんがい: the reading "
                                      "drill would mark がい for 階 wrong"),
                       QStringLiteral("てすと, problem 2 (三かいにいる): かい may also be written 回 (三回 さんかい)")};
    // One sentence can break three rules at once: the whole phrase has another reading, the answer
    // has another spelling, and the marked kana fit another kanji.
    QTest::newRow("the other reading is the kanji's own common word")
        << 2 << QStringLiteral("そのほかの人\t他\t3\t2")
        << QStringList{QStringLiteral("てすと, problem 2 (そのほかの人): その他 is also read そのた"),
                       QStringLiteral("てすと, problem 2 (そのほかの人): 他 is also written 外, the same word in edict"),
                       QStringLiteral("てすと, problem 2 (そのほかの人): ほか may also be written 外")};
    QTest::newRow("okurigana left out of a word is no other reading")
        << 2 << QStringLiteral("夏まつりに行こう\t祭\t2\t2") << QStringList();
    // One note can waive several rules, separated by a full-width semicolon. This is the sentence
    // of the row two places up, with both of its findings excused.
    QTest::newRow("two readings and homophone waived")
        << 2 << QStringLiteral("三かいにいる\t階\t2\t2\ttworeadings: 三がいも正しい；homophone: いる場所は階")
        << QStringList();
    QTest::newRow("homophone without a note")
        << 2 << QStringLiteral("がっきがはじまる\t学期\t1\t3")
        << QStringList{QStringLiteral("てすと, problem 2 (がっきがはじまる): がっき may also be written 楽器")};
    QTest::newRow("homophone with a comment only")
        << 2 << QStringLiteral("がっきがはじまる\t学期\t1\t3\tはじまるのは学期")
        << QStringList{QStringLiteral("てすと, problem 2 (がっきがはじまる): がっき may also be written 楽器")};
    // Only う is marked and える stays in the sentence, so another kanji competes only if the same
    // okurigana can follow it.
    QTest::newRow("homophone needs the same okurigana")
        << 2 << QStringLiteral("たねをうえる\t植\t4\t1") << QStringList();
    // 車 is printed in the question and is also half of the answer 車庫, so the pupil could copy it.
    QTest::newRow("answer beside its gap")
        << 2 << QStringLiteral("車をしゃこに入れる\t車庫\t3\t3")
        << QStringList{QStringLiteral("てすと, problem 2 (車をしゃこに入れる): 車 of the answer stands beside the gap")};
    QTest::newRow("reading beside its gap")
        << 2 << QStringLiteral("むかしむかしの話\t昔\t1\t3")
        << QStringList{
               QStringLiteral("てすと, problem 2 (むかしむかしの話): the reading むかし stands again beside the gap")};
    // The mark ends at character 3 and the second むかし starts at 7, which is far enough away. In
    // the row above it starts at 4, directly after the mark.
    QTest::newRow("reading four characters away")
        << 2 << QStringLiteral("むかしの本もむかし\t昔\t1\t3") << QStringList();
    // The same sentence with the other むかし marked, so the distance is also measured towards the
    // front.
    QTest::newRow("reading four characters before the gap")
        << 2 << QStringLiteral("むかしの本もむかし\t昔\t7\t3") << QStringList();
    // Position 4 with length 2 ends at 4 + 2 - 1 = 5, the length of the question: the end bound is
    // inclusive.
    QTest::newRow("mark ending on the last character")
        << 4 << QStringLiteral("ながいはし\t橋\t4\t2") << QStringList();
    // あずき belongs to the word 小豆 as a whole and does not divide between its two kanji.
    QTest::newRow("special reading of a word")
        << 2 << QStringLiteral("あずきをにる\t小豆\t1\t3")
        << QStringList{QStringLiteral("てすと, problem 2 (あずきをにる): 小豆 read あずき is not taught in elementary "
                                      "school: 付表の語")};
    QTest::newRow("kanji reading of junior high")
        << 2 << QStringLiteral("しだいにわかる\t次第\t1\t3")
        << QStringList{QStringLiteral("てすと, problem 2 (しだいにわかる): 次 read し is not taught in elementary "
                                      "school: 中学校で学ぶ音訓")};
    // The mark covers す alone, which is the same in すまう and すむ. The okurigana after it decides
    // which reading is meant, and the next row passes with む.
    QTest::newRow("kun reading of junior high, told by its okurigana")
        << 2 << QStringLiteral("大きな家にすまう\t住\t6\t1")
        << QStringList{QStringLiteral("てすと, problem 2 (大きな家にすまう): 住 read す is not taught")};
    QTest::newRow("the same kanji in a reading school teaches")
        << 2 << QStringLiteral("大きな家にすむ\t住\t6\t1") << QStringList();
    QTest::newRow("another spelling of the same word")
        << 2 << QStringLiteral("こひつじがはねる\t子羊\t1\t4")
        << QStringList{QStringLiteral("てすと, problem 2 (こひつじがはねる): 子羊 is also written 小羊, the same word "
                                      "in edict"),
                       QStringLiteral("てすと, problem 2 (こひつじがはねる): こひつじ may also be written 小羊")};
    // The okurigana い is added to the answer before the lookup, so 速い is compared with 早い. The
    // homophone rule reports the same pair by the marked part はや.
    QTest::newRow("another spelling with okurigana")
        << 2 << QStringLiteral("足がはやい\t速\t3\t2")
        << QStringList{QStringLiteral("てすと, problem 2 (足がはやい): 速い is also written 早い, the same word in edict"),
                       QStringLiteral("てすと, problem 2 (足がはやい): はや may also be written 早")};
    // Both findings of the row above need a waiver of their own, one under each rule's name.
    QTest::newRow("another spelling waived")
        << 2 << QStringLiteral("足がはやい\t速\t3\t2\tspelling: 足は速い；homophone: 足は速い") << QStringList();
    QTest::newRow("the word and する only")
        << 2 << QStringLiteral("あんきする\t暗記\t1\t3")
        << QStringList{QStringLiteral("てすと, problem 2 (あんきする): the sentence is the word and する only")};
    // The same word passes once 九九を stands before it, which moves the mark to position 4.
    QTest::newRow("the word in a context")
        << 2 << QStringLiteral("九九をあんきする\t暗記\t4\t3") << QStringList();
    QTest::newRow("fragment")
        << 2 << QStringLiteral("くうこうまでバスで\t空港\t1\t4")
        << QStringList{
               QStringLiteral("てすと, problem 2 (くうこうまでバスで): the sentence ends on で: is it whole?")};
    // The full stop is passed over, and the character before it is judged.
    QTest::newRow("fragment before a full stop")
        << 2 << QStringLiteral("えきのまえに。\t駅\t1\t2")
        << QStringList{QStringLiteral("てすと, problem 2 (えきのまえに。): the sentence ends on に")};
    QTest::newRow("fragment waived")
        << 2 << QStringLiteral("えきでこんにちは\t駅\t1\t2\tending: あいさつのこんにちは") << QStringList();
    // An unknown rule name excuses nothing: the grade fault stays, and the note itself becomes a
    // second finding.
    QTest::newRow("no such rule")
        << 6 << QStringLiteral("まつをうえる\t松\t1\t2\tgrade: 松は４年")
        << QStringList{
               QStringLiteral("てすと, problem 6 (まつをうえる): 松 is a kanji of grade 4"),
               QStringLiteral("てすと, problem 6 (まつをうえる): the note names grade, which is no rule")};
}

void TestLibrary::faults_name_the_set_and_the_problem()
{
    QFETCH(int, problem);
    QFETCH(QString, row);
    QFETCH(QStringList, messages);
    const LibraryReport report = check_library_sets(sound_set_with(problem, row), Dictionary::installed());
    // Joined in this order, so a row has to list its expected faults before its warnings.
    const QStringList found = report.faults + report.warnings;
    // The sizes are compared first, which also keeps the index into messages within range in the
    // loop below.
    QVERIFY2(found.size() == messages.size(), qPrintable(found.join(u'\n')));
    // Expected texts are compared as beginnings, so rows can leave out the tail of a long message.
    for (qsizetype i = 0; i < found.size(); ++i)
        QVERIFY2(found[i].startsWith(messages[i]), qPrintable(found.join(u'\n')));
}

void TestLibrary::a_waiver_keeps_its_reason()
{
    // The note holds a plain comment and a waiver. Only the text after the rule's name is kept as
    // the reason; 春のこと does not appear in the result.
    const LibraryReport report = check_library_sets(
        sound_set_with(2, QStringLiteral("がっきがはじまる\t学期\t1\t3\t春のこと；homophone: はじまるのは学期")),
        Dictionary::installed());
    QCOMPARE(report.faults, QStringList());
    QCOMPARE(report.warnings, QStringList());
    QCOMPARE(report.waived.size(), 2); // the other is the sound set's first problem
    QCOMPARE(report.waived[1], QStringLiteral("てすと, problem 2 (がっきがはじまる): がっき may also be written 楽器 "
                                              "(楽器 がっき) — はじまるのは学期"));
}

void TestLibrary::set_faults_name_the_set()
{
    const QStringList lines = sound_set_lines();
    // The first ten lines are the header and nine problems.
    const QString nine = lines.mid(0, 10).join(u'\n');
    // The name is replaced in all rows, so they still form one set of ten and the slash is the
    // only fault left.
    const QString slashed = lines.join(u'\n').replace(QStringLiteral("てすと"), QStringLiteral("てす/と"));
    QCOMPARE(check_library_sets(read_library_table(nine).sets, Dictionary::installed()).faults,
             QStringList{QStringLiteral("てすと: 9 problems, not ten")});
    QCOMPARE(check_library_sets(read_library_table(slashed).sets, Dictionary::installed()).faults,
             QStringList{QStringLiteral("てす/と: the name cannot be a file name on every system")});
}

void TestLibrary::coverage_names_the_kanji_no_answer_uses()
{
    const QStringList faults = check_library_coverage(sound_set_with(0, QString()), Dictionary::installed());
    // The missing kanji share a single message. Grade 3 has 200 kanji and 190 are missing, so the
    // sound set's answers use 10 of them.
    QCOMPARE(faults.size(), 1);
    QVERIFY2(faults[0].startsWith(QStringLiteral("190 kanji of grade 3 are no answer: 悪安暗")),
             qPrintable(faults[0]));
    QVERIFY(!faults[0].contains(u'駅'));
}

void TestLibrary::coverage_counts_problems_and_readings()
{
    // Seven of the ten problems are replaced; numbers 1, 5 and 7 stay and bring in 荷物 and 筆.
    QStringList lines = sound_set_lines();
    lines[3] = QStringLiteral("てすと\tたねをうえる\t植\t4\t1");
    lines[6] = QStringLiteral("てすと\tしょくぶつをそだてる\t植物\t1\t5");
    lines[10] = QStringLiteral("てすと\tへやをかたづける\t部屋\t1\t2");
    // The label of a reading comes from the sentence: し before its okurigana
    // is the kun し.ぬ, inside ひっし the on シ.
    lines[2] = QStringLiteral("てすと\tしんだふりをする\t死\t1\t1");
    // The words waiver here has no use, because 死 gets two words from these rows; the depth check
    // has to report it.
    lines[4] = QStringLiteral("てすと\tひっしに走る\t死\t3\t1\twords: わけ");
    lines[9] = QStringLiteral("てすと\tしなないで\t死\t1\t1");
    lines[8] = QStringLiteral("てすと\tしまにわたる\t島\t1\t2\twords: 島は一つの語でよい");
    const QList<LibrarySet> sets = read_library_table(lines.join(u'\n')).sets;
    const QList<KanjiCoverage> coverage = library_coverage(sets, Dictionary::installed());
    const auto of = [&](QChar c) {
        return *std::find_if(coverage.cbegin(), coverage.cend(), [&](const KanjiCoverage &k) { return k.kanji == c; });
    };
    // Once alone in うえる and once inside 植物: a problem counts for every kanji of its answer.
    QCOMPARE(of(u'植').problems, 2);
    QCOMPARE(of(u'植').kun, QStringList{QStringLiteral("う.える")});
    QCOMPARE(of(u'植').on, QStringList{QStringLiteral("しょく")});
    QCOMPARE(of(u'植').words, (QStringList{QStringLiteral("植(うえる)"), QStringLiteral("植物(しょくぶつ)")}));
    // もつ comes from 荷物 in the sound set and ぶつ from 植物, so しょくぶつ was divided between its two
    // kanji.
    QCOMPARE(of(u'物').on, (QStringList{QStringLiteral("もつ"), QStringLiteral("ぶつ")}));
    QCOMPARE(of(u'荷').kun, QStringList{QStringLiteral("に")});
    QCOMPARE(of(u'部').word, QStringList{QStringLiteral("へや")}); // へや parts into no readings of 部 and 屋
    QCOMPARE(of(u'死').kun, QStringList{QStringLiteral("し.ぬ")});
    QCOMPARE(of(u'死').on, QStringList{QStringLiteral("し")});
    // Three problems make two words: しんだ and しなない are both filed under しぬ, and ひっし gives the
    // other.
    QCOMPARE(of(u'死').words, (QStringList{QStringLiteral("死(しぬ)"), QStringLiteral("死(し)")}));
    // A kanji that no answer uses is still listed, with a count of 0.
    QVERIFY(of(u'薬').problems == 0);
    const LibraryReport depth = check_library_depth(sets, Dictionary::installed());
    QVERIFY2(depth.faults.size() == 4, qPrintable(depth.faults.join(u'\n')));
    QCOMPARE(depth.faults[0], QStringLiteral("てすと, problem 4 (ひっしに走る): the note waives words, but 死 is practised "
                                             "in 2 words or more"));
    // 植 and 物 have two problems and the other five have one. 薬, with none, is not in this list,
    // since check_library_coverage reports such kanji.
    QVERIFY2(depth.faults[1].startsWith(QStringLiteral("7 kanji of grade 3 have fewer than 3 problems: 屋荷植島筆部物")),
             qPrintable(depth.faults[1]));
    QVERIFY2(!depth.faults[1].contains(u'死'), qPrintable(depth.faults[1]));
    // 島 is waived; 植 and 死 have two words, 部 and 屋 one (へや).
    QCOMPARE(depth.faults[2], QStringLiteral("4 kanji of grade 3 are practised in fewer than 2 words: 屋荷筆部"));
    // The two are 植, with う.える and しょく, and 死, with し.ぬ and し.
    QCOMPARE(depth.faults[3], QStringLiteral("2 kanji of grade 3 are practised in an on and a kun reading, fewer than 120"));
    QCOMPARE(depth.waived, QStringList{QStringLiteral("島 is practised in one word only — 島は一つの語でよい")});
    // Seven problems are one too many.
    QStringList seven = sound_set_lines();
    // Problems 2 to 8 are seven rows with the answer 駅; the number in the question keeps the rows
    // different.
    for (int n = 2; n <= 8; ++n)
        seven[n] = QStringLiteral("てすと\tえき%1\t駅\t1\t2").arg(n);
    const QStringList many = check_library_depth(read_library_table(seven.join(u'\n')).sets, Dictionary::installed()).faults;
    // The small set breaks other depth rules as well, so the message is searched for among the
    // faults.
    QVERIFY2(many.contains(QStringLiteral("1 kanji of grade 3 have more than 6 problems: 駅")),
             qPrintable(many.join(u'\n')));
}

void TestLibrary::the_order_names_a_kanji_asked_too_early()
{
    // The first set names 駅 and 橋 but asks for 湖 and never for 橋; the
    // second names 湖 and 薬, and asks for 駅 again, which is fine.
    const QString table = QStringLiteral("set\tquestion\tanswer\tposition\tlength\n"
                                         "3年01 まち 駅橋\tえきまで歩く\t駅\t1\t2\n"
                                         "3年01 まち 駅橋\tみずうみがひろい\t湖\t1\t4\n"
                                         "3年02 みず 湖薬\tくすりをのむ\t薬\t1\t3\n"
                                         "3年02 みず 湖薬\tえきで会う\t駅\t1\t2\n");
    // The last message shows that a set must ask for the kanji it names itself: 湖 was asked in the
    // first set, but that does not count for the second. Within a set, faults of problems come
    // before those of its name.
    QCOMPARE(check_library_order(read_library_table(table).sets, Dictionary::installed()),
             (QStringList{QStringLiteral("3年01 まち 駅橋, problem 2 (みずうみがひろい): 湖 comes before the set that "
                                         "names it"),
                          QStringLiteral("3年01 まち 駅橋: names 橋, but no problem of the set asks for it"),
                          QStringLiteral("3年02 みず 湖薬: names 湖, but no problem of the set asks for it")}));
}

void TestLibrary::kanji_of_earlier_sets_stand_outside_the_mark()
{
    // 泳 comes in the first set, 暑 in the second: the second may print 泳,
    // neither may print 暑 before the second set is done.
    const QString table = QStringLiteral("set\tquestion\tanswer\tposition\tlength\n"
                                         "3年01 みず 泳\tプールでおよぐ\t泳\t5\t2\n"
                                         "3年01 みず 泳\t暑い日におよぐ\t泳\t5\t2\trepeat: プールと暑い日\n"
                                         "3年02 なつ 暑\tあつい日に泳ぐ\t暑\t1\t2\n"
                                         "3年02 なつ 暑\t暑い日もおよぐ\t泳\t5\t2\n");
    QStringList faults = check_library_sets(read_library_table(table).sets, Dictionary::installed()).faults;
    // These sets have two problems each, so each also reports that it does not have ten; that
    // finding is left out of the comparison.
    faults.removeIf([](const QString &f) { return f.contains(QStringLiteral("not ten")); });
    const QString not_learned =
        QStringLiteral(" is not kana, full-width punctuation, a kanji of grades 1 and 2 or one an earlier set brought");
    // The second set may print 泳 in its problem 1, but not 暑 in problem 2, although problem 1 has
    // just asked for it. A kanji is free to use from the set after the one that teaches it.
    QCOMPARE(faults, (QStringList{QStringLiteral("3年01 みず 泳, problem 2 (暑い日におよぐ): 暑") + not_learned,
                                  QStringLiteral("3年02 なつ 暑, problem 2 (暑い日もおよぐ): 暑") + not_learned}));
}

void TestLibrary::table_layout_faults_name_the_line()
{
    QString text = QStringLiteral("set\tquestion\tanswer\tposition\tlength\tnote\n"
                                  "# a comment\n"
                                  "\n"
                                  "てすと\tかわであそぶ\t川\t1\n"
                                  "てすと\tかわであそぶ\t川\tいち\t2\n");
    for (int k = 0; k < 11; ++k)
        text += QStringLiteral("おおい\tかわ%1\t川\t1\t2\r\n").arg(k);
    const LibraryTable table = read_library_table(text);
    // Comments and blank lines are skipped as data but still counted, so the numbers match what an
    // editor shows.
    QCOMPARE(table.errors, (QStringList{QStringLiteral("line 4: 4 cells, not five or six"),
                                        QStringLiteral("line 5: position and length must be whole numbers"),
                                        QStringLiteral("line 16: set おおい has more than ten problems")}));
    // Neither row of てすと could be read, so no set of that name comes into being.
    QCOMPARE(table.sets.size(), 1);
    QCOMPARE(table.sets[0].count, 10);
    // The first ten rows are kept and the eleventh, かわ10, is dropped.
    QCOMPARE(table.sets[0].problems.mondai_bun[9], QStringLiteral("かわ9"));
    QCOMPARE(table.sets[0].problems.mondai_last, qint16(9));
}

void TestLibrary::without_the_dictionary_the_check_says_so()
{
    QTemporaryDir empty;
    Dictionary::use_folder(empty.path());
    const QList<LibrarySet> sets = sound_set_with(0, QString());
    // One message stands for the whole check. Without it, each problem would be judged against an
    // empty dictionary, and sound readings would look wrong.
    QCOMPARE(check_library_sets(sets, Dictionary::installed()).faults,
             QStringList{QStringLiteral("kanjidic and edict are needed to check the problem sets")});
    QCOMPARE(check_library_coverage(sets, Dictionary::installed()),
             QStringList{QStringLiteral("kanjidic is needed to know the kanji of grade 3")});
}

REGISTER_TEST(TestLibrary)
#include "test_library.moc"
