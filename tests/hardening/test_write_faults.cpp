// Writes that fail (a full disk, a read-only folder, a folder gone) and a
// save killed half-way: the old file stays, or the new one is whole.

#include "core/cp932.h"
#include "core/learner_list.h"
#include "core/problem_set_file.h"
#include "core/program_folder.h"
#include "core/results_file.h"
#include "core/startup.h"
#include "core/text_file.h"
#include "tests/hardening/file_bytes.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

QStringList temporary_files(const QString &folder, const QString &name)
{
    return QDir(folder).entryList({name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
}

} // namespace

class TestWriteFaults : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { text_file::set_write_fault({}); }

    void failed_writes_keep_the_old_file_data();
    void failed_writes_keep_the_old_file();
    void only_the_faulty_write_fails();
    void writes_into_a_folder_that_is_gone_fail();
    void a_killed_save_leaves_the_old_or_the_new_file();
};

void TestWriteFaults::failed_writes_keep_the_old_file_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<bool>("keep_old"); // a file read in part is copied first
    QTest::newRow("yomisettei.dat") << "yomisettei.dat"
                                    << QByteArray("\"app_path\",\"Klee One\",#FALSE#,#FALSE#\r\n") << false;
    QTest::newRow("a problem set") << "３年のかんじ１.ka3" << problem_set_bytes("9", 10) << false;
    QTest::newRow("the results file") << "kanji23.dat" << results_bytes("1", 1) << false;
    QTest::newRow("a results file read in part") << "k3たろう.dat" << results_bytes("2", 1) << true;
    QTest::newRow("the learner list") << "k3siyou.dat" << learner_bytes(" 2 ", 2) << false;
}

// A full disk or a read-only folder: the caller hears of it and the old file
// stays byte for byte, with no temporary file left beside it.
void TestWriteFaults::failed_writes_keep_the_old_file()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, old);
    QFETCH(bool, keep_old);
    TestEnvironment env;
    env.write_bytes(name, old);
    QStringList faulty;
    text_file::set_write_fault([&](const QString &path) {
        faulty << path;
        return true;
    });
    const QString path = env.file(name);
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
        bool keep = keep_old;
        const results_file::Record record{QStringLiteral("はなこ"), QStringLiteral("2024/04/09"),
                                          QStringLiteral("3"), QStringLiteral("かく,川"),
                                          QStringLiteral("100")};
        written = results_file::write(path, {record, record}, keep);
    }
    QVERIFY(!written);
    QCOMPARE(faulty.size(), 1);
    QVERIFY(faulty.constFirst().endsWith(name));
    QCOMPARE(env.read_bytes(name), old);
    if (keep_old)
        QCOMPARE(env.read_bytes(name + QStringLiteral(".bak")), old);
    QCOMPARE(temporary_files(env.program_folder(), name),
             keep_old ? QStringList{name + QStringLiteral(".bak")} : QStringList());
}

// The N-th write fails, the ones before and after it go through.
void TestWriteFaults::only_the_faulty_write_fails()
{
    TestEnvironment env;
    int writes = 0;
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

void TestWriteFaults::writes_into_a_folder_that_is_gone_fail()
{
    TestEnvironment env;
    QDir folder(env.file(QStringLiteral("usb")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString path = folder.filePath(QStringLiteral("set.ka3"));
    ProblemSet set;
    QVERIFY(write_problem_set(path, set));
    QVERIFY(folder.removeRecursively());
    QVERIFY(!write_problem_set(path, set));
    QVERIFY(!QFileInfo::exists(folder.path()));

    // The program folder itself gone: settings cannot be saved, and say so.
    QTemporaryDir gone;
    program_folder::use(gone.path());
    QVERIFY(gone.remove());
    QVERIFY(
        !mkanji2::write_start_settings(QStringLiteral("app_path"), QStringLiteral("Klee One"), false, false));
}

// A save killed at any moment leaves the file as it was or as it was to be.
void TestWriteFaults::a_killed_save_leaves_the_old_or_the_new_file()
{
    TestEnvironment env;
    // Two contents of different lengths, long enough that kills land mid-save.
    QString texts[2];
    for (int line = 0; line < 20000; ++line) {
        texts[0] += QStringLiteral("\"ふるいもんだい%1\",\"古\",1,3\r\n").arg(line);
        if (line % 2 == 0)
            texts[1] += QStringLiteral("\"あたらしい%1\",\"新\",1,5\r\n").arg(line);
    }
    QByteArray expected[2];
    QStringList sources;
    for (int i = 0; i < 2; ++i) {
        expected[i] = cp932::encode(texts[i]).value();
        sources << env.file(QStringLiteral("text%1.txt").arg(i));
        env.write_bytes(sources[i], texts[i].toUtf8());
    }
    const QString name = QStringLiteral("saved.ka3");
    int seen[2] = {0, 0};
    QRandomGenerator random(8);
    for (int round = 0; round < 40; ++round) {
        QProcess saver;
        saver.start(QStringLiteral(SAVE_LOOP_PATH), {env.file(name), sources[0], sources[1]});
        // Let a few saves go by, timing the last, then kill somewhere within the next.
        const int saves = 2 + random.bounded(3);
        QElapsedTimer since_last;
        since_last.start();
        qint64 save_time = 0;
        for (int done = 0; done < saves;) {
            QVERIFY2(saver.waitForReadyRead(30000), qPrintable(saver.errorString()));
            done += saver.readAllStandardOutput().count('\n');
            save_time = since_last.restart();
        }
        QThread::usleep(random.bounded(static_cast<quint32>(save_time * 1000 + 1)));
        saver.kill();
        QVERIFY(saver.waitForFinished(30000));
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

REGISTER_TEST(TestWriteFaults)
#include "test_write_faults.moc"
