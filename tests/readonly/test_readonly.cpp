// A program folder that takes no write, because it is read-only or its disk
// is full: the program starts and lists its sets, every save says that it
// could not be made, and every file stays as it was. And a program installed
// in a folder its user cannot write, which keeps its files in a folder of the
// user's own.

#include "app/register_windows.h"
#include "core/program_folder.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/text_file.h"
#include "tests/results/results_tests.h"
#include "tests/support/test_environment.h"
#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/editor/frmmondai.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmsiyousya.h"
#include "windows/results/frmtokuten.h"
#include "windows/title/frmfile.h"
#include "windows/title/frmhyosi.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextStream>

#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const QString not_saved = QStringLiteral("保存できませんでした。");
const QString error_title = QStringLiteral("エラー");
const QString may_delete = QStringLiteral("消していいですか。");

enum class Fault { read_only, full_disk };

// Root passes every permission check on files while CAP_DAC_OVERRIDE is in
// its effective set. Out of it, root is held to the modes like anyone else;
// kept in the permitted set, it can be taken back.
bool set_dac_override(bool effective, bool permitted)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    auto &word = data[CAP_TO_INDEX(CAP_DAC_OVERRIDE)];
    const __u32 bit = CAP_TO_MASK(CAP_DAC_OVERRIDE);
    word.effective = effective ? word.effective | bit : word.effective & ~bit;
    word.permitted = permitted ? word.permitted | bit : word.permitted & ~bit;
    return syscall(SYS_capset, &header, data) == 0;
}

// The folder and the files in it, without or with the owner's write permission.
void set_writable(const QString &folder, bool writable)
{
    constexpr auto read = QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
    constexpr auto enter = QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
    const QFile::Permissions write = writable ? QFile::WriteOwner | QFile::WriteUser : QFile::Permissions();
    const QDir dir(folder);
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden))
        QFile::setPermissions(file.filePath(), read | write | (file.isExecutable() ? enter : QFile::Permissions()));
    QFile::setPermissions(folder, read | enter | write);
}

// Whether a new file can be written in the folder, as the program writes one.
bool takes_a_write(const QString &folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral("probe.tmp")));
    const bool written = probe.open(QIODevice::WriteOnly) && probe.write("x", 1) == 1 && probe.flush();
    probe.close();
    probe.remove();
    return written;
}

// While it lives, the program folder takes no write. A full disk is a file
// size limit of nothing: every write into any file fails (QTest's own output
// too, were it sent to a file rather than the pipe ctest reads).
class FaultInForce {
public:
    FaultInForce(Fault fault, QString folder) : fault_(fault), folder_(std::move(folder))
    {
        if (fault_ == Fault::read_only) {
            set_writable(folder_, false);
            root_held_ = geteuid() == 0 && set_dac_override(false, true);
        } else {
            getrlimit(RLIMIT_FSIZE, &limit_);
            rlimit nothing = limit_;
            nothing.rlim_cur = 0;
            // A write past the limit fails instead of ending the process.
            old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &nothing);
        }
    }

    ~FaultInForce()
    {
        if (fault_ == Fault::read_only) {
            if (root_held_)
                set_dac_override(true, true);
            set_writable(folder_, true);
        } else {
            setrlimit(RLIMIT_FSIZE, &limit_);
            std::signal(SIGXFSZ, old_handler_);
        }
    }

    FaultInForce(const FaultInForce &) = delete;
    FaultInForce &operator=(const FaultInForce &) = delete;

    // False where the fault cannot be made (root that cannot give up its rights).
    bool holds() const { return !takes_a_write(folder_); }

    // Why the program's saves cannot be tried under the fault here, or null.
    const char *cannot_try_saves() const
    {
        return holds() ? nullptr : "the program folder still takes writes";
    }

private:
    Fault fault_;
    QString folder_;
    bool root_held_ = false;
    rlimit limit_{};
    void (*old_handler_)(int) = SIG_DFL;
};

// Every file of the folder, by name.
QMap<QString, QByteArray> contents(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    return files;
}

