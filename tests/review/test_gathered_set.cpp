// Gathered drill sets without widgets: which problem asks each kanji (the
// newest meeting whose set still asks it, the problem folder before the
// library), how the set is loaded for each mode, the drill's order over it,
// and its problems logged under their own sets.

#include "core/drill.h"
#include "core/gathered_set.h"
#include "core/problem_log.h"
#include "core/problem_set_file.h"
#include "core/set_renames.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

// A set file of these problems: "question","answer",position,length.
struct Row {
    const char *question;
    const char *answer;
    int ichi, mojisu;
};

void write_set(const QString &folder, const QString &name, const QList<Row> &rows)
{
    ProblemSet set;
    set.mondai_last = static_cast<qint16>(rows.size() - 1);
    for (int k = 0; k < rows.size(); ++k) {
        set.mondai_bun[k] = QString::fromUtf8(rows[k].question);
        set.kotae[k] = QString::fromUtf8(rows[k].answer);
        set.ichi[k] = static_cast<qint16>(rows[k].ichi);
        set.mojisu[k] = static_cast<qint16>(rows[k].mojisu);
    }
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(write_problem_set(QDir(folder).filePath(name + QStringLiteral(".ka3")), set));
}

review_schedule::Kanji met(const QString &kanji, QList<ProblemOrigin> origins)
{
    review_schedule::Kanji k;
    k.kanji = kanji;
    k.met = std::move(origins);
    return k;
}

QStringList questions(const QList<gathered_set::Pick> &picks)
{
    QStringList texts;
    for (const gathered_set::Pick &pick : picks)
        texts << pick.mondai_bun;
    return texts;
}

} // namespace

class TestGatheredSet : public QObject {
    Q_OBJECT

private slots:
    void init() { env_ = std::make_unique<TestEnvironment>(); }
    void cleanup() { env_.reset(); }
    void which_problem_asks_each_kanji();
    void loaded_for_each_mode_and_run_in_order();
    void renamed_sets_data();
    void renamed_sets();
    void every_old_name_leads_to_a_shipped_set();

private:
    std::unique_ptr<TestEnvironment> env_;
};

void TestGatheredSet::which_problem_asks_each_kanji()
{
    const QString problems = env_->file(QStringLiteral("problems"));
    const QString library = env_->program_folder();
    write_set(library, QStringLiteral("はる"), {{"かかりになる", "係", 1, 3}});
    write_set(library, QStringLiteral("あき"), {{"ばしょ", "所", 1, 3}, {"しきに出る", "式", 1, 2}});
    // The teacher's set of the same name comes first.
    write_set(problems, QStringLiteral("はる"), {{"先生のかかり", "係", 4, 3}});
    // Edited since: the kanji moved to another problem.
    write_set(problems, QStringLiteral("くみ"), {{"字をならう", "習", 3, 2}, {"はじまる", "始", 1, 2}});
    // A problem whose mark no longer fits its sentence asks nothing.
    write_set(problems, QStringLiteral("こわれた"), {{"みじかい", "開", 3, 9}});
    gathered_set::Shelf shelf({problems, library});

    const QList<review_schedule::Kanji> kanji{
        met(QStringLiteral("係"), {{QStringLiteral("はる"), 1}}),
        // Its newest meeting's set is gone: the one before it.
        met(QStringLiteral("式"), {{QStringLiteral("なくなった"), 3}, {QStringLiteral("あき"), 2}}),
        met(QStringLiteral("始"), {{QStringLiteral("くみ"), 1}}),
        met(QStringLiteral("開"), {{QStringLiteral("こわれた"), 1}}),
        // A name that would lead out of the folders names no set.
        met(QStringLiteral("習"), {{QStringLiteral("../problems/くみ"), 1}}),
    };
    QList<const review_schedule::Kanji *> order;
    for (const auto &k : kanji)
        order << &k;
    const gathered_set::Picked picked = gathered_set::pick(order, shelf, 10);
    QCOMPARE(picked.passed_over, 2);
    const QList<gathered_set::Pick> &picks = picked.picks;
    QCOMPARE(questions(picks), (QStringList{QStringLiteral("先生のかかり"), QStringLiteral("しきに出る"),
                                            QStringLiteral("はじまる")}));
    QCOMPARE(picks[1].origin, (ProblemOrigin{QStringLiteral("あき"), 2}));
    QCOMPARE(picks[2].origin, (ProblemOrigin{QStringLiteral("くみ"), 2}));
    QCOMPARE(picks[2].ichi, 1);
    QCOMPARE(picks[2].mojisu, 2);
    // At most as many as asked, in the kanji's order.
    QCOMPARE(questions(gathered_set::pick(order, shelf, 1).picks), QStringList{QStringLiteral("先生のかかり")});
}

void TestGatheredSet::renamed_sets_data()
{
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QString>("kanji");
    QTest::addColumn<QString>("question"); // empty: passed over
    QTest::addColumn<QString>("origin");
    const QString house = QStringLiteral("3年06 いえ 部屋庭族階");
    QTest::newRow("full-width digits: the set by its name now")
        << QStringLiteral("３年05 いえ 部屋庭族階") << QStringLiteral("階") << QStringLiteral("にかいのへや")
        << house;
    QTest::newRow("half-width name of before")
        << QStringLiteral("3年05 いえ 部屋庭族階") << QStringLiteral("階") << QStringLiteral("にかいのへや")
        << house;
    QTest::newRow("a new name as well")
        << QStringLiteral("３年13 ひつじ 育羊美動") << QStringLiteral("羊") << QStringLiteral("ひつじがいる")
        << QStringLiteral("3年15 どうぶつ 育羊美動");
    QTest::newRow("the teacher's set of an old name is itself")
        << QStringLiteral("３年06 かじ 皿湯消箱庫") << QStringLiteral("皿") << QStringLiteral("先生のさら")
        << QStringLiteral("３年06 かじ 皿湯消箱庫");
    QTest::newRow("a name never shipped is not guessed at")
        << QStringLiteral("３年06 いえ 部屋庭族階") << QStringLiteral("階") << QString() << QString();
}

