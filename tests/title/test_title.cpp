// The title screen on the real window, headless: choosing, starting, the
// switches and menus, the credit keys, and every message it shows.

#include "app/register_windows.h"
#include "core/cp932.h"
#include "core/shared_state.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/common/shared_palette_style.h"
#include "windows/title/frmhyosi.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QSvgWidget>
#include <QTimer>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStyleFactory>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString read_error = QStringLiteral("この問題は読み込めません。");
const QString error_title = QStringLiteral("エラー");

// What a window opened from the title screen found when it loaded.
struct Opened {
    // Copied from the shared state when the stub is created, so a test sees what the opened window
    // would have read then and not what the state holds later.
    WindowKind kind;
    QString gakusyu_naiyou;
    bool kaki_mode;
};
// Every stub window appends itself here in the order of opening. init() empties the list, so its
// size counts the windows opened by the current test row.
QList<Opened> opened;
// Run while a folder or learner stub is being made, these stand for what the user does in that
// window. The lambdas put here capture test locals by reference, so init() must clear them before
// the next test can call one.
std::function<void()> on_folder_window;
std::function<void()> on_learner_window;

// Registers a factory that makes an empty widget for `kind`, so a command of the title can be
// followed to its window without loading the real one.
void register_stub(WindowKind kind)
{
    navigator::register_window(kind, [kind] {
        // The snapshot comes first, before a hook below can change the shared state.
        opened << Opened{kind, mkanji2::state().gakusyu_naiyou, mkanji2::state().kaki_mode};
        auto *stub = new QWidget;
        stub->setObjectName(QStringLiteral("stub"));
        // The hook has already changed the shared state when the stub is handed back, so the title
        // finds the choice in place once the window has closed.
        if (kind == WindowKind::folder && on_folder_window)
            on_folder_window();
        if (kind == WindowKind::learners && on_learner_window)
            on_learner_window();
        // A zero timer fires only when an event loop next runs, which is after the stub has been
        // returned and shown. Closing it here directly would come too early, and not closing it
        // would leave a modal wait without an end. With the stub as context, the timer is dropped
        // if the stub goes first. Drills and the editor stay open.
        if (kind == WindowKind::folder || kind == WindowKind::learners || kind == WindowKind::results)
            QTimer::singleShot(0, stub, &QWidget::close); // a modal window the user closes at once
        return stub;
    });
}

// Builds a set as bytes in code page 932: a count line, then one record for each problem. The
// count line holds the last index and not the number of records, so problem_file(9, 10) is a good
// set of ten, while problem_file(9, 4) promises ten and stops after four.
QByteArray problem_file(int count_line, int problems)
{
    QString text = QString::number(count_line) + QStringLiteral("\r\n");
    for (int k = 0; k < problems; ++k)
        text += QStringLiteral("\"かわであそぶ%1\",\"川\",1,2\r\n").arg(k);
    // value() is taken unchecked because these fixed characters all exist in code page 932.
    return cp932::encode(text).value();
}

// Loads a title through the navigator, as the program does, and makes it the active window, since
// Qt gives keyboard focus only to widgets of an active window. State and files that loading should
// see must be in place before the call.
frmhyosi *show_title()
{
    auto *title = qobject_cast<frmhyosi *>(navigator::show_title());
    title->activateWindow();
    QApplication::setActiveWindow(title);
    return title;
}

// The entries of File1 as the files behind them.
QStringList listed_files(const frmhyosi *title)
{
    QStringList names;
    for (int i = 0; i < title->File1->count(); ++i)
        names << title->File1->item(i)->data(frmhyosi::file_role).toString();
    return names;
}

// Selects by the file name kept in the item's data, because the shown text lacks the ending. A
// failing QVERIFY leaves only this helper: the calling test goes on, already marked as failed.
void select_file(frmhyosi *title, const QString &name)
{
    const qsizetype row = listed_files(title).indexOf(name);
    QVERIFY(row >= 0);
    title->File1->setCurrentRow(static_cast<int>(row));
}

// True once the title has been deleted, not merely hidden. An object given to deleteLater() lives
// on until its DeferredDelete event is delivered, so those events are sent here first; without
// that the pointer would still be set.
bool closed(const QPointer<frmhyosi> &title)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return title.isNull();
}

