/*
 * Lets the user work without a name, pick a listed learner or enter new ones, and leaves the
 * result in the shared state as kojin_gakusyu and gakusyusya_mei. The three option buttons set
 * erabi_mode (0 everyone, 1 choose, 2 new), and Command2_click acts on it. Additions and deletions
 * go through change_list, which edits the list file in a locked update and then brings List1 into
 * line with it. Each learner also has a results file, created before the name is listed and
 * removed only after the name has left the saved list.
 */
#include "windows/results/frmsiyousya.h"

#include "core/cp932.h"
#include "core/learner_list.h"
#include "core/learner_records.h"
#include "core/name_order.h"
#include "core/platform.h"
#include "core/program_folder.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "windows/common/controls.h"
#include "windows/common/named_action.h"
#include "windows/common/fonts.h"
#include "windows/common/furigana_text.h"
#include "windows/common/layout.h"
#include "windows/common/palette.h"
#include "windows/common/teacher_gate.h"
#include "windows/results/frmmatomete.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The design is laid out in twips, 15 to the pixel of an 800×600 screen.
constexpr float pixels_per_twip = 1.0f / 15;

const QString rename_title = QStringLiteral("名前を変える。");
const QString bulk_title = QStringLiteral("まとめて いれる");
// Used at both places where a duplicate shows up: in refusal(), against the names in the window,
// and after the locked update, against those in the file.
const QString same_name = QStringLiteral("同じ名前はだめです。");
const QString unusable_name = QStringLiteral("この名前は使えません。");

// The first character of the name that a file in code page 932 cannot hold.
QString unstorable_character(const QString &name)
{
    // Steps by whole characters, not by UTF-16 units. In 𠮷田 the first character is a surrogate
    // pair, so i goes from 0 to 2 and the pair is tested and reported as one.
    for (qsizetype i = 0; i < name.size();) {
        const qsizetype length = name[i].isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        const QString character = name.mid(i, length);
        if (!cp932::can_store(character))
            return character;
        i += length;
    }
    // Empty means that every character can be stored.
    return QString();
}

} // namespace

frmsiyousya::frmsiyousya(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmsiyousya"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("学習者を決めよう"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The order matters: create_menus hangs the menu bar on the layout made here, and form_load
    // clicks option buttons whose handlers use both the controls and the menu actions.
    create_controls();
    create_menus();
    show_furigana(this);
    form_load();
}

void frmsiyousya::create_controls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window takes its size from client, which set_form gives a fixed size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    set_colours(client, QColor(0xC0, 0xFF, 0xFF));
    layout->addWidget(client);

    const QColor cyan(0x00, 0xFF, 0xFF);
    Option1 = make_button(client, QStringLiteral("Option1"), QStringLiteral("みんなで学習する"),
        {.face = cyan, .tooltip = QStringLiteral("いろいろな人が自由にするとき"), .auto_default = false});
    Option2 = make_button(client, QStringLiteral("Option2"), QStringLiteral("学習者をえらぶ"),
        {.face = cyan, .tooltip = QStringLiteral("自分だけの学習の記録をつけるとき"), .auto_default = false});
    Option3 = make_button(client, QStringLiteral("Option3"), QStringLiteral("新しい学習者"),
        {.face = cyan, .tooltip = QStringLiteral("学習者が新しくなるとき"), .auto_default = false});
    // The exclusive group unchecks the other two when one is clicked. A click on the option
    // already checked still emits clicked, so its handler runs again.
    auto *modes = new QButtonGroup(this);
    modes->setExclusive(true);
    for (QPushButton *option : {Option1, Option2, Option3}) {
        option->setCheckable(true);
        modes->addButton(option);
    }

    Text1 = new QLineEdit(client);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("新しい学習者の名前"));
    Text1->hide();

    cmddel = make_button(client, QStringLiteral("cmddel"), QStringLiteral("学習者を消す"),
        {.face = QColor(0xFF, 0x00, 0xFF), .tooltip = QStringLiteral("学習者を消します。"), .auto_default = false});

    List1 = new QListWidget(client);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("学習者"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->hide();

    Command2 = make_button(client, QStringLiteral("Command2"), QStringLiteral("決定"),
        {.face = QColor(0x00, 0xFF, 0x00), .tooltip = QStringLiteral("学習を始めます。"), .auto_default = false});
    cmdmatomete = make_button(client, QStringLiteral("cmdmatomete"), QStringLiteral("まとめて いれる"),
        {.face = QColor(0xFF, 0xFF, 0xFF), .tooltip = QStringLiteral("たくさんの学習者を、いちどに入れます。"),
         .auto_default = false});

    connect(Option1, &QPushButton::clicked, this, &frmsiyousya::Option1_click);
    connect(Option2, &QPushButton::clicked, this, &frmsiyousya::Option2_click);
    connect(Option3, &QPushButton::clicked, this, &frmsiyousya::Option3_click);
    connect(List1, &QListWidget::itemSelectionChanged, this, &frmsiyousya::List1_click);
    connect(Text1, &QLineEdit::textChanged, this, &frmsiyousya::Text1_change);
    connect(Command2, &QPushButton::clicked, this, &frmsiyousya::Command2_click);
    connect(cmddel, &QPushButton::clicked, this, &frmsiyousya::cmddel_click);
    connect(cmdmatomete, &QPushButton::clicked, this, &frmsiyousya::cmdmatomete_click);
}

