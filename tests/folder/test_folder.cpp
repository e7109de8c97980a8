// The problem folder window and the font command, through the real title
// screen, headless: what reaches yomisettei.dat and the drills, what the title
// screen lists at once, and what comes back after a restart.

#include "app/register_windows.h"
#include "core/cp932.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/fonts.h"
#include "windows/common/navigator.h"
#include "windows/reading/frmkanjiy1.h"
#include "windows/title/frmfile.h"
#include "windows/title/frmhyosi.h"
#include "windows/writing/drawing_canvas.h"
#include "windows/writing/frmtegaki.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStorageInfo>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

namespace {

const QString explain_text = QStringLiteral("ここで保存場所を変更すると、\r問題を選ぶ画面では、変更した\r"
                                            "フォルダの中の問題が、自動的に\r表示されるようになります。");
const QString explain_title = QStringLiteral("保存場所の変更について");
const QString not_saved = QStringLiteral("保存できませんでした。");
const QString error_title = QStringLiteral("エラー");
const QString disk_text = QStringLiteral("フロッピーディスクを入れてね。");
const QString disk_title = QStringLiteral("フロッピーがないよ");

QByteArray settings_line(const QString &folder, const QString &font, bool bold, bool italic)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"); };
    return cp932::encode(QStringLiteral("\"%1\",\"%2\",%3,%4\r\n").arg(folder, font, flag(bold), flag(italic)))
        .value();
}

const QByteArray one_set = cp932::encode(QStringLiteral("0\r\n\"かわであそぶ\",\"川\",1,2\r\n")).value();

// A program folder with a.ka3, and a folder "sets" beside it holding b.ka3.
void make_folders(const TestEnvironment &env, const QString &stored_folder = QStringLiteral("app_path"))
{
    env.write_bytes(QStringLiteral("yomisettei.dat"), settings_line(stored_folder, QStringLiteral("Klee One"), false, false));
    env.write_bytes(QStringLiteral("a.ka3"), one_set);
    QDir(env.program_folder()).mkdir(QStringLiteral("sets"));
    QDir(env.program_folder()).mkdir(QStringLiteral("sets/.hidden"));
    QDir(env.program_folder()).mkdir(QStringLiteral("sets/３年"));
    env.write_bytes(QStringLiteral("sets/b.ka3"), one_set);
}

frmhyosi *show_title()
{
    auto *title = qobject_cast<frmhyosi *>(navigator::show_title());
    QApplication::setActiveWindow(title);
    return title;
}

// The program as it starts again: settings read from the files, a fresh title screen.
frmhyosi *restart()
{
    close_all_windows();
    mkanji2::reset_state();
    QDir::setCurrent(QDir::tempPath());
    frmhyosi *title = nullptr;
    mkanji2::kidou([&title] { title = show_title(); });
    return title;
}

QStringList listed(const frmhyosi *title)
{
    QStringList names;
    for (int i = 0; i < title->File1->count(); ++i)
        names << title->File1->item(i)->data(frmhyosi::file_role).toString();
    return names;
}

// Opens the folder window from the title screen's menu and runs act on it
// while it is up; a window that act leaves open is closed after it.
void with_folder_window(TestEnvironment &env, frmhyosi *title, std::function<void(frmfile *)> act)
{
    env.platform.expect_box(explain_text, explain_title, MessageButtons::ok);
    auto ran = std::make_shared<bool>(false);
    QTimer::singleShot(0, title, [ran, act] {
        QPointer<frmfile> window = qobject_cast<frmfile *>(find_window(QStringLiteral("frmfile")));
        if (!window)
            return;
        *ran = true;
        act(window);
        if (window)
            window->close();
    });
    title->mnumondaihozon->trigger();
    QVERIFY(*ran);
    env.platform.verify_all_boxes_shown();
}

void open_in_list(frmfile *window, const QString &name)
{
    const auto items = window->Dir1->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(!items.isEmpty(), qPrintable(name));
    const QRect row = window->Dir1->visualItemRect(items.constFirst());
    // A double click as the mouse makes it: a click, then the second press (QTest's double
    // click alone never reaches a tree view's double-click handling).
    QTest::mouseClick(window->Dir1->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(window->Dir1->viewport(), Qt::LeftButton, {}, row.center());
}

QString volume_root(const QString &folder) { return QDir(QStorageInfo(folder).rootPath()).absolutePath(); }

} // namespace