// Takes the key as an int so that callers can compute it, such as Qt::Key_A plus a letter's
// offset.
void press(QWidget *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

// Opens the user's ini settings anew on each call, so that a test reads what the title has stored
// and not an object of its own made earlier. QSettings cannot be copied; returning it by value
// works because the object is built directly in the caller.
QSettings store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tomoeapri"),
                     QStringLiteral("tomoeapri"));
}

} // namespace

// Qt Test runs each private slot as a test, with init() before every one. A slot ending in _data
// is not a test itself: it supplies the rows for the slot of the same name without that ending.
class TestTitle : public QObject {
    Q_OBJECT

private slots:
    void init();
    void load_sets_up_controls_and_state();
    void load_lays_out_by_the_table();
    void empty_folder_keeps_start_disabled();
    void only_problem_sets_are_listed();
    void click_enables_start_and_double_click_starts();
    void start_hands_the_set_to_the_drill_data();
    void start_hands_the_set_to_the_drill();
    void unreadable_set_keeps_the_title_data();
    void unreadable_set_keeps_the_title();
    void coming_back_resets_mode_and_sounds();
    void chosen_mode_looks_pressed_in();
    void sound_menu();
    void results_table_switch();
    void results_commands_open_their_windows();
    void chosen_learner_shows_on_the_title();
    void problem_folder_menu_relists_without_selection();
    void editor_replaces_the_title();
    void end_command_ends_the_program();
    void credit_keys_data();
    void credit_keys();
};

// Runs before each data row too, so no row sees windows or hooks of the row before. The title is
// the real one; the six kinds it can open are stubs.
void TestTitle::init()
{
    opened.clear();
    on_folder_window = nullptr;
    on_learner_window = nullptr;
    register_title_windows();
    for (WindowKind kind : {WindowKind::reading_drill, WindowKind::writing_drill, WindowKind::editor,
                            WindowKind::folder, WindowKind::learners, WindowKind::results})
        register_stub(kind);
}