// Places are in twips and use bairitu, fonts are in points and use kakudai. At an enlargement of 1
// the client area is 6840 / 15 = 456 by 3690 / 15 = 246 pixels.
void frmsiyousya::set_form()
{
    setFont(make_font(mincho, 9 * kakudai));
    client->setFixedSize(scaled(6840, bairitu), scaled(3690, bairitu));
    set_cont_scaled(Option1, bairitu, 2055, 495, 240, 120);
    set_cont_scaled(Option2, bairitu, 2055, 495, 2400, 120);
    set_cont_scaled(Option3, bairitu, 2055, 495, 4560, 120);
    set_cont_scaled(Text1, bairitu, 3255, 495, 240, 720);
    set_cont_scaled(cmddel, bairitu, 2055, 495, 4560, 720);
    set_cont_scaled(List1, bairitu, 2535, 1950, 480, 1320);
    set_cont_scaled(Command2, bairitu, 2295, 1575, 3960, 1560);
    // Below 決定, where the design leaves room.
    set_cont_scaled(cmdmatomete, bairitu, 2295, 375, 3960, 3240);
    cmdmatomete->setFont(make_font(mincho, 10.5 * kakudai));
    for (QPushButton *button : {Option1, Option2, Option3, cmddel})
        button->setFont(make_font(mincho, 12 * kakudai));
    Text1->setFont(make_font(mincho, 15.75 * kakudai));
    List1->setFont(make_font(mincho, 15.75 * kakudai));
    Command2->setFont(make_font(mincho, 20.25 * kakudai, true));
}

void frmsiyousya::create_menus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menubar"));
    layout()->setMenuBar(bar);
    QMenu *mnuerabu = bar->addMenu(QStringLiteral("えらぶ"));
    mnuerabu->setObjectName(QStringLiteral("mnuerabu"));
    mnusubetekesu = make_action(this, "mnusubetekesu", QStringLiteral("学習者をすべて消す"));
    mnugakusyu = make_action(this, "mnugakusyu", QStringLiteral("学習をする"));
    mnuowari = make_action(this, "mnuowari", QStringLiteral("おわり"));
    mnuerabu->addAction(mnusubetekesu);
    mnuerabu->addSeparator();
    mnuerabu->addAction(mnugakusyu);
    mnuerabu->addSeparator();
    mnuerabu->addAction(mnuowari);
    enlarge_menus(bar);

    connect(mnusubetekesu, &QAction::triggered, this, &frmsiyousya::mnusubetekesu_click);
    // The same slot as the 決定 button, so the menu follows erabi_mode too.
    connect(mnugakusyu, &QAction::triggered, this, &frmsiyousya::Command2_click);
    connect(mnuowari, &QAction::triggered, this, &frmsiyousya::mnuowari_click);
}