class TestFolder : public QObject {
    Q_OBJECT

private slots:
    void init();
    void folder_window_shows_its_texts();
    void choosing_a_folder_lists_it_at_once_and_after_a_restart();
    void cancel_changes_nothing();
    void back_to_the_program_folder();
    void typed_folder_is_stored_as_typed_data();
    void typed_folder_is_stored_as_typed();
    void folders_the_settings_file_cannot_keep_are_refused_data();
    void folders_the_settings_file_cannot_keep_are_refused();
    void volume_not_ready_asks_for_a_disk_data();
    void volume_not_ready_asks_for_a_disk();
    void failed_write_keeps_the_choice_for_this_run_data();
    void failed_write_keeps_the_choice_for_this_run();
    void font_choice_reaches_the_settings_file_data();
    void font_choice_reaches_the_settings_file();
    void font_choice_reaches_both_drills_data();
    void font_choice_reaches_both_drills();
    void cancelled_font_dialog_rewrites_the_file_unchanged();
    void failed_font_write_shows_the_box();
    void windows_left_open_go_with_their_drive_lists();
};

void TestFolder::init()
{
    register_all_windows();
}

void TestFolder::folder_window_shows_its_texts()
{
    TestEnvironment env;
    make_folders(env);
    frmhyosi *title = restart();
    with_folder_window(env, title, [](frmfile *window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("ふでまる"));
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        // 96 dots per inch: 15 twips to the pixel.
        QCOMPARE(window->size(), QSize(270, 220));
        QCOMPARE(window->txthenko->geometry(), QRect(0, 8, 257, 25));
        QCOMPARE(window->Drive1->geometry(), QRect(4, 40, 137, 20));
        QCOMPARE(window->Dir1->geometry(), QRect(152, 40, 113, 174));
        QCOMPARE(window->cmdhenko->text(), QStringLiteral("決定"));
        QCOMPARE(window->cmdhenko->toolTip(), QStringLiteral("問題の保存場所を決定します。"));
        QCOMPARE(window->CMDCANCEL->text(), QStringLiteral("やめる"));
        QCOMPARE(window->CMDCANCEL->toolTip(), QStringLiteral("やめて元にもどります。"));
        QCOMPARE(window->cmdmodoru->text(), QStringLiteral("元に戻す"));
        QCOMPARE(window->cmdmodoru->toolTip(), QStringLiteral("元の保存場所に戻します。"));
        QCOMPARE(window->cmdmodoru->geometry(), QRect(24, 160, 89, 25));
    });
}

void TestFolder::choosing_a_folder_lists_it_at_once_and_after_a_restart()
{
    TestEnvironment env;
    make_folders(env);
    const QString sets = env.file(QStringLiteral("sets"));
    frmhyosi *title = restart();
    QCOMPARE(listed(title), QStringList{"a.ka3"});
    QString current_at_unload;
    with_folder_window(env, title, [&](frmfile *window) {
        // It opens on the current folder: the problem folder the title screen entered.
        QCOMPARE(window->txthenko->text(), env.program_folder());
        QCOMPARE(window->Drive1->currentData().toString(), volume_root(env.program_folder()));
        QCOMPARE(window->Dir1->currentItem()->text(0), QDir(env.program_folder()).dirName());
        QCOMPARE(window->Dir1->topLevelItem(0)->text(0), QDir::toNativeSeparators(volume_root(env.program_folder())));
        open_in_list(window, QStringLiteral("sets"));
        QCOMPARE(window->txthenko->text(), sets);
        QCOMPARE(QDir::currentPath(), sets);
        // From the root down to the open folder, then its subfolders (hidden ones left out).
        QTreeWidgetItem *open = window->Dir1->currentItem();
        QCOMPARE(open->text(0), QStringLiteral("sets"));
        QCOMPARE(open->childCount(), 1);
        QCOMPARE(open->child(0)->text(0), QStringLiteral("３年"));
        QCOMPARE(open->parent()->text(0), QDir(env.program_folder()).dirName());
        connect(window, &QObject::destroyed, [&] { current_at_unload = QDir::currentPath(); });
        QTest::mouseClick(window->cmdhenko, Qt::LeftButton);
    });
    QCOMPARE(current_at_unload, env.program_folder());
    QCOMPARE(env.read_bytes(QStringLiteral("yomisettei.dat")),
             settings_line(sets, QStringLiteral("Klee One"), false, false));
    QCOMPARE(mkanji2::state().hozon_basyo, sets);
    QCOMPARE(listed(title), QStringList{"b.ka3"});
    QCOMPARE(QDir::currentPath(), sets);

    title = restart();
    QCOMPARE(listed(title), QStringList{"b.ka3"});
    QCOMPARE(mkanji2::state().hozon_basyo, sets);
}