void TestTitle::load_sets_up_controls_and_state()
{
    TestEnvironment env;
    auto &s = mkanji2::state();
    // Leftovers as from an earlier drill. Loading must clear some of them and keep others, so each
    // has a value that differs from its cleared one.
    s.hozon_basyo = QStringLiteral("app_path");
    s.mondai_last = 9;
    s.mondai_bun[3] = QStringLiteral("のこり");
    s.kotae[9] = QStringLiteral("残");
    s.yomi_kanji[2] = QStringLiteral("字");
    s.ichi[2] = 3;
    s.kaki_mode = true;
    // b is written before a, so the order checked below comes from the listing and not from the
    // order of writing. c.kam is there to be left out.
    env.write_bytes(QStringLiteral("b.ka3"), problem_file(9, 10));
    env.write_bytes(QStringLiteral("a.ka3"), problem_file(9, 10));
    env.write_bytes(QStringLiteral("c.kam"), problem_file(9, 10));
    frmhyosi *title = show_title();

    QCOMPARE(title->windowTitle(), QStringLiteral("ふでまる。３年 Ver 1.31"));
    QCOMPARE(listed_files(title), QStringList({"a.ka3", "b.ka3"}));
    // The pupil sees the sets' names without the file ending.
    QCOMPARE(title->File1->item(0)->text(), QStringLiteral("a"));
    QCOMPARE(title->File1->item(1)->text(), QStringLiteral("b"));
    QVERIFY(title->File1->selectedItems().isEmpty());
    QVERIFY(title->opyomi->isChecked());
    QVERIFY(!title->cmdok->isEnabled());
    QVERIFY(!title->mnugakusyu->isEnabled());
    QCOMPARE(title->cmdok->text(), QStringLiteral("がくしゅうをはじめる"));
    QCOMPARE(title->lbl1->text(), QStringLiteral("もんだいをえらんでね"));
    // Results controls follow the flag (off on a first run).
    QVERIFY(title->cmdseiseki->isHidden());
    QVERIFY(title->cmdsiyosya->isHidden());
    QVERIFY(title->mnuonsiyou->isEnabled());
    QVERIFY(!title->mnunosiyou->isEnabled());
    QVERIFY(!title->mnugakusyusya->isEnabled());
    QVERIFY(!title->mnuseiseki->isEnabled());

    QVERIFY(s.oto_ari);
    QVERIFY(!s.kaki_mode);
    QCOMPARE(int(s.mondai_last), 0);
    QVERIFY(s.mondai_bun[3].isEmpty());
    QVERIFY(s.kotae[9].isEmpty());
    // Not cleared here: the reading arrays and the positions.
    QCOMPARE(s.yomi_kanji[2], QStringLiteral("字"));
    QCOMPARE(int(s.ichi[2]), 3);
    // Loading also makes the program folder the current directory. The expected path is canonical
    // because the system may report the current directory with links resolved.
    QCOMPARE(QDir::currentPath(), QDir(env.program_folder()).canonicalPath());
    QCOMPARE(title->mnuend->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    // The names belong to widgets and menu entries alike, so the search uses their common base
    // QObject. findChild goes by objectName, which is separate from the C++ member's name and has
    // to be set for this to pass.
    for (const char *name : {"opyomi", "opkaki", "lbl1", "File1", "imghyosi", "cmdok", "cmdsiyosya", "cmdmondai",
                             "cmdseiseki", "mnufile", "mnugakusyu", "mnuotoari", "mnuotonasi", "mnugakusyusya",
                             "mnumondai", "mnuseiseki", "mnuend", "mnuseisekisiyou", "mnuonsiyou", "mnunosiyou",
                             "mnuoption", "mnumondaihozon", "mnufont"})
        QVERIFY2(title->findChild<QObject *>(QString::fromLatin1(name)), name);
}

void TestTitle::load_lays_out_by_the_table()
{
    TestEnvironment env;
    mkanji2::state().hozon_basyo = QStringLiteral("app_path");
    mkanji2::state().seiseki_siyou = true;
    frmhyosi *title = show_title();
    // The offscreen screen is 800 wide: the design at its own size.
    QCOMPARE(title->bairitu, 1.0f);
    QCOMPARE(title->lbl1->geometry(), QRect(150, 40, 500, 40));
    QCOMPARE(title->File1->geometry(), QRect(100, 100, 300, 350));
    QCOMPARE(title->imghyosi->geometry(), QRect(500, 100, 250, 250));
    QCOMPARE(title->cmdmondai->geometry(), QRect(600, 380, 150, 50));
    QCOMPARE(title->cmdsiyosya->geometry(), QRect(50, 450, 150, 50));
    QCOMPARE(title->cmdok->geometry(), QRect(250, 450, 300, 50));
    QCOMPARE(title->cmdseiseki->geometry(), QRect(600, 450, 150, 50));
    QCOMPARE(title->opyomi->geometry(), QRect(10, 10, 130, 40));
    QCOMPARE(title->opkaki->geometry(), QRect(10, 55, 130, 40));
    QCOMPARE(title->lbl1->font().pointSizeF(), 30.0);
    QVERIFY(title->lbl1->font().bold());
    QCOMPARE(title->opyomi->font().pointSizeF(), 16.0);
    QCOMPARE(title->cmdok->font().pointSizeF(), 20.0);
    QCOMPARE(title->cmdmondai->font().pointSizeF(), 16.0);
    QCOMPARE(title->File1->font().pointSizeF(), 20.0);
}

// Enter on a list without rows must do nothing at all: no message and no window. That differs from
// starting with sets listed but none selected, which shows the read error.
void TestTitle::empty_folder_keeps_start_disabled()
{
    TestEnvironment env;
    mkanji2::state().hozon_basyo = QStringLiteral("app_path");
    QPointer<frmhyosi> title = show_title();
    QCOMPARE(title->File1->count(), 0);
    press(title->File1, Qt::Key_Return);
    QVERIFY(!title->cmdok->isEnabled());
    QVERIFY(env.platform.boxes.isEmpty());
    QVERIFY(opened.isEmpty());
    QVERIFY(!closed(title));
}

// The sets by their ending in any case; other files, folders and hidden files are not sets.
void TestTitle::only_problem_sets_are_listed()
{
    TestEnvironment env;
    mkanji2::state().hozon_basyo = QStringLiteral("app_path");
    // The near misses each fail in one way: d.ka3.txt has the ending in the middle, e.ka is a
    // letter short, ka3 has no dot, and .f.ka3 has the right ending but is hidden. The folder
    // g.ka3 made below has the right ending too.
    for (const char *name : {"a.ka3", "B.KA3", "c.Ka3", "d.ka3.txt", "e.ka", "ka3", ".f.ka3"})
        env.write_bytes(QString::fromLatin1(name), problem_file(9, 10));
    QVERIFY(QDir(env.program_folder()).mkdir(QStringLiteral("g.ka3")));
    frmhyosi *title = show_title();
    // Sorting heeds case: the code of 'B' (0x42) is below that of 'a' (0x61), so B.KA3 comes
    // before a.ka3.
    QCOMPARE(listed_files(title), QStringList({"B.KA3", "a.ka3", "c.Ka3"}));
    QCOMPARE(title->File1->item(0)->text(), QStringLiteral("B"));
}

void TestTitle::click_enables_start_and_double_click_starts()
{
    TestEnvironment env;
    mkanji2::state().hozon_basyo = QStringLiteral("app_path");
    env.write_bytes(QStringLiteral("set.ka3"), problem_file(9, 10));
    QPointer<frmhyosi> title = show_title();
    const QRect row = title->File1->visualItemRect(title->File1->item(0));
    // The click goes to the viewport because that is the child widget which receives a list's
    // mouse events, and visualItemRect() gives its rectangle in viewport coordinates.
    QTest::mouseClick(title->File1->viewport(), Qt::LeftButton, {}, row.center());
    QVERIFY(title->cmdok->isEnabled());
    QVERIFY(title->mnugakusyu->isEnabled());
    QVERIFY(opened.isEmpty());
    QTest::mouseDClick(title->File1->viewport(), Qt::LeftButton, {}, row.center());
    // A double click also carries ordinary presses and releases, yet only one drill may open.
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].kind, WindowKind::reading_drill);
    QVERIFY(closed(title));
}