void frmsiyousya::form_load()
{
    // Both factors must be set before set_form, which computes every size from them.
    kakudai = screen_enlargement(this);
    bairitu = pixels_per_twip * kakudai;
    set_form();
    // Sized first, so that the centring works with the final size.
    adjustSize();
    centre_on_screen(this);
    program_folder::make_current();
    const learner_list::List list = learner_list::read(path_of(learner_list::file_name));
    List1->addItems(name_order::sorted(list.names));

    auto &s = mkanji2::state();
    // Puts the window into the everyone mode as a starting point; with learners in the list,
    // Option2 is clicked on top of it below.
    Option1->click();
    s.kojin_gakusyu = false;
    s.gakusyusya_mei.clear();
    erabi_mode = 0;
    if (!list.names.isEmpty()) {
        s.kojin_gakusyu = true;
        Option2->click();
        erabi_mode = 1;
        select_name(0);
    } else {
        // Without learners there is nothing to choose or delete, so those controls are withdrawn.
        // show_list brings them back after a bulk addition.
        Option2->hide();
        s.kojin_gakusyu = false;
        mnusubetekesu->setEnabled(false);
        cmddel->hide();
    }
}

QString frmsiyousya::path_of(const QString &file_name) const
{
    return QDir(program_folder::path()).filePath(file_name);
}

void frmsiyousya::set_names(const QStringList &listed)
{
    // Refilling would drop the selection, so an unchanged list is left alone. After a real change
    // no row is selected until the caller selects one.
    if (listed == names())
        return;
    List1->clear();
    List1->addItems(listed);
}

QStringList frmsiyousya::names() const
{
    QStringList listed;
    for (int row = 0; row < List1->count(); ++row)
        listed << List1->item(row)->text();
    return listed;
}

void frmsiyousya::select_name(int row)
{
    List1->setCurrentRow(row);
    // Also when the row was already the current one.
    List1_click();
}

// The change works on the list that the update hands it, which may differ from the window's, and
// returns whether the file is to be written. The result is false only when the update failed,
// which has then been reported. A change that declines to write still gives true, and the window
// takes over the names found, including any that another copy added.
bool frmsiyousya::change_list(const std::function<bool(QStringList &)> &change)
{
    // Starts as the window's own names, so that List1 stays as it is should the update end without
    // running the change.
    QStringList after = names();
    const LockedChange outcome = learner_list::update(path_of(learner_list::file_name), [&](QStringList &listed) {
        const bool write = change(listed);
        // Kept in あいうえお order, in the window and in the file.
        listed = name_order::sorted(listed);
        after = listed;
        return write;
    });
    if (outcome == LockedChange::failed) {
        tell_not_saved();
        return false;
    }
    set_names(after);
    return true;
}

void frmsiyousya::tell_not_saved()
{
    platform().message_box(QStringLiteral("保存できませんでした。"), QStringLiteral("エラー"), MessageButtons::ok);
}

void frmsiyousya::Option1_click()
{
    auto &s = mkanji2::state();
    s.kojin_gakusyu = false;
    Command2->setEnabled(true);
    cmddel->setEnabled(false);
    erabi_mode = 0;
    s.gakusyusya_mei.clear();
    Text1->hide();
    List1->hide();
}

void frmsiyousya::Option2_click()
{
    mkanji2::state().kojin_gakusyu = true;
    // With an empty list there is no row to select, so List1 and the 決定 button are left as they
    // were.
    if (List1->count() > 0) {
        List1->show();
        select_name(0);
        Command2->setEnabled(true);
    }
    erabi_mode = 1;
    Text1->hide();
}

void frmsiyousya::Option3_click()
{
    mkanji2::state().kojin_gakusyu = true;
    // Stays disabled until Text1_change sees an edit.
    Command2->setEnabled(false);
    cmddel->setEnabled(false);
    Text1->show();
    Text1->setFocus();
    erabi_mode = 2;
}

void frmsiyousya::List1_click()
{
    // Clearing the list or the selection also leads here, and then there is no learner to act on.
    if (List1->selectedItems().isEmpty())
        return;
    Command2->setEnabled(true);
    mnugakusyu->setEnabled(true);
    cmddel->setEnabled(true);
}

// Runs on every edit, even one that empties the box; add_learner ignores an empty name.
void frmsiyousya::Text1_change()
{
    Command2->setEnabled(true);
    mnugakusyu->setEnabled(true);
}

