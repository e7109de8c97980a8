// The installed program's own folder: seeded from the shipped files, then
// kept up with each installed version for the files the program owns, never
// for the teacher's and the pupils' own; and a folder that cannot be used
// says so at start-up.

#include "core/program_folder.h"
#include "core/startup.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray bytes_of(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// A shipped folder and the user's own, side by side.
struct Install {
    QTemporaryDir root;
    QString shipped = root.filePath(QStringLiteral("share/fudemaru"));
    QString own = root.filePath(QStringLiteral("data/fudemaru"));

    Install() { QDir().mkpath(shipped); }
    void ship(const QString &name, const QByteArray &bytes) const { put(QDir(shipped).filePath(name), bytes); }
    void unship(const QString &name) const { QFile::remove(QDir(shipped).filePath(name)); }
    QString mine(const QString &name) const { return QDir(own).filePath(name); }
};

} // namespace

class TestProgramFolder : public QObject {
    Q_OBJECT

private slots:
    void an_upgrade_follows_the_shipped_files_and_keeps_the_users();
    void a_folder_from_before_the_list_keeps_sets_that_differ();
    void a_change_that_keeps_size_and_time_is_still_seen();
    void a_folder_that_cannot_be_used_says_so();
};

void TestProgramFolder::an_upgrade_follows_the_shipped_files_and_keeps_the_users()
{
    Install install;
    install.ship(QStringLiteral("kanji23.dat"), " 0 \r\n");
    install.ship(QStringLiteral("yomisettei.dat"), "\"app_path\",\"Klee One\",#FALSE#,#FALSE#\r\n");
    install.ship(QStringLiteral("kanji_strokes.bin"), "table 1");
    install.ship(QStringLiteral("seikai.wav"), "sound 1");
    for (const char *set : {"a.ka3", "b.ka3", "c.ka3", "d.ka3", "old.ka3", "old_changed.ka3"})
        install.ship(QString::fromLatin1(set), QByteArray("version 1 of ") + set);
    QVERIFY(program_folder::refresh(install.shipped, install.own));
    QCOMPARE(bytes_of(install.mine(QStringLiteral("a.ka3"))), QByteArray("version 1 of a.ka3"));
    QCOMPARE(bytes_of(install.mine(QStringLiteral("kanji23.dat"))), QByteArray(" 0 \r\n"));

    // Between the versions: results, a damaged table, a set edited, one
    // deleted, a teacher's own set, an old set edited.
    put(install.mine(QStringLiteral("kanji23.dat")), " 1 \r\n\"\",\"2026/04/08\",3,\"よむ,a\",90\r\n");
    put(install.mine(QStringLiteral("kanji_strokes.bin")), "dama");
    put(install.mine(QStringLiteral("b.ka3")), "the teacher's b");
    QVERIFY(QFile::remove(install.mine(QStringLiteral("c.ka3"))));
    put(install.mine(QStringLiteral("mine.ka3")), "the teacher's own");
    put(install.mine(QStringLiteral("old_changed.ka3")), "the teacher's old one");

    // The next version changes every shipped file and retires two sets.
    install.ship(QStringLiteral("kanji23.dat"), " 0 \r\n\r\n");
    install.ship(QStringLiteral("kanji_strokes.bin"), "table 2");
    install.ship(QStringLiteral("seikai.wav"), "sound 2");
    for (const char *set : {"a.ka3", "b.ka3", "c.ka3", "d.ka3", "new.ka3"})
        install.ship(QString::fromLatin1(set), QByteArray("version 2 of ") + set);
    install.unship(QStringLiteral("old.ka3"));
    install.unship(QStringLiteral("old_changed.ka3"));
    QVERIFY(program_folder::refresh(install.shipped, install.own));

    QCOMPARE(bytes_of(install.mine(QStringLiteral("kanji_strokes.bin"))), QByteArray("table 2"));
    QCOMPARE(bytes_of(install.mine(QStringLiteral("seikai.wav"))), QByteArray("sound 2"));
    QCOMPARE(bytes_of(install.mine(QStringLiteral("a.ka3"))), QByteArray("version 2 of a.ka3"));
    QCOMPARE(bytes_of(install.mine(QStringLiteral("d.ka3"))), QByteArray("version 2 of d.ka3"));
    QCOMPARE(bytes_of(install.mine(QStringLiteral("new.ka3"))), QByteArray("version 2 of new.ka3"));
    QCOMPARE(bytes_of(install.mine(QStringLiteral("b.ka3"))), QByteArray("the teacher's b"));
    QVERIFY(!QFile::exists(install.mine(QStringLiteral("c.ka3"))));
    QCOMPARE(bytes_of(install.mine(QStringLiteral("mine.ka3"))), QByteArray("the teacher's own"));
    QVERIFY(!QFile::exists(install.mine(QStringLiteral("old.ka3"))));
    QCOMPARE(bytes_of(install.mine(QStringLiteral("old_changed.ka3"))), QByteArray("the teacher's old one"));
    QCOMPARE(bytes_of(install.mine(QStringLiteral("kanji23.dat"))),
             QByteArray(" 1 \r\n\"\",\"2026/04/08\",3,\"よむ,a\",90\r\n"));
    QCOMPARE(bytes_of(install.mine(QStringLiteral("yomisettei.dat"))),
             QByteArray("\"app_path\",\"Klee One\",#FALSE#,#FALSE#\r\n"));

    // Again at the next start: the deleted set stays deleted, nothing moves.
    QVERIFY(program_folder::refresh(install.shipped, install.own));
    QVERIFY(!QFile::exists(install.mine(QStringLiteral("c.ka3"))));
    QCOMPARE(bytes_of(install.mine(QStringLiteral("b.ka3"))), QByteArray("the teacher's b"));
}