void TestTitle::start_hands_the_set_to_the_drill_data()
{
    // The test handles "button" and "menu" by name and takes any other word as Enter.
    QTest::addColumn<QString>("how"); // button, menu, enter
    QTest::addColumn<bool>("writing");
    QTest::newRow("reading by the button") << "button" << false;
    QTest::newRow("writing by the menu") << "menu" << true;
    QTest::newRow("reading by Enter") << "enter" << false;
}

// Follows one good set through each way of starting, checking the state twice: as the drill saw it
// on opening, and as it stands after the start has finished.
void TestTitle::start_hands_the_set_to_the_drill()
{
    QFETCH(QString, how);
    QFETCH(bool, writing);
    TestEnvironment env;
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    env.write_bytes(QStringLiteral("３年のかんじ.ka3"), problem_file(9, 10));
    QPointer<frmhyosi> title = show_title();
    // A mark in the reading array, which loading the title does not clear. A reading start must
    // overwrite it with 川, and a writing start must leave it alone.
    s.yomi_kanji[0] = QStringLiteral("前");
    if (writing)
        QTest::mouseClick(title->opkaki, Qt::LeftButton);
    // The mode changes with the click itself, before a set is chosen.
    QCOMPARE(s.kaki_mode, writing);
    select_file(title, QStringLiteral("３年のかんじ.ka3"));
    if (how == QLatin1String("button"))
        QTest::mouseClick(title->cmdok, Qt::LeftButton);
    else if (how == QLatin1String("menu"))
        title->mnugakusyu->trigger();
    else
        press(title->File1, Qt::Key_Return);

    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].kind, writing ? WindowKind::writing_drill : WindowKind::reading_drill);
    // The drill loads before the mode word is put in front of the name.
    QCOMPARE(opened[0].gakusyu_naiyou, QStringLiteral("３年のかんじ"));
    // After the start the name carries the mode, for example "かく,３年のかんじ" for writing, whereas the
    // drill's snapshot above holds the bare name.
    QCOMPARE(s.gakusyu_naiyou, (writing ? QStringLiteral("かく,") : QStringLiteral("よむ,")) + QStringLiteral("３年のかんじ"));
    QCOMPARE(int(s.mondai_last), 9);
    QCOMPARE(s.mondai_bun[9], QStringLiteral("かわであそぶ9"));
    // The mode decides where the kanji of the file goes: to kotae for writing and to yomi_kanji
    // for reading.
    QCOMPARE(writing ? s.kotae[0] : s.yomi_kanji[0], QStringLiteral("川"));
    // The other array stays as it was: the mark 前 when writing, and an empty kotae when reading,
    // since the title cleared that one on loading.
    QCOMPARE(writing ? s.yomi_kanji[0] : s.kotae[0], writing ? QStringLiteral("前") : QString());
    QVERIFY(closed(title));
}