QStringList shipped_sets()
{
    return QDir(qEnvironmentVariable("FUDEMARU_PROGRAM_FOLDER"))
        .entryList({QStringLiteral("*.ka3")}, QDir::Files, QDir::Name);
}

// The program folder as installed, with a record on the everyone table and
// one learner with a record of her own.
void install(const TestEnvironment &env)
{
    env.copy_built_program_folder();
    env.write_bytes(QStringLiteral("kanji23.dat"), table_bytes(1));
    env.write_bytes(QStringLiteral("k3siyou.dat"), sjis(QStringLiteral(" 1 \r\nたろう\r\n")));
    env.write_bytes(QStringLiteral("k3たろう.dat"), table_bytes(1));
}

// As the title screen's menu leaves the settings store.
void switch_results_on()
{
    mkanji2::state().seiseki_siyou = true;
    QVERIFY(mkanji2::settei_hozon());
}

// The program started as at launch: settings from the files, the title screen.
frmhyosi *start()
{
    QDir::setCurrent(QDir::tempPath());
    frmhyosi *title = nullptr;
    mkanji2::kidou([&title] { title = qobject_cast<frmhyosi *>(navigator::show_title()); });
    if (title)
        QApplication::setActiveWindow(title);
    return title;
}

QStringList listed(const frmhyosi *title)
{
    QStringList names;
    for (int row = 0; row < title->File1->count(); ++row)
        names << title->File1->item(row)->data(frmhyosi::file_role).toString();
    return names;
}

// The installed program's side of the last test: it starts from a read-only
// folder, says where it keeps its files and what it lists, and changes the font.
int run_as_installed(int argc, char **argv, bool keep_root_rights)
{
    // Exit status 2: running as root, which writes into the folder all the same.
    if (!keep_root_rights && geteuid() == 0 && !set_dac_override(false, false))
        return 2;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fudemaru"));
    set_up_application(app);
    ScriptedPlatform &platform = ScriptedPlatform::install();
    register_all_windows();
    frmhyosi *title = start();
    if (!title)
        return 3;
    QTextStream out(stdout);
    out << "folder " << program_folder::path() << '\n';
    out << "own " << QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) << '\n';
    out << "font " << mkanji2::state().font_name << '\n';
    for (const QString &name : listed(title))
        out << "set " << name << '\n';
    platform.font_answer = FontChoice{QStringLiteral("BIZ UDMincho"), false, false};
    title->mnufont->trigger();
    for (const RecordedBox &box : platform.boxes)
        out << "box " << box.text << '\n';
    return 0;
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestReadonly : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_all_windows(); }
    void starts_and_lists_its_sets_data() { faults(); }
    void starts_and_lists_its_sets();
    void the_font_command_data() { faults(); }
    void the_font_command();
    void the_folder_window_data() { faults(); }
    void the_folder_window();
    void the_editor_data() { faults(); }
    void the_editor();
    void the_results_window_data() { faults(); }
    void the_results_window();
    void the_learner_window_data() { faults(); }
    void the_learner_window();
    void the_results_setting_data() { faults(); }
    void the_results_setting();
    void an_installed_program_keeps_its_files_in_the_users_folder_data();
    void an_installed_program_keeps_its_files_in_the_users_folder();

private:
    static void faults()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("read-only folder") << Fault::read_only;
        QTest::newRow("full disk") << Fault::full_disk;
    }
};

void TestReadonly::starts_and_lists_its_sets()
{
    QFETCH(Fault, fault);
    TestEnvironment env;
    install(env);
    env.write_bytes(QStringLiteral("yomisettei.dat"), "\"app_path\",\"BIZ UDGothic\",#TRUE#,#FALSE#\r\n");
    const auto before = contents(env.program_folder());
    frmhyosi *title = nullptr;
    {
        const FaultInForce in_force(fault, env.program_folder());
        if (!in_force.holds())
            QSKIP("the program folder still takes writes");
        title = start();
    }
    QVERIFY(title);
    QCOMPARE(listed(title), shipped_sets());
    QCOMPARE(mkanji2::state().font_name, QStringLiteral("BIZ UDGothic"));
    QVERIFY(mkanji2::state().font_bold);
    QCOMPARE(contents(env.program_folder()), before);
}