// Mode 0 closes with an empty name. Mode 1 closes only with a selected learner, otherwise the
// window stays open. Mode 2 leaves the closing to add_learner, which does so only after the name
// has been saved.
void frmsiyousya::Command2_click()
{
    auto &s = mkanji2::state();
    if (erabi_mode == 0) {
        s.gakusyusya_mei.clear();
        close();
    } else if (erabi_mode == 1) {
        const auto selected = List1->selectedItems();
        s.gakusyusya_mei = selected.isEmpty() ? QString() : selected.first()->text();
        if (!s.gakusyusya_mei.isEmpty())
            close();
    } else {
        add_learner();
    }
}

void frmsiyousya::add_learner()
{
    auto &s = mkanji2::state();
    if (Text1->text().isEmpty())
        return;
    // Stored as CP932 spells it, so that the list and the file name agree.
    const QString name = cp932::to_windows_spelling(Text1->text());
    // Set before the checks, so every failing path below has to clear it again: refuse_name does,
    // and so does the branch for a failed save. closeEvent tells from this name whether a learner
    // was chosen.
    s.gakusyusya_mei = name;
    // A first check against the names in the window. The file may hold more by now, so
    // list_new_learners looks again during the locked update.
    if (const QString why = refusal(name, names()); !why.isEmpty()) {
        refuse_name(why);
        return;
    }
    QStringList listed_elsewhere;
    const bool added = !list_new_learners({name}, listed_elsewhere).isEmpty();
    if (!listed_elsewhere.isEmpty()) {
        refuse_name(same_name);
        return;
    }
    // Neither added nor listed elsewhere: the results file or the list could not be saved, and the
    // user has been told already. The typed text is kept for another try.
    if (!added) {
        s.gakusyusya_mei.clear();
        return;
    }
    close();
}

// Returns the message to show, or an empty string for a usable name. The name must already be in
// its CP932 spelling, because the comparison with the list is exact. The unstorable character is
// looked for before the general checks, so that the message can name it.
QString frmsiyousya::refusal(const QString &name, const QStringList &listed) const
{
    if (listed.contains(name))
        return same_name;
    if (const QString character = unstorable_character(name); !character.isEmpty())
        return QStringLiteral("「%1」の字はファイルに書けないので、この名前は使えません。").arg(character);
    if (!learner_list::may_add_name(name) || learner_list::names_own_file(program_folder::path(), name))
        return unusable_name;
    return QString();
}

// Returns the names that were really added and puts those already in the file into
// listed_elsewhere. If a results file cannot be created, the loop stops but keeps what it has:
// with A, B, C and a failure at B, A is still saved, B and C are not, and the error is shown. If
// the list itself cannot be saved, the result is empty.
QStringList frmsiyousya::list_new_learners(const QStringList &new_names, QStringList &listed_elsewhere)
{
    QStringList added;
    bool created = true;
    const bool changed = change_list([&](QStringList &listed) {
        for (const QString &name : new_names) {
            // Another copy of the program may have added the same name meanwhile.
            if (listed.contains(name)) {
                listed_elsewhere << name;
                continue;
            }
            // Created before the name is listed, so no name gets into the list without its results
            // file having been made.
            if (!LearnerRecords::of_learner(program_folder::path(), name).create()) {
                created = false;
                break;
            }
            listed << name;
            added << name;
        }
        // Nothing new means that the file need not be written.
        return !added.isEmpty();
    });
    if (!created)
        tell_not_saved();
    return changed ? added : QStringList();
}

void frmsiyousya::cmdmatomete_click()
{
    frmmatomete sheet(this);
    if (sheet.exec() == QDialog::Accepted)
        add_learners(sheet.names());
}

// Sorts the names into fit and refused, adds the fit ones in a single update and reports both in
// one message.
void frmsiyousya::add_learners(const QStringList &typed)
{
    QStringList fit, refused;
    for (const QString &entered : typed) {
        const QString name = cp932::to_windows_spelling(entered);
        // Checked against the names accepted so far as well. If B is already listed and A, B, A is
        // typed, the first A fits, while B and the second A are refused as duplicates.
        const QString why = refusal(name, names() + fit);
        if (why.isEmpty())
            fit << name;
        else
            refused << QStringLiteral("・%1　%2").arg(name, why);
    }
    QStringList listed_elsewhere;
    const QStringList added = fit.isEmpty() ? QStringList() : list_new_learners(fit, listed_elsewhere);
    // These passed the check against the window but turned out to be in the file already.
    for (const QString &name : listed_elsewhere)
        refused << QStringLiteral("・%1　%2").arg(name, same_name);
    QString text = QStringLiteral("%1人を入れました。").arg(added.size());
    if (!refused.isEmpty())
        text += QStringLiteral("\r入れなかった名前：\r") + refused.join(u'\r');
    platform().message_box(text, bulk_title, MessageButtons::ok);
    // The window may have opened with an empty list and its choosing controls hidden, so it is
    // switched to the state for a filled list.
    if (List1->count() > 0)
        show_list();
}

