// What the title is handed for a learner, read again and again as the pupil
// comes and goes: a log that grew, one that grew with older lines (gathered
// from another computer), one emptied by the teacher, a set edited since it
// was read, and the best points of each set.

#include "core/learner_practice.h"
#include "core/problem_log.h"
#include "core/problem_set_file.h"
#include "core/results_file.h"
#include "core/review_schedule.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QTest>

namespace {

QDate today() { return ScriptedPlatform().now().date(); }

problem_log::Line line(int days, int problem, const QString &kanji, bool right)
{
    return {today().addDays(days).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:30"),
            QStringLiteral("よむ,はる"), problem, kanji, QStringLiteral("かな"), right, false};
}

void write_set(const QString &path, const QStringList &answers)
{
    ProblemSet set;
    set.mondai_last = static_cast<qint16>(answers.size() - 1);
    for (int k = 0; k < answers.size(); ++k) {
        set.mondai_bun[k] = QStringLiteral("かかりのしき%1").arg(k);
        set.kotae[k] = answers[k];
        set.ichi[k] = 1;
        set.mojisu[k] = 3;
    }
    QVERIFY(write_problem_set(path, set));
}

} // namespace

class TestLearnerPractice : public QObject {
    Q_OBJECT

private slots:
    void read_again_as_the_log_changes();
    void best_points_of_each_set();
};

void TestLearnerPractice::read_again_as_the_log_changes()
{
    TestEnvironment env;
    const QString results = env.file(QStringLiteral("k3はなこ.dat"));
    const QString log = problem_log::path_for(results);
    write_set(env.file(QStringLiteral("はる.ka3")), {QStringLiteral("係"), QStringLiteral("式"), QStringLiteral("委")});
    const auto due = [&] {
        QStringList kanji;
        for (const gathered_set::Pick &pick :
             learner_practice::read(results, DrillMode::reading, today(), {env.program_folder()}).review)
            kanji << pick.kanji;
        return kanji;
    };
    QVERIFY(problem_log::append(log, {line(-1, 1, QStringLiteral("係"), false)}));
    QCOMPARE(due(), QStringList{QStringLiteral("係")});
    // A drill added: right on its due day, it is no longer due.
    QVERIFY(problem_log::append(log, {line(0, 1, QStringLiteral("係"), true)}));
    QCOMPARE(due(), QStringList{});
    // Lines of another computer's earlier drill gathered in after them.
    QVERIFY(problem_log::append(log, {line(-3, 2, QStringLiteral("式"), false), line(-2, 1, QStringLiteral("係"), false)}));
    // In order of time 係 was missed two days ago and yesterday, then right on
    // its due day: only 式 is due (taken in the order written, 係 would be too).
    QCOMPARE(due(), QStringList{QStringLiteral("式")});
    // The teacher empties the results: nothing is due.
    QVERIFY(problem_log::erase(log));
    QCOMPARE(due(), QStringList{});
    // The same length of bytes but other lines: read as they are now.
    QVERIFY(problem_log::append(log, {line(-1, 3, QStringLiteral("委"), false)}));
    QCOMPARE(due(), QStringList{QStringLiteral("委")});
    QByteArray bytes = env.read_bytes(log);
    bytes.replace(QStringLiteral("委").toUtf8(), QStringLiteral("係").toUtf8());
    env.write_bytes(log, bytes);
    QCOMPARE(due(), QStringList{QStringLiteral("係")});
    // The set edited since: 係 now asked in its third problem only.
    write_set(env.file(QStringLiteral("はる.ka3")),
              {QStringLiteral("式"), QStringLiteral("委"), QStringLiteral("係"), QStringLiteral("員")});
    const auto review = learner_practice::read(results, DrillMode::reading, today(), {env.program_folder()}).review;
    QCOMPARE(review.size(), 1);
    QCOMPARE(review[0].origin, (ProblemOrigin{QStringLiteral("はる"), 3}));
    // A hand-edited log ending inside an open quote, then a drill added: as
    // the log reads whole.
    const auto read_whole = [&] {
        QStringList kanji;
        const review_schedule::Schedule schedule(*problem_log::read(log));
        for (const review_schedule::Kanji *k : schedule.due(DrillMode::reading, today()))
            kanji << k->kanji;
        return kanji;
    };
    env.write_bytes(log, env.read_bytes(log) + "2026-04-07 09:30,\"よむ,はる,1,式\r\n");
    QCOMPARE(due(), read_whole());
    QVERIFY(problem_log::append(log, {line(-1, 2, QStringLiteral("式"), false)}));
    QCOMPARE(due(), read_whole());
    QVERIFY(due().contains(QStringLiteral("式")));
    // Bytes that are no text added after it: as the log reads whole, nothing
    // when it cannot be read (never what was due before).
    env.write_bytes(log, env.read_bytes(log) + "2026-04-08 09:30,\xff\xfe\r\n");
    QCOMPARE(due(), problem_log::read(log) ? read_whole() : QStringList{});
    // A log that cannot be read offers nothing.
    env.write_bytes(log, QByteArray("\xff\xfe\x00", 3));
    QCOMPARE(due(), QStringList{});
}