void TestFolder::cancel_changes_nothing()
{
    TestEnvironment env;
    make_folders(env);
    frmhyosi *title = restart();
    const QByteArray before = env.read_bytes(QStringLiteral("yomisettei.dat"));
    with_folder_window(env, title, [](frmfile *window) {
        open_in_list(window, QStringLiteral("sets"));
        open_in_list(window, QStringLiteral("３年"));
        QTest::mouseClick(window->CMDCANCEL, Qt::LeftButton);
    });
    QCOMPARE(env.read_bytes(QStringLiteral("yomisettei.dat")), before);
    QCOMPARE(mkanji2::state().hozon_basyo, QStringLiteral("app_path"));
    QCOMPARE(listed(title), QStringList{"a.ka3"});
    QCOMPARE(QDir::currentPath(), env.program_folder());

    // The close box is a cancel too.
    with_folder_window(env, title, [](frmfile *window) {
        open_in_list(window, QStringLiteral("sets"));
        window->close();
    });
    QCOMPARE(env.read_bytes(QStringLiteral("yomisettei.dat")), before);
    QCOMPARE(listed(title), QStringList{"a.ka3"});
}

void TestFolder::back_to_the_program_folder()
{
    TestEnvironment env;
    make_folders(env, env.file(QStringLiteral("sets")));
    frmhyosi *title = restart();
    QCOMPARE(listed(title), QStringList{"b.ka3"});
    with_folder_window(env, title, [&](frmfile *window) {
        QCOMPARE(window->txthenko->text(), env.file(QStringLiteral("sets")));
        QTest::mouseClick(window->cmdmodoru, Qt::LeftButton);
    });
    QCOMPARE(env.read_bytes(QStringLiteral("yomisettei.dat")),
             settings_line(QStringLiteral("app_path"), QStringLiteral("Klee One"), false, false));
    QCOMPARE(mkanji2::state().hozon_basyo, QStringLiteral("app_path"));
    QCOMPARE(listed(title), QStringList{"a.ka3"});

    title = restart();
    QCOMPARE(listed(title), QStringList{"a.ka3"});
}

void TestFolder::typed_folder_is_stored_as_typed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("exists");
    QTest::newRow("a folder that does not exist") << "gone/もんだい" << false;
    QTest::newRow("commas and spaces") << "sets/３年, 1 組" << true;
    QTest::newRow("a file, not a folder") << "a.ka3" << false;
}

void TestFolder::typed_folder_is_stored_as_typed()
{
    QFETCH(QString, typed);
    QFETCH(bool, exists);
    TestEnvironment env;
    make_folders(env);
    const QString folder = env.file(typed);
    if (exists) {
        QDir().mkpath(folder);
        env.write_bytes(typed + QStringLiteral("/c.ka3"), one_set);
    }
    frmhyosi *title = restart();
    with_folder_window(env, title, [&](frmfile *window) {
        window->txthenko->selectAll();
        type_text(window->txthenko, folder);
        QTest::mouseClick(window->cmdhenko, Qt::LeftButton);
    });
    QCOMPARE(env.read_bytes(QStringLiteral("yomisettei.dat")),
             settings_line(folder, QStringLiteral("Klee One"), false, false));
    QCOMPARE(mkanji2::state().hozon_basyo, folder);
    // A folder that cannot be entered: the title screen lists the program folder, and nothing stops.
    const QString shown = exists ? folder : env.program_folder();
    const QStringList names = exists ? QStringList{"c.ka3"} : QStringList{"a.ka3"};
    QCOMPARE(title->list_folder(), shown);
    QCOMPARE(listed(title), names);

    title = restart();
    QCOMPARE(mkanji2::state().hozon_basyo, folder);
    QCOMPARE(title->list_folder(), shown);
    QCOMPARE(listed(title), names);
    QVERIFY(env.platform.boxes.size() == 1);
}