// A user's folder seeded by a version that kept no list: a set that differs
// from the shipped one may be the teacher's and stays; the program's table
// follows the shipped one all the same.
void TestProgramFolder::a_folder_from_before_the_list_keeps_sets_that_differ()
{
    Install install;
    install.ship(QStringLiteral("kanji_strokes.bin"), "table 2");
    install.ship(QStringLiteral("a.ka3"), "version 2");
    install.ship(QStringLiteral("b.ka3"), "version 2 of b");
    QVERIFY(QDir().mkpath(install.own));
    put(install.mine(QStringLiteral("kanji_strokes.bin")), "table 1");
    put(install.mine(QStringLiteral("a.ka3")), "version 1, or the teacher's");
    QVERIFY(program_folder::refresh(install.shipped, install.own));
    QCOMPARE(bytes_of(install.mine(QStringLiteral("kanji_strokes.bin"))), QByteArray("table 2"));
    QCOMPARE(bytes_of(install.mine(QStringLiteral("a.ka3"))), QByteArray("version 1, or the teacher's"));
    QCOMPARE(bytes_of(install.mine(QStringLiteral("b.ka3"))), QByteArray("version 2 of b"));
}

// Later starts go by the files' sizes and times, not their bytes: a change
// that keeps the size and sets the modification time back, in the user's
// copy or in the shipped file, is still seen. The pauses let the clock move
// on, as it does between two starts.
void TestProgramFolder::a_change_that_keeps_size_and_time_is_still_seen()
{
    Install install;
    const QString table = QStringLiteral("kanji_strokes.bin");
    const QString set = QStringLiteral("a.ka3");
    install.ship(table, "table 1");
    install.ship(set, "version 1");
    const auto pause = [] { QTest::qSleep(50); };
    // A whole second, which a file's time takes back exactly.
    const QDateTime then(QDate(2025, 4, 1), QTime(8, 0));
    const auto set_time = [&](const QString &path) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(then, QFileDevice::FileModificationTime));
    };
    const auto put_keeping_time = [&](const QString &path, const QByteArray &bytes) {
        put(path, bytes);
        set_time(path);
    };
    for (const QString &name : {table, set})
        set_time(QDir(install.shipped).filePath(name));
    QVERIFY(program_folder::refresh(install.shipped, install.own));
    for (const QString &name : {table, set})
        set_time(install.mine(name));
    for (int start = 0; start < 2; ++start) {
        pause();
        QVERIFY(program_folder::refresh(install.shipped, install.own));
    }
    QCOMPARE(bytes_of(install.mine(table)), QByteArray("table 1"));

    pause();
    put_keeping_time(install.mine(table), "damaged");
    pause();
    QVERIFY(program_folder::refresh(install.shipped, install.own));
    QCOMPARE(bytes_of(install.mine(table)), QByteArray("table 1"));

    set_time(install.mine(table));
    for (int start = 0; start < 2; ++start) {
        pause();
        QVERIFY(program_folder::refresh(install.shipped, install.own));
    }
    pause();
    put_keeping_time(QDir(install.shipped).filePath(table), "table 2");
    put_keeping_time(QDir(install.shipped).filePath(set), "version 2");
    pause();
    QVERIFY(program_folder::refresh(install.shipped, install.own));
    QCOMPARE(bytes_of(install.mine(table)), QByteArray("table 2"));
    QCOMPARE(bytes_of(install.mine(set)), QByteArray("version 2"));
}

// The user's folder is a file: the program starts from the shipped files,
// lists their sets, and tells the adult where and what to do.
void TestProgramFolder::a_folder_that_cannot_be_used_says_so()
{
    TestEnvironment env;
    Install install;
    install.ship(QStringLiteral("a.ka3"), "a set");
    QVERIFY(QDir().mkpath(QFileInfo(install.own).path()));
    put(install.own, "a file where the folder should be");
    QVERIFY(!program_folder::refresh(install.shipped, install.own));
    program_folder::use_installed(install.shipped, install.own);
    QCOMPARE(program_folder::path(), QDir(install.shipped).absolutePath());
    QCOMPARE(program_folder::unusable_folder(), QDir(install.own).absolutePath());
    env.platform.expect_box(QStringLiteral("ふでまるのフォルダが使えないので、\r成績や問題を保存できません。\r")
                                + QDir::toNativeSeparators(QDir(install.own).absolutePath())
                                + QStringLiteral("\rおとなの方が、このフォルダを作れるように\r"
                                                 "（同じ名前のファイルがあれば動かして）、\r"
                                                 "書きこめるようにしてください。"),
                            QStringLiteral("エラー"), MessageButtons::ok);
    QStringList listed;
    mkanji2::kidou([&] { listed = QDir::current().entryList({QStringLiteral("*.ka3")}); });
    env.platform.verify_all_boxes_shown();
    QCOMPARE(listed, QStringList{QStringLiteral("a.ka3")});
    QCOMPARE(bytes_of(install.own), QByteArray("a file where the folder should be"));
}

REGISTER_TEST(TestProgramFolder)
#include "test_program_folder.moc"