void TestTitle::unreadable_set_keeps_the_title_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("select");
    // Here the file agrees with itself, eleven records for a last index of 10, so it is the count
    // that gets it refused.
    QTest::newRow("count line of 10") << problem_file(10, 11) << true;
    QTest::newRow("ends early") << problem_file(9, 4) << true;
    // 0x81 opens a two-byte character in code page 932, but 0x20 cannot be its second byte, so
    // decoding fails inside the first record.
    QTest::newRow("not code page 932") << QByteArray("9\r\n\"\x81\x20") << true;
    // The file itself is good in this row; only the selection is missing, and the message is the
    // same.
    QTest::newRow("nothing selected") << problem_file(9, 10) << false;
}

void TestTitle::unreadable_set_keeps_the_title()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, select);
    TestEnvironment env;
    mkanji2::state().hozon_basyo = QStringLiteral("app_path");
    env.write_bytes(QStringLiteral("bad.ka3"), bytes);
    QPointer<frmhyosi> title = show_title();
    // Writing is not the mode a fresh title starts with, so the check on opkaki at the end would
    // notice a title that had been reset or loaded again.
    QTest::mouseClick(title->opkaki, Qt::LeftButton);
    if (select)
        select_file(title, QStringLiteral("bad.ka3"));
    // The expected box has to be scripted before the command that shows it.
    env.platform.expect_box(read_error, error_title, MessageButtons::ok);
    // Triggering a disabled action does nothing. In the row without a selection the item would
    // still be disabled, so it is enabled by hand to reach the start code.
    title->mnugakusyu->setEnabled(true);
    title->mnugakusyu->trigger();
    env.platform.verify_all_boxes_shown();
    QVERIFY(opened.isEmpty());
    QVERIFY(!closed(title));
    QVERIFY(title->opkaki->isChecked());
    QCOMPARE(title->File1->selectedItems().size(), select ? 1 : 0);
}

void TestTitle::coming_back_resets_mode_and_sounds()
{
    TestEnvironment env;
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    env.write_bytes(QStringLiteral("set.ka3"), problem_file(9, 10));
    QPointer<frmhyosi> title = show_title();
    title->mnuotonasi->trigger();
    QTest::mouseClick(title->opkaki, Qt::LeftButton);
    select_file(title, QStringLiteral("set.ka3"));
    QTest::mouseClick(title->cmdok, Qt::LeftButton);
    QVERIFY(closed(title));
    // Starting a drill keeps the sound off. It is the next loading of the title that turns it on
    // again, as the checks after show_title() confirm.
    QVERIFY(!s.oto_ari);
    title = show_title();
    QVERIFY(title->opyomi->isChecked());
    QVERIFY(!s.kaki_mode);
    QVERIFY(s.oto_ari);
    // The start above filled this from set.ka3, so an empty text shows that loading cleared it.
    QVERIFY(s.mondai_bun[0].isEmpty());
    QVERIFY(title->key_buffer.isEmpty());
}