void TestFolder::folders_the_settings_file_cannot_keep_are_refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a double quote") << "say \"hi\"";
    QTest::newRow("a Hangul letter") << "한";
    QTest::newRow("a wave dash, which CP932 spells another way") << "なみ〜";
}

// Such a folder would come back from yomisettei.dat as another path at the
// next start: refused, and the current one kept.
void TestFolder::folders_the_settings_file_cannot_keep_are_refused()
{
    QFETCH(QString, name);
    TestEnvironment env;
    make_folders(env);
    const QString folder = env.file(QStringLiteral("sets/") + name);
    QVERIFY(QDir().mkpath(folder));
    env.write_bytes(QStringLiteral("sets/") + name + QStringLiteral("/c.ka3"), one_set);
    frmhyosi *title = restart();
    const QByteArray before = env.read_bytes(QStringLiteral("yomisettei.dat"));
    with_folder_window(env, title, [&](frmfile *window) {
        window->txthenko->selectAll();
        type_text(window->txthenko, folder);
        env.platform.expect_box(QStringLiteral("このフォルダは保存場所にできません。\rフォルダの名前に使えない文字があります。"),
                                error_title, MessageButtons::ok);
        QTest::mouseClick(window->cmdhenko, Qt::LeftButton);
        env.platform.verify_all_boxes_shown();
        // Still up, with the text to mend.
        QVERIFY(window->isVisible());
        QCOMPARE(window->txthenko->text(), folder);
    });
    QCOMPARE(env.read_bytes(QStringLiteral("yomisettei.dat")), before);
    QCOMPARE(mkanji2::state().hozon_basyo, QStringLiteral("app_path"));
    QCOMPARE(listed(title), QStringList{"a.ka3"});

    title = restart();
    QCOMPARE(listed(title), QStringList{"a.ka3"});
}

void TestFolder::volume_not_ready_asks_for_a_disk_data()
{
    QTest::addColumn<QList<bool>>("answers"); // yes / no in turn
    QTest::addColumn<bool>("inserted");       // the disk goes in at the first question
    QTest::newRow("disk put in, yes") << QList<bool>{true} << true;
    QTest::newRow("no goes back to the program folder's drive") << QList<bool>{false} << false;
    QTest::newRow("yes with no disk asks again") << QList<bool>{true, false} << false;
}

void TestFolder::volume_not_ready_asks_for_a_disk()
{
    QFETCH(QList<bool>, answers);
    QFETCH(bool, inserted);
    TestEnvironment env;
    make_folders(env);
    restart();
    auto *window = qobject_cast<frmfile *>(navigator::show(WindowKind::folder));
    const QString before = window->txthenko->text();
    // A volume that was listed and has gone, as a drive with no disk.
    const QString usb = env.file(QStringLiteral("usb"));
    window->Drive1->addItem(QStringLiteral("usb"), usb);
    for (bool yes : answers)
        env.platform.expect_box(disk_text, disk_title, MessageButtons::yes_no,
                                yes ? MessageAnswer::yes : MessageAnswer::no);
    if (inserted)
        env.platform.on_box = [&](const RecordedBox &) { QDir().mkpath(usb); };
    window->Drive1->setCurrentIndex(window->Drive1->count() - 1);
    env.platform.verify_all_boxes_shown();
    QCOMPARE(env.platform.boxes.size(), answers.size());
    if (inserted) {
        QCOMPARE(window->txthenko->text(), usb);
        QCOMPARE(QDir::currentPath(), usb);
    } else {
        QCOMPARE(window->Drive1->currentData().toString(), volume_root(env.program_folder()));
        QCOMPARE(window->txthenko->text(), before);
    }
}

void TestFolder::failed_write_keeps_the_choice_for_this_run_data()
{
    QTest::addColumn<bool>("back_to_program_folder");
    QTest::newRow("決定") << false;
    QTest::newRow("元に戻す") << true;
}