// Choose mode over the list, as a window opened with learners shows it.
void frmsiyousya::show_list()
{
    Option2->show();
    cmddel->show();
    mnusubetekesu->setEnabled(true);
    // Last, because Option2_click shows List1 and selects its first row, which in turn enables 決定
    // and 学習者を消す.
    Option2->click();
}

void frmsiyousya::refuse_name(const QString &message)
{
    platform().message_box(message, rename_title, MessageButtons::ok);
    Text1->clear();
    Text1->setFocus();
    // Must come after clear(): emptying the box emits textChanged, and Text1_change would enable
    // the button again.
    Command2->setEnabled(false);
    mkanji2::state().gakusyusya_mei.clear();
}

void frmsiyousya::cmddel_click()
{
    const int row = List1->currentRow();
    // A row can be current without being selected, so both are tested. The test for -1 comes
    // first, since item(-1) gives no item to ask.
    if (row < 0 || !List1->item(row)->isSelected())
        return;
    if (!teacher_allows())
        return;
    program_folder::make_current();
    if (platform().message_box(QStringLiteral("消していいですか。"), QStringLiteral("学習者の削除"),
                               MessageButtons::yes_no)
        != MessageAnswer::yes)
        return;
    // The list first: a learner whose list cannot be saved keeps the results file.
    const QString name = List1->item(row)->text();
    // Removes by name, not by row, because the list in the file may have other rows than the
    // window. The name was copied beforehand, as a refresh of List1 deletes its items.
    if (!change_list([&](QStringList &listed) {
            listed.removeOne(name);
            return true;
        }))
        return;
    LearnerRecords::of_learner(program_folder::path(), name).remove();
    // The last learner is gone: back to the everyone mode. Option1 is clicked before Option2 is
    // hidden, so that the checked option is a visible one.
    if (List1->count() == 0) {
        List1->hide();
        Option1->click();
        Option2->hide();
    } else {
        select_name(List1->count() - 1);
    }
}

// Deletes in the same order as cmddel_click: the teacher's permission, the confirmation, the list,
// then the results files.
void frmsiyousya::mnusubetekesu_click()
{
    if (!teacher_allows())
        return;
    program_folder::make_current();
    if (platform().message_box(QStringLiteral("消していいですか。"), QStringLiteral("学習者をすべて削除"),
                               MessageButtons::yes_no)
        != MessageAnswer::yes)
        return;
    // The names this window shows; one added meanwhile by another copy stays.
    const QStringList deleted = names();
    if (!change_list([&](QStringList &listed) {
            listed.removeIf([&](const QString &name) { return deleted.contains(name); });
            return true;
        }))
        return;
    // Goes by the names noted before the update, since List1 by now shows what is left.
    for (const QString &name : deleted)
        LearnerRecords::of_learner(program_folder::path(), name).remove();
    // Only names added by another copy can be left. If the window showed A and B and the file held
    // A, B and C, then C remains and is selected.
    if (List1->count() > 0) {
        select_name(List1->count() - 1);
        return;
    }
    List1->hide();
    Option1->click();
    Option2->hide();
    mnusubetekesu->setEnabled(false);
}

void frmsiyousya::mnuowari_click() { mkanji2::end_program(); }

void frmsiyousya::closeEvent(QCloseEvent *event)
{
    auto &s = mkanji2::state();
    // Option2 and Option3 set kojin_gakusyu as soon as they are clicked. If the window is then
    // closed from its title bar without a learner, the flag is taken back here, so it never stays
    // set with an empty name.
    if (s.gakusyusya_mei.isEmpty())
        s.kojin_gakusyu = false;
    QDialog::closeEvent(event);
}

void frmsiyousya::keyPressEvent(QKeyEvent *event)
{
    // No cancel button: Esc closes nothing.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would reject itself on Esc. Accepting the event also keeps it from being passed
        // on to the parent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
