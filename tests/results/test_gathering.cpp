// Results brought together from a program folder of another computer, from
// the title's options: learners, records, archives, logs and ink, nothing
// twice; folders and files that cannot be taken are refused and change nothing.

#include "core/ink_file.h"
#include "core/learner_list.h"
#include "core/learner_records.h"
#include "tests/results/results_tests.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/title/frmhyosi.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Caption every box in this test must carry; gather() expects it for successes and refusals alike.
const QString title = QStringLiteral("せいせきを あつめる");

// The school year is fixed, so two calls with the same arguments give equal records. The repeated
// drills below rely on this.
Record record(const QString &name, const QString &date, const QString &content, const QString &score)
{
    return Record{name, date, QStringLiteral("３年"), content, score};
}

// One learner's records written as a program folder holds them.
void write_table(const LearnerRecords &records, const QList<Record> &table)
{
    bool keep_old = false;
    // A failed QVERIFY here marks the test as failed but returns only from this helper; the caller
    // carries on.
    QVERIFY(results_file::write(records.results_path(), table, keep_old));
}

// Every file of a folder and its bytes.
QMap<QString, QByteArray> files_of(const QString &folder)
{
    // Keys are paths relative to the folder, so two snapshots compare equal only when the same
    // files hold the same bytes, ink in subfolders included.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files[QDir(folder).relativeFilePath(path)] = file.readAll();
    }
    return files;
}

QImage a_picture()
{
    // A new QImage has undefined pixels, so it is filled before use.
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    return picture;
}

// Here: はなこ with three drills. There: はなこ with the first two of them and
// two more, たろう with a writing drill (its ink and log lines), じろう with
// none, and one drill for everyone.
struct Folders {
    TestEnvironment env;
    QTemporaryDir other;

    Folders()
    {
        env.install_shipped_files();
        bool keep_old = false;
        learner_list::write(env.file(learner_list::file_name), {QStringLiteral("はなこ")}, keep_old);
        const Record a1 = record("はなこ", "26/04/01", "よむ,山", "70点");
        const Record a2 = record("はなこ", "26/04/01", "よむ,山", "70点"); // the same drill twice in a day
        const Record a3 = record("はなこ", "26/04/02", "かく,川", "80点");
        write_table(LearnerRecords::of_learner(env.program_folder(), QStringLiteral("はなこ")), {a1, a2, a3});
        learner_list::write(QDir(other.path()).filePath(learner_list::file_name),
                            {QStringLiteral("はなこ"), QStringLiteral("たろう"), QStringLiteral("じろう")}, keep_old);
        // The repeats test that copies are counted. The 26/04/01 drill is twice on both sides and
        // adds none; the 26/04/03 one is twice there and absent here, so both copies must come in.
        write_table(LearnerRecords::of_learner(other.path(), QStringLiteral("はなこ")),
                    {a1, a2, record("はなこ", "26/04/03", "よむ,山", "90点"), record("はなこ", "26/04/03", "よむ,山", "90点")});
        const LearnerRecords taro = LearnerRecords::of_learner(other.path(), QStringLiteral("たろう"));
        // Kept in a variable because the ink path is made from the record together with its row
        // number. Rows count from 1, so this second row is 2.
        const Record written = record("たろう", "26/04/05", "かく,川", "60点");
        write_table(taro, {record("たろう", "26/04/04", "よむ,天気", "50点"), written});
        QDir().mkpath(QDir(other.path()).filePath(QStringLiteral("ink")));
        ink_file::write(taro.ink_path(written, 2), a_picture());
        // The log entry has the same day and content as the writing drill, with the year in four
        // digits.
        problem_log::append(taro.log_path(), {{"2026-04-05 09:30", "かく,川", 1, "川", "かわ", false, false}});
        // An empty table still makes a results file, whose arrival is checked although it adds no
        // drills.
        write_table(LearnerRecords::of_learner(other.path(), QStringLiteral("じろう")), {});
        write_table(LearnerRecords::everyone(other.path()), {record("", "26/04/06", "よむ,山", "30点")});
    }

    // Runs one gathering from the title's menu. The box and the file choice are set up before the
    // trigger, because both are used while it runs. The choice is the learner list inside the
    // folder, not the folder itself; an empty `from` means the other folder. Closing the windows
    // lets the next call start from a fresh title.
    void gather(const QString &answer, const QString &from = {})
    {
        env.platform.expect_box(answer, title, MessageButtons::ok);
        env.platform.open_answer = QDir(from.isEmpty() ? other.path() : from).filePath(learner_list::file_name);
        auto *window = qobject_cast<frmhyosi *>(navigator::show_title());
        window->mnuatumeru->trigger();
        env.platform.verify_all_boxes_shown();
        close_all_windows();
    }
};

} // namespace