void TestFolder::failed_write_keeps_the_choice_for_this_run()
{
    QFETCH(bool, back_to_program_folder);
    TestEnvironment env;
    make_folders(env, back_to_program_folder ? env.file(QStringLiteral("sets")) : QStringLiteral("app_path"));
    frmhyosi *title = restart();
    // A settings file that cannot be replaced.
    QFile::remove(env.file(QStringLiteral("yomisettei.dat")));
    QDir(env.program_folder()).mkdir(QStringLiteral("yomisettei.dat"));
    QPointer<frmfile> shown;
    with_folder_window(env, title, [&](frmfile *window) {
        shown = window;
        env.platform.expect_box(not_saved, error_title, MessageButtons::ok);
        if (back_to_program_folder) {
            QTest::mouseClick(window->cmdmodoru, Qt::LeftButton);
        } else {
            open_in_list(window, QStringLiteral("sets"));
            QTest::mouseClick(window->cmdhenko, Qt::LeftButton);
        }
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(shown.isNull());
    QCOMPARE(mkanji2::state().hozon_basyo,
             back_to_program_folder ? QStringLiteral("app_path") : env.file(QStringLiteral("sets")));
    QCOMPARE(listed(title), back_to_program_folder ? QStringList{"a.ka3"} : QStringList{"b.ka3"});
}

void TestFolder::font_choice_reaches_the_settings_file_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("a face with a space") << "ＭＳ 明朝" << false << false;
    QTest::newRow("bold") << "BIZ UDGothic" << true << false;
    QTest::newRow("italic") << "Klee One" << false << true;
    QTest::newRow("bold italic") << "Noto Serif CJK JP" << true << true;
}

void TestFolder::font_choice_reaches_the_settings_file()
{
    QFETCH(QString, face);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    TestEnvironment env;
    const QString sets = env.file(QStringLiteral("sets"));
    make_folders(env, sets);
    frmhyosi *title = restart();
    env.platform.font_answer = FontChoice{face, bold, italic};
    title->mnufont->trigger();
    QCOMPARE(env.platform.font_presets.size(), 1);
    QVERIFY(env.platform.font_presets[0] == (FontChoice{QStringLiteral("Klee One"), false, false}));
    QCOMPARE(env.read_bytes(QStringLiteral("yomisettei.dat")), settings_line(sets, face, bold, italic));
    const auto &s = mkanji2::state();
    QCOMPARE(s.font_name, face);
    QCOMPARE(s.font_bold, bold);
    QCOMPARE(s.font_italic, italic);
    // The problem folder and the title screen's list stay as they were.
    QCOMPARE(s.hozon_basyo, sets);
    QCOMPARE(listed(title), QStringList{"b.ka3"});
    QVERIFY(env.platform.boxes.isEmpty());

    restart();
    QCOMPARE(mkanji2::state().font_name, face);
    QCOMPARE(mkanji2::state().font_bold, bold);
    QCOMPARE(mkanji2::state().font_italic, italic);
}

void TestFolder::font_choice_reaches_both_drills_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("bold and italic") << "ＭＳ 明朝" << true << true;
    QTest::newRow("italic alone") << "BIZ UDGothic" << false << true;
}