void TestLearnerPractice::best_points_of_each_set()
{
    TestEnvironment env;
    const QString results = env.file(QStringLiteral("k3はなこ.dat"));
    bool keep_old = false;
    QVERIFY(results_file::write(
        results,
        {{QStringLiteral("はなこ"), QStringLiteral("26/04/01"), QStringLiteral("３年"), QStringLiteral("よむ,はる"),
          QStringLiteral("70点")},
         {QStringLiteral("はなこ"), QStringLiteral("26/04/02"), QStringLiteral("３年"), QStringLiteral("よむ,はる"),
          QStringLiteral("90点")},
         {QStringLiteral("はなこ"), QStringLiteral("26/04/02"), QStringLiteral("３年"), QStringLiteral("かく,なつ"),
          QStringLiteral("100点")},
         // A set named beyond code page 932, recorded with a stand-in.
         {QStringLiteral("はなこ"), QStringLiteral("26/04/03"), QStringLiteral("３年"), QStringLiteral("よむ,〓のうた"),
          QStringLiteral("40点")},
         {QStringLiteral("はなこ"), QStringLiteral("26/04/03"), QStringLiteral("３年"),
          QStringLiteral("よむ,きょうのふくしゅう"), QStringLiteral("50点")},
         {QStringLiteral("はなこ"), QStringLiteral("26/04/03"), QStringLiteral("３年"), QStringLiteral("よむ,あき"),
          QStringLiteral("点なし")}},
        keep_old));
    const auto reading = learner_practice::read(results, DrillMode::reading, today(), {});
    QCOMPARE(learner_practice::best_points(reading, QStringLiteral("はる")), std::optional<int>(90));
    QCOMPARE(learner_practice::best_points(reading, QStringLiteral("なつ")), std::nullopt);
    QCOMPARE(learner_practice::best_points(reading, QStringLiteral("🌸のうた")), std::optional<int>(40));
    QCOMPARE(learner_practice::best_points(reading, QStringLiteral("あき")), std::nullopt);
    QCOMPARE(learner_practice::next_set(reading, {QStringLiteral("はる"), QStringLiteral("🌸のうた"),
                                                  QStringLiteral("なつ"), QStringLiteral("あき")}),
             2);
    const auto writing = learner_practice::read(results, DrillMode::writing, today(), {});
    QCOMPARE(learner_practice::best_points(writing, QStringLiteral("なつ")), std::optional<int>(100));
    QCOMPARE(learner_practice::next_set(writing, {QStringLiteral("なつ")}), -1);
}

REGISTER_TEST(TestLearnerPractice)

#include "test_learner_practice.moc"