// Drawn by the program's own style: the checked mode button carries a frame in
// a dark shade of its blue face; the other does not.
void TestTitle::chosen_mode_looks_pressed_in()
{
    // The frame is painted leaving the painter as it was.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^QPainter")));
    TestEnvironment env;
    frmhyosi *title = show_title();
    SharedPaletteStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    title->opyomi->setStyle(&style);
    title->opkaki->setStyle(&style);
    // darker(300) divides the brightness by three, so blue 255 becomes 85 and red and green stay
    // 0.
    const QColor frame = QColor(0x00, 0x00, 0xFF).darker(300);
    // Samples one pixel in from the left edge and one in from the top, each halfway along its side
    // and so clear of the corners. Both must have the exact frame colour.
    const auto framed = [frame](QPushButton *button) {
        const QImage face = button->grab().toImage();
        return face.pixelColor(1, face.height() / 2) == frame && face.pixelColor(face.width() / 2, 1) == frame;
    };
    QVERIFY(framed(title->opyomi));
    QVERIFY(!framed(title->opkaki));
    QTest::mouseClick(title->opkaki, Qt::LeftButton);
    QVERIFY(!framed(title->opyomi));
    QVERIFY(framed(title->opkaki));
    // The face keeps the design's colour inside the frame.
    const QImage face = title->opkaki->grab().toImage();
    // Eight pixels above the bottom edge lies inside the frame and below the centred text. The
    // limits are loose because a style may shade the face, but blue above 150 still excludes the
    // frame's 85.
    const QColor middle = face.pixelColor(face.width() / 2, face.height() - 8);
    QVERIFY2(middle.blue() > 150 && middle.red() < 100, qPrintable(middle.name()));
    // setStyle() does not take ownership. The style is a local that ends with this function while
    // the buttons live on, so they must let go of it first.
    title->opyomi->setStyle(nullptr);
    title->opkaki->setStyle(nullptr);
}

void TestTitle::sound_menu()
{
    TestEnvironment env;
    frmhyosi *title = show_title();
    // Off is tried first because loading has just turned the sound on; the other order would start
    // with a step that changes nothing.
    title->mnuotonasi->trigger();
    QVERIFY(!mkanji2::state().oto_ari);
    title->mnuotoari->trigger();
    QVERIFY(mkanji2::state().oto_ari);
    // No check marks: the items stay plain.
    QVERIFY(!title->mnuotoari->isCheckable());
}

void TestTitle::results_table_switch()
{
    TestEnvironment env;
    frmhyosi *title = show_title();
    const QString question = QStringLiteral("成績表を使用すると、学習した人ごとに成績が記録されます。\r成績表を使用しますか。");
    const QString question_title = QStringLiteral("成績表について");

    // Answering no must leave everything as it was. The check on contains() is stricter than a
    // check for "False": the key may not have been written at all.
    env.platform.expect_box(question, question_title, MessageButtons::yes_no, MessageAnswer::no);
    title->mnuonsiyou->trigger();
    QVERIFY(!mkanji2::state().seiseki_siyou);
    QVERIFY(title->cmdseiseki->isHidden());
    QVERIFY(!store().contains(QStringLiteral("password/seiseki_siyou")));

    env.platform.expect_box(question, question_title, MessageButtons::yes_no, MessageAnswer::yes);
    title->mnuonsiyou->trigger();
    env.platform.verify_all_boxes_shown();
    QVERIFY(mkanji2::state().seiseki_siyou);
    QVERIFY(!title->cmdseiseki->isHidden());
    QVERIFY(!title->cmdsiyosya->isHidden());
    QVERIFY(title->mnugakusyusya->isEnabled());
    QVERIFY(title->mnuseiseki->isEnabled());
    QVERIFY(!title->mnuonsiyou->isEnabled());
    QVERIFY(title->mnunosiyou->isEnabled());
    // The flag is stored as the text "True" or "False" with a capital, which is not how QSettings
    // writes a bool itself, so the exact spelling is compared.
    QCOMPARE(store().value(QStringLiteral("password/seiseki_siyou")).toString(), QStringLiteral("True"));

    // Off without a question.
    title->mnunosiyou->trigger();
    QVERIFY(!mkanji2::state().seiseki_siyou);
    QVERIFY(title->cmdseiseki->isHidden());
    QVERIFY(title->cmdsiyosya->isHidden());
    QVERIFY(!title->mnuseiseki->isEnabled());
    QVERIFY(title->mnuonsiyou->isEnabled());
    QCOMPARE(store().value(QStringLiteral("password/seiseki_siyou")).toString(), QStringLiteral("False"));
    // Two boxes for two switchings on; switching off added none.
    QCOMPARE(env.platform.boxes.size(), 2);
}