void TestFolder::font_choice_reaches_both_drills()
{
    QFETCH(QString, face);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    TestEnvironment env;
    make_folders(env);
    QByteArray ten = "9\r\n";
    for (int k = 0; k < 10; ++k)
        ten += one_set.mid(3);
    env.write_bytes(QStringLiteral("a.ka3"), ten);
    frmhyosi *title = restart();
    env.platform.font_answer = FontChoice{face, bold, italic};
    title->mnufont->trigger();
    QCOMPARE(env.read_bytes(QStringLiteral("yomisettei.dat")), settings_line("app_path", face, bold, italic));

    // A control's name and face, so that a failure says which control differs.
    const auto face_of = [](const QWidget *control) {
        const QFont font = control->font();
        return QStringLiteral("%1: %2 bold %3 italic %4")
            .arg(control->objectName(), font.family())
            .arg(font.bold())
            .arg(font.italic());
    };
    const auto chosen_for = [&](const QWidget *control) {
        return QStringLiteral("%1: %2 bold %3 italic %4")
            .arg(control->objectName(), face)
            .arg(bold)
            .arg(italic);
    };
    const auto start = [](frmhyosi *from, QPushButton *mode) {
        mode->click();
        from->File1->setCurrentRow(0);
        from->cmdok->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    start(title, title->opyomi);
    auto *reading = qobject_cast<frmkanjiy1 *>(find_window(QStringLiteral("frmkanjiy1")));
    QVERIFY(reading);
    for (const QWidget *control :
         std::initializer_list<const QWidget *>{reading->Label1, reading->lblmondai, reading->txtkana})
        QCOMPARE(face_of(control), chosen_for(control));
    // The title screen itself keeps its own faces.
    reading->mnuback->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    title = qobject_cast<frmhyosi *>(find_window(QStringLiteral("frmhyosi")));
    QVERIFY(title && !find_window(QStringLiteral("frmkanjiy1")));
    QCOMPARE(title->lbl1->font().family(), gothic);

    start(title, title->opkaki);
    auto *writing = qobject_cast<frmtegaki *>(find_window(QStringLiteral("frmtegaki")));
    QVERIFY(writing);
    for (const QWidget *control : std::initializer_list<const QWidget *>{
             writing->lblmondai, writing->lblkana, writing->lblkotae, writing->pickotae})
        QCOMPARE(face_of(control), chosen_for(control));
    QVERIFY(env.platform.boxes.isEmpty());
}

void TestFolder::cancelled_font_dialog_rewrites_the_file_unchanged()
{
    TestEnvironment env;
    make_folders(env);
    // A second line shows that the file was written again, as one line.
    env.write_bytes(QStringLiteral("yomisettei.dat"),
                    settings_line(QStringLiteral("app_path"), QStringLiteral("ＭＳ 明朝"), true, false) + "old\r\n");
    frmhyosi *title = restart();
    env.platform.font_answer.reset();
    title->mnufont->trigger();
    QCOMPARE(env.platform.font_presets.size(), 1);
    QVERIFY(env.platform.font_presets[0] == (FontChoice{QStringLiteral("ＭＳ 明朝"), true, false}));
    QCOMPARE(env.read_bytes(QStringLiteral("yomisettei.dat")),
             settings_line(QStringLiteral("app_path"), QStringLiteral("ＭＳ 明朝"), true, false));
    QCOMPARE(mkanji2::state().font_name, QStringLiteral("ＭＳ 明朝"));
    QVERIFY(mkanji2::state().font_bold);
    QVERIFY(env.platform.boxes.isEmpty());
}

void TestFolder::failed_font_write_shows_the_box()
{
    TestEnvironment env;
    make_folders(env);
    frmhyosi *title = restart();
    QFile::remove(env.file(QStringLiteral("yomisettei.dat")));
    QDir(env.program_folder()).mkdir(QStringLiteral("yomisettei.dat"));
    env.platform.font_answer = FontChoice{QStringLiteral("ＭＳ 明朝"), true, true};
    env.platform.expect_box(not_saved, error_title, MessageButtons::ok);
    title->mnufont->trigger();
    env.platform.verify_all_boxes_shown();
    // The new font holds for this run.
    QCOMPARE(mkanji2::state().font_name, QStringLiteral("ＭＳ 明朝"));
    QVERIFY(mkanji2::state().font_bold);
    QVERIFY(mkanji2::state().font_italic);
}

// A test ends with folder windows still up: each drive list's popup must go
// with its window, never before it, or the closing window hides a deleted popup.
void TestFolder::windows_left_open_go_with_their_drive_lists()
{
    TestEnvironment env;
    make_folders(env);
    restart();
    // The teardown takes the windows in no set order: enough of them that a
    // popup taken on its own would show.
    QList<QPointer<QWidget>> windows;
    auto popups_gone_while_listed = std::make_shared<int>(0);
    for (int k = 0; k < 12; ++k) {
        auto *window = qobject_cast<frmfile *>(navigator::show(WindowKind::folder));
        QVERIFY(window);
        QComboBox *list = window->Drive1;
        QWidget *popup = list->view()->window();
        QVERIFY(popup != window);
        connect(popup, &QObject::destroyed, [popups_gone_while_listed, list] {
            if (list->isVisible())
                ++*popups_gone_while_listed;
        });
        windows << window;
    }
    close_all_windows();
    QCOMPARE(*popups_gone_while_listed, 0);
    for (const QPointer<QWidget> &window : windows)
        QVERIFY(window.isNull());
}

REGISTER_TEST(TestFolder)
#include "test_folder.moc"