void TestGatheredSet::renamed_sets()
{
    QFETCH(QString, recorded);
    QFETCH(QString, kanji);
    QFETCH(QString, question);
    QFETCH(QString, origin);
    const QString problems = env_->file(QStringLiteral("problems"));
    const QString library = env_->program_folder();
    // The library as it is now; 階's problem has moved from 2 to 3.
    write_set(library, QStringLiteral("3年06 いえ 部屋庭族階"),
              {{"へやに入る", "部屋", 1, 2}, {"にわ", "庭", 1, 2}, {"にかいのへや", "階", 2, 2}});
    write_set(library, QStringLiteral("3年15 どうぶつ 育羊美動"), {{"ひつじがいる", "羊", 1, 3}});
    write_set(library, QStringLiteral("3年07 おさら 皿湯消箱庫"), {{"おさらをあらう", "皿", 2, 2}});
    // A teacher's set that kept a name the library gave up.
    write_set(problems, QStringLiteral("３年06 かじ 皿湯消箱庫"), {{"先生のさら", "皿", 4, 2}});
    gathered_set::Shelf shelf({problems, library});
    const review_schedule::Kanji due = met(kanji, {{recorded, 2}});
    const gathered_set::Picked picked = gathered_set::pick({&due}, shelf, 10);
    QCOMPARE(questions(picked.picks), question.isEmpty() ? QStringList() : QStringList{question});
    // The drill logs it under the set it was asked from.
    if (!question.isEmpty())
        QCOMPARE(picked.picks.first().origin.set, origin);
}

void TestGatheredSet::every_old_name_leads_to_a_shipped_set()
{
    // The built program folder holds the library as it ships.
    const QString shipped = qEnvironmentVariable("FUDEMARU_PROGRAM_FOLDER");
    QVERIFY(QFileInfo::exists(QDir(shipped).filePath(QStringLiteral("3年01 はる 委員係式.ka3"))));
    const QHash<QString, QString> &renames = set_renames::all();
    QVERIFY(!renames.isEmpty());
    for (auto it = renames.cbegin(); it != renames.cend(); ++it) {
        QVERIFY2(QFileInfo::exists(QDir(shipped).filePath(it.value() + QStringLiteral(".ka3"))),
                 qPrintable(it.value()));
        QVERIFY2(!QFileInfo::exists(QDir(shipped).filePath(it.key() + QStringLiteral(".ka3"))),
                 qPrintable(it.key()));
    }
}

void TestGatheredSet::loaded_for_each_mode_and_run_in_order()
{
    const QList<gathered_set::Pick> picks{
        {QStringLiteral("係"), {QStringLiteral("はる"), 3}, QStringLiteral("かかりになる"), 1, 3},
        {QStringLiteral("式"), {QStringLiteral("くみ"), 8}, QStringLiteral("しきに出る"), 1, 2},
    };
    for (const DrillMode mode : {DrillMode::reading, DrillMode::writing}) {
        ProblemSet set;
        set.mondai_bun[5] = QStringLiteral("前のセット");
        gathered_set::load(picks, mode, set);
        QCOMPARE(set.mondai_last, 1);
        QCOMPARE(set.origins.size(), 2);
        QCOMPARE(mode == DrillMode::reading ? set.yomi_kanji[1] : set.kotae[1], QStringLiteral("式"));
        QVERIFY(set.mondai_bun[5].isEmpty());

        // The drill runs the gathered problems in their order, nothing drawn.
        ScriptedPlatform platform;
        Drill drill(set, mode, platform);
        QCOMPARE(drill.mondai_jyun(), (QList<qint16>{0, 1}));
        QCOMPARE(platform.seeds, 0);
        if (mode == DrillMode::reading) {
            QVERIFY(drill.prepare());
            drill.mark(QStringLiteral("かかり"));
            drill.next();
            QVERIFY(drill.prepare());
            drill.mark(QStringLiteral("ちがう"));
        } else {
            drill.mark_right();
            drill.next();
            drill.mark_wrong();
        }
        QCOMPARE(drill.seikai_su(), 1);

        // Recorded under the gathered name; logged under each problem's own set.
        const DrillResult result = drill.result(mode_word(mode) + gathered_set::review_name);
        const QList<problem_log::Line> lines = problem_log::lines_for(result, platform.now());
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].content, mode_word(mode) + QStringLiteral("はる"));
        QCOMPARE(lines[0].problem, 3);
        QCOMPARE(lines[0].kanji, QStringLiteral("係"));
        QCOMPARE(lines[0].reading, QStringLiteral("かかり"));
        QVERIFY(lines[0].right);
        QCOMPARE(lines[1].content, mode_word(mode) + QStringLiteral("くみ"));
        QCOMPARE(lines[1].problem, 8);
        QVERIFY(!lines[1].right);

        // Reading a set from its file leaves no gathered order behind.
        QVERIFY(read_problem_set_text(QStringLiteral("0\r\n\"かわ\",\"川\",1,2\r\n"), set, AnswerTarget::kotae));
        QVERIFY(set.origins.isEmpty());
        QCOMPARE(Drill(set, mode, platform).length(), 10);
    }
}

REGISTER_TEST(TestGatheredSet)

#include "test_gathered_set.moc"