void TestTitle::results_commands_open_their_windows()
{
    TestEnvironment env;
    // Set before the title loads, because loading shows or hides the button and enables the menu
    // item by this flag.
    mkanji2::state().seiseki_siyou = true;
    QPointer<frmhyosi> title = show_title();
    QTest::mouseClick(title->cmdseiseki, Qt::LeftButton);
    title->mnugakusyusya->trigger();
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened[0].kind, WindowKind::results);
    QCOMPARE(opened[1].kind, WindowKind::learners);
    // The results and learner windows open over the title, which must survive both, unlike with a
    // drill or the editor.
    QVERIFY(!closed(title));
}

void TestTitle::chosen_learner_shows_on_the_title()
{
    TestEnvironment env;
    auto &s = mkanji2::state();
    s.seiseki_siyou = true;
    QPointer<frmhyosi> title = show_title();
    QVERIFY(title->lblgakusyusya->isHidden());

    // Plays the user choosing a learner. The title has to look at the shared state again after the
    // window closes, as nothing else tells it of the choice.
    on_learner_window = [&s] {
        s.kojin_gakusyu = true;
        s.gakusyusya_mei = QStringLiteral("はなこ");
    };
    QTest::mouseClick(title->cmdsiyosya, Qt::LeftButton);
    QVERIFY(title->lblgakusyusya->isVisible());
    QCOMPARE(title->lblgakusyusya->text(), QStringLiteral("はなこさん"));
    QCOMPARE(title->lblgakusyusya->geometry(), QRect(0, 502, 250, 36));
    QCOMPARE(title->lblgakusyusya->font().pointSizeF(), 20.0);

    // Switched off, the table names nobody; on again, the learner is still chosen.
    title->mnunosiyou->trigger();
    QVERIFY(title->lblgakusyusya->isHidden());
    env.platform.expect_box(QStringLiteral("成績表を使用すると、学習した人ごとに成績が記録されます。\r成績表を使用しますか。"),
                            QStringLiteral("成績表について"), MessageButtons::yes_no, MessageAnswer::yes);
    title->mnuonsiyou->trigger();
    QVERIFY(title->lblgakusyusya->isVisible());

    // Shown again when the title comes back, and a long name still fits.
    s.gakusyusya_mei = QStringLiteral("ながいなまえのがくしゅうしゃ");
    title->close();
    // A new title takes its text from the shared state on loading, so the name changed above is
    // what it shows.
    title = show_title();
    QVERIFY(title->lblgakusyusya->isVisible());
    const QLabel *label = title->lblgakusyusya;
    // The name has 14 characters and さん adds two. In a label 250 wide that leaves under 16 pixels
    // for each, so the title has to fit the text to the label.
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width());

    // Everyone learning together: no name.
    on_learner_window = [&s] {
        s.kojin_gakusyu = false;
        s.gakusyusya_mei.clear();
    };
    title->mnugakusyusya->trigger();
    QVERIFY(title->lblgakusyusya->isHidden());
}

void TestTitle::problem_folder_menu_relists_without_selection()
{
    TestEnvironment env;
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    env.write_bytes(QStringLiteral("home.ka3"), problem_file(9, 10));
    const QString other = env.file(QStringLiteral("other"));
    QDir().mkpath(other);
    // Written directly, since this set must lie outside the program folder that env.write_bytes()
    // fills.
    QFile set(other + QStringLiteral("/away.ka3"));
    QVERIFY(set.open(QIODevice::WriteOnly));
    set.write(problem_file(9, 10));
    // Closing flushes the bytes to disk before the title lists the folder.
    set.close();
    // The stubbed folder window moves the place to `other`; the title is expected to list again
    // when it closes.
    on_folder_window = [&] { s.hozon_basyo = other; };

    QPointer<frmhyosi> title = show_title();
    select_file(title, QStringLiteral("home.ka3"));
    env.platform.expect_box(QStringLiteral("ここで保存場所を変更すると、\r問題を選ぶ画面では、変更した\rフォルダの中の問題が、"
                                           "自動的に\r表示されるようになります。"),
                            QStringLiteral("保存場所の変更について"), MessageButtons::ok);
    title->mnumondaihozon->trigger();
    env.platform.verify_all_boxes_shown();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(listed_files(title), QStringList({"away.ka3"}));
    QVERIFY(title->File1->selectedItems().isEmpty());
    QVERIFY(title->cmdok->isEnabled()); // keeps its state; starting now finds nothing selected
    env.platform.expect_box(read_error, error_title, MessageButtons::ok);
    QTest::mouseClick(title->cmdok, Qt::LeftButton);
    env.platform.verify_all_boxes_shown();

    // A folder that is gone lists the program folder, and nothing stops.
    on_folder_window = [&] { s.hozon_basyo = env.file(QStringLiteral("gone")); };
    // boxes[0] is the notice from the first change of folder. Reusing its text and title checks
    // that the same notice comes each time and not just once.
    env.platform.expect_box(env.platform.boxes[0].text, env.platform.boxes[0].title, MessageButtons::ok);
    title->mnumondaihozon->trigger();
    QCOMPARE(listed_files(title), QStringList({"home.ka3"}));
}