void TestReadonly::the_font_command()
{
    QFETCH(Fault, fault);
    TestEnvironment env;
    install(env);
    frmhyosi *title = start();
    const auto before = contents(env.program_folder());
    {
        const FaultInForce in_force(fault, env.program_folder());
        if (const char *why = in_force.cannot_try_saves())
            QSKIP(why);
        env.platform.font_answer = FontChoice{QStringLiteral("ＭＳ 明朝"), true, false};
        env.platform.expect_box(not_saved, error_title, MessageButtons::ok);
        title->mnufont->trigger();
    }
    env.platform.verify_all_boxes_shown();
    QCOMPARE(mkanji2::state().font_name, QStringLiteral("ＭＳ 明朝"));
    QCOMPARE(contents(env.program_folder()), before);
}

void TestReadonly::the_folder_window()
{
    QFETCH(Fault, fault);
    TestEnvironment env;
    install(env);
    frmhyosi *title = start();
    const auto before = contents(env.program_folder());
    {
        const FaultInForce in_force(fault, env.program_folder());
        if (const char *why = in_force.cannot_try_saves())
            QSKIP(why);
        env.platform.expect_box(QStringLiteral("ここで保存場所を変更すると、\r問題を選ぶ画面では、変更した\r"
                                               "フォルダの中の問題が、自動的に\r表示されるようになります。"),
                                QStringLiteral("保存場所の変更について"), MessageButtons::ok);
        env.platform.expect_box(not_saved, error_title, MessageButtons::ok);
        while_modal<frmfile>(QStringLiteral("frmfile"), [](frmfile *window) { window->cmdhenko->click(); });
        title->mnumondaihozon->trigger();
    }
    env.platform.verify_all_boxes_shown();
    // The folder chosen holds for this run, and its sets are listed.
    QCOMPARE(mkanji2::state().hozon_basyo, QDir::toNativeSeparators(env.program_folder()));
    QCOMPARE(listed(title), shipped_sets());
    QCOMPARE(contents(env.program_folder()), before);
}

void TestReadonly::the_editor()
{
    QFETCH(Fault, fault);
    TestEnvironment env;
    install(env);
    start()->cmdmondai->click();
    auto *editor = qobject_cast<frmmondai *>(find_window(QStringLiteral("frmmondai")));
    QVERIFY(editor);
    const QString set = env.file(shipped_sets().constFirst());
    const auto before = contents(env.program_folder());
    {
        const FaultInForce in_force(fault, env.program_folder());
        if (const char *why = in_force.cannot_try_saves())
            QSKIP(why);
        env.platform.open_answer = set;
        editor->cmdyomikomu->click();
        QVERIFY(editor->yomikomi_zumi);
        // Over the set it came from, and as a new set beside it.
        for (const QString &target : {set, env.file(QStringLiteral("あたらしい.ka3"))}) {
            env.platform.save_answer = target;
            env.platform.expect_box(not_saved, error_title, MessageButtons::ok);
            editor->cmdhozon->click();
        }
    }
    env.platform.verify_all_boxes_shown();
    // The set stays in the editor, to be saved elsewhere.
    QCOMPARE(int(mkanji2::state().mondai_last), 9);
    QVERIFY(!mkanji2::state().mondai_bun[9].isEmpty());
    QCOMPARE(contents(env.program_folder()), before);
}