class TestGathering : public QObject {
    Q_OBJECT

private slots:
    void a_second_folder_comes_in_once();
    // Qt Test pairs this with the next slot by the _data suffix and runs that slot once for each
    // row.
    void what_cannot_be_taken_changes_nothing_data();
    void what_cannot_be_taken_changes_nothing();
};

void TestGathering::a_second_folder_comes_in_once()
{
    Folders folders;
    const QString here = folders.env.program_folder();
    // Two learners new, two drills of はなこ's, two of たろう's, one of everyone's.
    folders.gather(QStringLiteral("学習者が 2人 ふえて、せいせきが 5回ぶん はいりました。"));
    // Learners already here keep their place; new ones follow in the order of the other list.
    QCOMPARE(learner_list::read(folders.env.file(learner_list::file_name)).names,
             (QStringList{QStringLiteral("はなこ"), QStringLiteral("たろう"), QStringLiteral("じろう")}));
    const QList<Record> hanako = LearnerRecords::of_learner(here, QStringLiteral("はなこ")).read().all();
    // Three already here plus the two copies of 26/04/03. Dropping equal records would give 4.
    QCOMPARE(hanako.size(), 5);
    // Index 3 is the first record after the three old ones, so new drills go behind them.
    QCOMPARE(hanako[3][1], QStringLiteral("26/04/03"));
    const LearnerRecords taro = LearnerRecords::of_learner(here, QStringLiteral("たろう"));
    QCOMPARE(taro.read().all().size(), 2);
    // The list index is 1 but the ink's row number is 2, the same drill counted from 0 and from 1.
    QVERIFY(taro.ink(taro.read().table[1], 2).has_value());
    QCOMPARE(problem_log::read(taro.log_path())->size(), 1);
    QCOMPARE(LearnerRecords::everyone(here).read().all().size(), 1);
    QVERIFY(QFileInfo::exists(folders.env.file(QStringLiteral("k3じろう.dat"))));

    // Again: nothing more.
    const QMap<QString, QByteArray> once = files_of(here);
    folders.gather(QStringLiteral("学習者が 0人 ふえて、せいせきが 0回ぶん はいりました。"));
    // Comparing bytes also catches what the counts in the box would not show, such as log lines
    // added a second time.
    QCOMPARE(files_of(here), once);
}

void TestGathering::what_cannot_be_taken_changes_nothing_data()
{
    // `spoil` picks the damage done in the test body; `answer` is the exact text of the box.
    QTest::addColumn<QString>("spoil");
    QTest::addColumn<QString>("answer");
    QTest::newRow("not a program folder") << "no list"
                                          << "そのフォルダーは ふでまるの フォルダーではありません。\r"
                                             "k3siyou.dat の ある フォルダーを えらんでね。";
    // One bad file stops the whole gathering: はなこ's table is still readable, yet none of her
    // drills may come in.
    QTest::newRow("an unreadable results file") << "bad table"
                                                << "「k3たろう.dat」が 読めないので、なにも あつめませんでした。";
    // Learners' names become part of file names, as in k3じろう.dat, and Windows allows no colon
    // there.
    QTest::newRow("a name this folder cannot store")
        << "bad name" << "「a:b」という 名前は この フォルダーでは 使えないので、なにも あつめませんでした。";
    QTest::newRow("this very folder") << "same"
                                      << "この ふでまるの フォルダーです。ほかの フォルダーを えらんでね。";
}

void TestGathering::what_cannot_be_taken_changes_nothing()
{
    QFETCH(QString, spoil);
    QFETCH(QString, answer);
    // Built anew for each row, so one row's damage never reaches the next.
    Folders folders;
    const QDir other(folders.other.path());
    if (spoil == "no list")
        QVERIFY(QFile::remove(other.filePath(learner_list::file_name)));
    // The first line promises 2 records, but only one follows, and it has a single field.
    if (spoil == "bad table")
        folders.env.write_bytes(other.filePath(QStringLiteral("k3たろう.dat")), "2\r\n\"たろう\"\r\n");
    // The count and はなこ's line are in order, so only the second name can cause the refusal.
    if (spoil == "bad name")
        folders.env.write_bytes(other.filePath(learner_list::file_name),
                                sjis(QStringLiteral(" 2 \r\nはなこ\r\na:b\r\n")));
    if (spoil == "same")
        folders.env.write_bytes(learner_list::file_name, sjis(QStringLiteral(" 1 \r\nはなこ\r\n")));
    // Taken after the spoiling, since the "same" row writes into this folder itself and that must
    // not count as a change.
    const QMap<QString, QByteArray> before = files_of(folders.env.program_folder());
    folders.gather(answer, spoil == "same" ? folders.env.program_folder() : QString());
    QCOMPARE(files_of(folders.env.program_folder()), before);
}

REGISTER_TEST(TestGathering)
#include "test_gathering.moc"