void TestTitle::editor_replaces_the_title()
{
    TestEnvironment env;
    QPointer<frmhyosi> title = show_title();
    // No set is listed or selected here: the editor opens without one. Its stub does not close
    // itself, so it stays open when the title goes.
    QTest::mouseClick(title->cmdmondai, Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].kind, WindowKind::editor);
    QVERIFY(closed(title));
}

void TestTitle::end_command_ends_the_program()
{
    TestEnvironment env;
    frmhyosi *title = show_title();
    // Changed behind the title's back, not through its menu, which would store it. If ending saved
    // the state, the key would turn up in the store.
    mkanji2::state().seiseki_siyou = true;
    title->mnuend->trigger();
    QVERIFY(env.platform.ended);
    // Ending writes nothing to the settings store.
    QVERIFY(!store().contains(QStringLiteral("password/seiseki_siyou")));
}

// The title remembers the last six letters. After "sssens" the next e gives "ssense" and the i
// gives "sensei", which matches. In "sen!sei" the arrow empties the memory, so only "sei" is left
// at the end.
void TestTitle::credit_keys_data()
{
    QTest::addColumn<QString>("keys"); // letters; '!' is an arrow key, '^' a Shift press
    QTest::addColumn<bool>("shown");
    QTest::newRow("the word") << "sensei" << true;
    QTest::newRow("more letters keep the last six") << "sssensei" << true;
    QTest::newRow("an arrow in between starts over") << "sen!sei" << false;
    QTest::newRow("a letter not in the word starts over") << "senxsei" << false;
    QTest::newRow("Shift alone empties, shifted letters count") << "^SENSEI" << true;
    QTest::newRow("five letters") << "sense" << false;
}

void TestTitle::credit_keys()
{
    QFETCH(QString, keys);
    QFETCH(bool, shown);
    TestEnvironment env;
    mkanji2::state().hozon_basyo = QStringLiteral("app_path");
    env.write_bytes(QStringLiteral("set.ka3"), problem_file(9, 10));
    frmhyosi *title = show_title();
    title->File1->setFocus();
    // Scripted only for the rows that should show it; the count at the end catches a box in the
    // other rows as well as a second one in these.
    if (shown)
        env.platform.expect_box(frmhyosi::credit_line, QStringLiteral("制作"), MessageButtons::ok);
    for (const QChar c : keys) {
        if (c == u'!')
            press(title->File1, Qt::Key_Down);
        else if (c == u'^')
            press(title->File1, Qt::Key_Shift);
        else if (c.isUpper()) // Shift held down since the '^'
            for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                // Built by hand because QTest::keyClick() with a Shift modifier also sends a press
                // of Shift itself, which would empty the letters before each new one. The key is
                // counted from 'A': E is 4 further on, giving Qt::Key_E.
                QKeyEvent key(type, Qt::Key_A + (c.unicode() - u'A'), Qt::ShiftModifier, QString(c));
                QApplication::sendEvent(title->File1, &key);
            }
        else
            press(title->File1, Qt::Key_A + (c.unicode() - u'a'));
    }
    env.platform.verify_all_boxes_shown();
    QCOMPARE(env.platform.boxes.size(), shown ? 1 : 0);
}

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// at the end of that same file.
REGISTER_TEST(TestTitle)
#include "test_title.moc"