void TestReadonly::the_results_window()
{
    QFETCH(Fault, fault);
    TestEnvironment env;
    install(env);
    switch_results_on();
    QVERIFY(start());
    const DrillResult drill{DrillMode::reading, QStringLiteral("よむ,tabi"), 8, {}};
    const auto before = contents(env.program_folder());
    {
        const FaultInForce in_force(fault, env.program_folder());
        if (const char *why = in_force.cannot_try_saves())
            QSKIP(why);
        // The drill just ended cannot be recorded...
        env.platform.expect_box(not_saved, error_title, MessageButtons::ok);
        auto *score = qobject_cast<frmtokuten *>(navigator::show_score(drill));
        QVERIFY(score);
        QVERIFY(score->lblkiroku->isVisible());
        QCOMPARE(score->lblkiroku->text(), QStringLiteral("せいせきを きろくできませんでした。せんせいに いってね。"));
        // ...nor named, nor the table erased: each time the window stays with all it holds.
        while_modal<frmkekka>(QStringLiteral("frmkekka"), [&env](frmkekka *results) {
            QCOMPARE(results->kiroku_su, 2);
            type_text(results->txtnamae, QStringLiteral("ゆうき"));
            env.platform.expect_box(not_saved, error_title, MessageButtons::ok);
            results->cmdok->click();
            QVERIFY(results->isVisible());
            env.platform.expect_box(QStringLiteral("成績を消していいですか。"), QStringLiteral("えんぴつひろば"),
                                    MessageButtons::yes_no, MessageAnswer::yes);
            env.platform.expect_box(not_saved, error_title, MessageButtons::ok);
            results->cmdkesu->click();
            QVERIFY(results->isVisible());
            QCOMPARE(results->kiroku_su, 2);
        });
        score->cmdkekka->click();
    }
    env.platform.verify_all_boxes_shown();
    QCOMPARE(contents(env.program_folder()), before);
}

void TestReadonly::the_learner_window()
{
    QFETCH(Fault, fault);
    TestEnvironment env;
    install(env);
    switch_results_on();
    frmhyosi *title = start();
    const auto before = contents(env.program_folder());
    {
        const FaultInForce in_force(fault, env.program_folder());
        if (const char *why = in_force.cannot_try_saves())
            QSKIP(why);
        while_modal<frmsiyousya>(QStringLiteral("frmsiyousya"), [&env](frmsiyousya *learners) {
            learners->Option3->click();
            type_text(learners->Text1, QStringLiteral("じろう"));
            env.platform.expect_box(not_saved, error_title, MessageButtons::ok);
            learners->Command2->click();
            QVERIFY(learners->isVisible());
            QCOMPARE(learners->List1->count(), 1);

            learners->Option2->click();
            env.platform.expect_box(may_delete, QStringLiteral("学習者の削除"), MessageButtons::yes_no,
                                    MessageAnswer::yes);
            env.platform.expect_box(not_saved, error_title, MessageButtons::ok);
            learners->cmddel->click();
            env.platform.expect_box(may_delete, QStringLiteral("学習者をすべて削除"), MessageButtons::yes_no,
                                    MessageAnswer::yes);
            env.platform.expect_box(not_saved, error_title, MessageButtons::ok);
            learners->mnusubetekesu->trigger();
            QCOMPARE(learners->List1->count(), 1);
            QCOMPARE(learners->List1->item(0)->text(), QStringLiteral("たろう"));
        });
        title->cmdsiyosya->click();
    }
    env.platform.verify_all_boxes_shown();
    QCOMPARE(contents(env.program_folder()), before);
}

void TestReadonly::the_results_setting()
{
    // The settings store lies outside the program folder: only a full disk stops it.
    QFETCH(Fault, fault);
    TestEnvironment env;
    install(env);
    frmhyosi *title = start();
    {
        const FaultInForce in_force(fault, env.program_folder());
        if (!in_force.holds())
            QSKIP("the program folder still takes writes");
        env.platform.expect_box(
            QStringLiteral("成績表を使用すると、学習した人ごとに成績が記録されます。\r成績表を使用しますか。"),
            QStringLiteral("成績表について"), MessageButtons::yes_no, MessageAnswer::yes);
        if (fault == Fault::full_disk)
            env.platform.expect_box(not_saved, error_title, MessageButtons::ok);
        title->mnuonsiyou->trigger();
    }
    env.platform.verify_all_boxes_shown();
    // Switched on for this run all the same.
    QVERIFY(title->cmdseiseki->isVisibleTo(title));
    mkanji2::settei_yomikomi();
    QCOMPARE(mkanji2::state().seiseki_siyou, fault == Fault::read_only);
}

void TestReadonly::an_installed_program_keeps_its_files_in_the_users_folder_data()
{
    QTest::addColumn<QString>("program_folder");
    QTest::addColumn<QString>("shipped_folder");
    // A copy of the program folder that its user cannot write.
    QTest::newRow("read-only program folder") << "installed" << "installed";
    // A package: the program in bin/, its files in share/fudemaru/, both
    // read-only for the user; root would write into bin/ all the same.
    QTest::newRow("package layout") << "usr/bin" << "usr/share/fudemaru";
}

void TestReadonly::an_installed_program_keeps_its_files_in_the_users_folder()
{
    QFETCH(QString, program_folder);
    QFETCH(QString, shipped_folder);
    // This executable stands in for the program, copied into a read-only
    // folder beside or apart from the shipped files, and run twice.
    QTemporaryDir root;
    const QDir base(root.path());
    base.mkpath(program_folder);
    base.mkpath(shipped_folder);
    const QString installed = base.filePath(shipped_folder);
    const QString bin = base.filePath(program_folder);
    const QDir built(qEnvironmentVariable("FUDEMARU_PROGRAM_FOLDER"));
    for (const QString &name : built.entryList({"*.dat", "*.ka3", "*.wav"}, QDir::Files))
        QVERIFY(QFile::copy(built.filePath(name), QDir(installed).filePath(name)));
    const QString program = QDir(bin).filePath(QStringLiteral("test_readonly"));
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    const auto shipped = contents(installed);
    const auto bin_contents = contents(bin);
    set_writable(installed, false);
    set_writable(bin, false);
    const auto writable_again = qScopeGuard([&] {
        set_writable(installed, true);
        set_writable(bin, true);
    });
    const bool package_layout = bin != installed;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), base.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), base.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), base.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const auto run = [&] {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(program, {QString::fromLatin1(package_layout ? "--installed-as-root-too" : "--installed")});
        const bool finished = child.waitForFinished(60000);
        if (!finished)
            child.kill();
        const QString report = QString::fromUtf8(child.readAllStandardOutput());
        if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            return QStringList{QStringLiteral("failed %1: %2 %3")
                                   .arg(child.exitCode())
                                   .arg(report, QString::fromUtf8(child.readAllStandardError()))};
        return report.split(u'\n', Qt::SkipEmptyParts);
    };
    const QString own = base.filePath(QStringLiteral("data/fudemaru"));
    QStringList expected{QStringLiteral("folder ") + own, QStringLiteral("own ") + own,
                         QStringLiteral("font Klee One")};
    for (const QString &set : shipped_sets())
        expected << QStringLiteral("set ") + set;

    const QStringList first = run();
    if (!first.isEmpty() && first.constFirst().startsWith(QStringLiteral("failed 2:")))
        QSKIP("root cannot give up its rights over files here");
    QCOMPARE(first, expected);
    // Seeded with the shipped files; the font went into the user's copy.
    auto seeded = contents(own);
    QVERIFY(seeded[QStringLiteral("yomisettei.dat")].contains("BIZ UDMincho"));
    seeded.remove(QStringLiteral("yomisettei.dat"));
    QVERIFY(seeded.remove(QStringLiteral(".fudemaru_shipped")));
    QVERIFY(seeded.remove(QStringLiteral(".fudemaru_stamps")));
    auto copied = shipped;
    copied.remove(QStringLiteral("yomisettei.dat"));
    copied.remove(QStringLiteral("test_readonly"));
    QCOMPARE(seeded, copied);
    QCOMPARE(contents(installed), shipped);
    QCOMPARE(contents(bin), bin_contents);

    // Seeded once: the second start keeps the teacher's font.
    expected[2] = QStringLiteral("font BIZ UDMincho");
    QCOMPARE(run(), expected);
}

int main(int argc, char **argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--installed") == 0)
        return run_as_installed(argc, argv, false);
    if (argc > 1 && qstrcmp(argv[1], "--installed-as-root-too") == 0)
        return run_as_installed(argc, argv, true);
    QApplication app(argc, argv);
    init_test_application();
    TestReadonly test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_readonly.moc"
