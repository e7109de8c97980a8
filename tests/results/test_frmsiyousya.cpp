// The learner window: its modes, adding, choosing and deleting learners, and
// names that cannot be learners.

#include "core/cp932.h"
#include "core/learner_list.h"
#include "core/program_folder.h"
#include "core/results_file.h"
#include "core/shared_state.h"
#include "tests/results/results_tests.h"
#include "tests/support/test_registry.h"
#include "windows/results/frmsiyousya.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The list file and an empty results file for every name, in the program
// folder or the folder given.
void install_learners(const TestEnvironment &env, const QStringList &names, const QString &folder = {})
{
    // The names are turned into full paths here, so the same helper serves a folder that is not
    // the environment's own.
    const QDir into(folder.isEmpty() ? env.program_folder() : folder);
    // The list begins with its count between two spaces, for example " 2 \r\n", and then has one
    // name a line without quotes. The whole text is put into CP932 when it is written.
    QString list = QStringLiteral(" %1 \r\n").arg(names.size());
    for (const QString &name : names) {
        list += name + QStringLiteral("\r\n");
        env.write_bytes(into.filePath(QStringLiteral("k3%1.dat").arg(name)), "0\r\n");
    }
    env.write_bytes(into.filePath(QStringLiteral("k3siyou.dat")), sjis(list));
}

// Delivers the waiting deletions first, since a window released with deleteLater would otherwise
// still exist right after it closed. The QPointer is null only once the window is destroyed.
bool unloaded(const QPointer<frmsiyousya> &window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull();
}

// Every file under a folder, with its bytes, and every folder.
QMap<QString, QByteArray> files_under(const QString &folder)
{
    // A map sorted by path, so two snapshots compare equal whatever order the folder is walked in.
    QMap<QString, QByteArray> found;
    // Hidden entries count too, so a leftover whose name starts with a dot would show up in the
    // comparison.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        QFile file(entry.filePath());
        // Folders get a fixed mark in place of bytes, so that a new empty folder also makes two
        // snapshots differ. A file that cannot be opened is marked with a question mark.
        if (entry.isDir())
            found[entry.filePath()] = "<folder>";
        else
            found[entry.filePath()] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
    }
    return found;
}

// Another copy of the program on the same folder adds a learner meanwhile.
void other_copy_adds(const TestEnvironment &env, const QString &name)
{
    // The results file is created inside the list's own update, and its success is the lambda's
    // result, so the name is written to the list only together with its file. The name goes at the
    // end, unsorted, unlike a name added in the window.
    const LockedChange added = learner_list::update(env.file(learner_list::file_name), [&](QStringList &names) {
        names << name;
        return results_file::create_empty(env.file(results_file::name_for(true, name)));
    });
    QCOMPARE(added, LockedChange::written);
}

// The names as the window shows them, in row order, to be held against the list on disk.
QStringList shown_names(const frmsiyousya *window)
{
    QStringList names;
    for (int row = 0; row < window->List1->count(); ++row)
        names << window->List1->item(row)->text();
    return names;
}

const QString delete_one = QStringLiteral("学習者の削除");
const QString delete_all = QStringLiteral("学習者をすべて削除");
// Deleting one learner and deleting all ask the same question. Only the box title tells them
// apart, which is why the tests always check both texts.
const QString may_delete = QStringLiteral("消していいですか。");

} // namespace

// The three option buttons stand for the modes in erabi_mode: Option1 is 0, everyone; Option2 is
// 1, choosing from the list; Option3 is 2, a new learner. Command2 and the menu item mnugakusyu
// both decide. Each test makes its own TestEnvironment and checks the window, the files and the
// shared state, since later windows depend on kojin_gakusyu and gakusyusya_mei.
class TestFrmsiyousya : public QObject {
    Q_OBJECT

private slots:
    void an_empty_list_opens_for_everyone();
    void learners_open_choosing_the_first();
    void choosing_the_second_learner();
    void adding_a_learner();
    void a_listed_name_is_refused();
    void names_that_differ_in_case_or_width_are_different();
    void unsafe_names_are_refused_data();
    void unsafe_names_are_refused();
    void deciding_without_a_name_stays();
    void deleting_the_middle_of_three();
    void deleting_the_only_learner();
    void deleting_all_learners();
    void close_box_returns_to_everyone();
    void failed_saves_change_nothing();
    void an_unreadable_list_is_kept_beside_it();
    void owari_ends_the_program();
    void changes_go_onto_the_list_as_another_copy_left_it_data();
    void changes_go_onto_the_list_as_another_copy_left_it();
};

void TestFrmsiyousya::an_empty_list_opens_for_everyone()
{
    TestEnvironment env;
    env.install_shipped_files();
    auto *window = new frmsiyousya;
    // Needed before the checks below: isVisible is false for every child of a window that has not
    // been shown.
    window->show();
    QCOMPARE(window->windowTitle(), QStringLiteral("学習者を決めよう"));
    QVERIFY(window->Option1->isChecked());
    QVERIFY(window->Option1->isVisible());
    QVERIFY(window->Option3->isVisible());
    QVERIFY(window->Command2->isVisible() && window->Command2->isEnabled());
    // With no learner on the list there is nothing to choose or delete, so the choosing option,
    // the list and both ways of deleting are hidden or disabled.
    QVERIFY(!window->Option2->isVisible());
    QVERIFY(!window->cmddel->isVisible());
    QVERIFY(!window->Text1->isVisible());
    QVERIFY(!window->List1->isVisible());
    QVERIFY(!window->mnusubetekesu->isEnabled());
    QCOMPARE(window->erabi_mode, 0);
    QVERIFY(!mkanji2::state().kojin_gakusyu);
    QCOMPARE(window->findChild<QWidget *>("client")->size(), QSize(456, 246));
    QCOMPARE(window->Command2->geometry(), QRect(264, 104, 153, 105));
    // The window is its client under the menus, and cannot be stretched.
    QCOMPARE(window->width(), 456);
    // Equal smallest and largest sizes are how Qt fixes a window's size.
    QCOMPARE(window->minimumSize(), window->maximumSize());
}

void TestFrmsiyousya::learners_open_choosing_the_first()
{
    TestEnvironment env;
    install_learners(env, {"たろう", "はなこ"});
    // Left over from an earlier choice, and はなこ is on the list. The window must still start at the
    // first name, たろう.
    mkanji2::state().gakusyusya_mei = QStringLiteral("はなこ");
    auto *window = new frmsiyousya;
    window->show();
    QVERIFY(window->Option2->isChecked());
    QCOMPARE(window->erabi_mode, 1);
    QVERIFY(window->List1->isVisible());
    QCOMPARE(window->List1->count(), 2);
    QCOMPARE(window->List1->selectedItems().value(0)->text(), QStringLiteral("たろう"));
    QVERIFY(window->cmddel->isVisible() && window->cmddel->isEnabled());
    QVERIFY(window->Command2->isEnabled() && window->mnugakusyu->isEnabled());
    QVERIFY(window->mnusubetekesu->isEnabled());
    // Set as soon as the window opens on a list with names, before anything is decided, while the
    // name itself stays empty until then.
    QVERIFY(mkanji2::state().kojin_gakusyu);
    // The last choice is not remembered.
    QCOMPARE(mkanji2::state().gakusyusya_mei, QString());

    // Back from new-learner mode, the first name is chosen again and can be deleted.
    window->Option3->click();
    // The delete button works on the chosen learner, so it is disabled while a new name is being
    // typed.
    QVERIFY(!window->cmddel->isEnabled());
    window->Option2->click();
    QVERIFY(window->cmddel->isEnabled());
    QVERIFY(!window->Text1->isVisible());
}

void TestFrmsiyousya::choosing_the_second_learner()
{
    TestEnvironment env;
    install_learners(env, {"たろう", "はなこ"});
    QPointer<frmsiyousya> window = new frmsiyousya;
    window->show();
    window->List1->setCurrentRow(1);
    window->Command2->click();
    QVERIFY(unloaded(window));
    // The decision leaves the window only through these two shared fields, the flag and the name.
    QVERIFY(mkanji2::state().kojin_gakusyu);
    QCOMPARE(mkanji2::state().gakusyusya_mei, QStringLiteral("はなこ"));
    // Everyone again, through the menu item.
    window = new frmsiyousya;
    window->Option1->click();
    // The menu item does the same as Command2. Deciding for everyone clears both the flag and the
    // name chosen before.
    window->mnugakusyu->trigger();
    QVERIFY(unloaded(window));
    QVERIFY(!mkanji2::state().kojin_gakusyu);
    QCOMPARE(mkanji2::state().gakusyusya_mei, QString());
}

void TestFrmsiyousya::adding_a_learner()
{
    TestEnvironment env;
    install_learners(env, {"たろう"});
    // Not a complete table, and it need not be: the test only checks that adding a learner leaves
    // these bytes alone.
    const QByteArray everyone = "2\r\n\"a\"\r\n";
    env.write_bytes("kanji23.dat", everyone);
    QPointer<frmsiyousya> window = new frmsiyousya;
    window->show();
    window->Option3->click();
    QVERIFY(window->Text1->isVisible());
    QVERIFY(window->List1->isVisible());
    // Command2 stays disabled as long as the name box is empty, and comes on with the first text.
    QVERIFY(!window->Command2->isEnabled());
    // What a Linux input method types for the wave dash is stored as Windows spells it.
    type_text(window->Text1, QStringLiteral("じろう〜"));
    QVERIFY(window->Command2->isEnabled());
    window->Command2->click();
    QVERIFY(unloaded(window));
    // In あいうえお order.
    QCOMPARE(env.read_bytes("k3siyou.dat"), sjis(QStringLiteral(" 2 \r\nじろう～\r\nたろう\r\n")));
    // A new learner's table is created with spaces around the 0, like the list's count line, while
    // erasing in the results window writes "0\r\n".
    QCOMPARE(env.read_bytes("k3じろう～.dat"), QByteArray(" 0 \r\n"));
    QCOMPARE(env.read_bytes("kanji23.dat"), everyone);
    QVERIFY(mkanji2::state().kojin_gakusyu);
    // The shared name has the converted wave dash too, so it matches both the list and the name of
    // the results file.
    QCOMPARE(mkanji2::state().gakusyusya_mei, QStringLiteral("じろう～"));
}

void TestFrmsiyousya::a_listed_name_is_refused()
{
    TestEnvironment env;
    install_learners(env, {"たろう", "Hanako"});
    // Taken before the window opens, so the comparison at the end covers opening it as well as the
    // refused name.
    const auto before = files_under(env.program_folder());
    QPointer<frmsiyousya> window = new frmsiyousya;
    window->show();
    window->Option3->click();
    type_text(window->Text1, QStringLiteral("Hanako"));
    env.platform.expect_box(QStringLiteral("同じ名前はだめです。"), QStringLiteral("名前を変える。"),
                            MessageButtons::ok);
    window->Command2->click();
    env.platform.verify_all_boxes_shown();
    QVERIFY(!unloaded(window));
    QCOMPARE(window->Text1->text(), QString());
    // focusWidget gives the child that would have the focus inside this window, so the check holds
    // even when the window is not the active one.
    QCOMPARE(window->focusWidget(), window->Text1);
    QVERIFY(!window->Command2->isEnabled());
    // The refusal stays in new-learner mode with an empty box, ready for another name.
    QCOMPARE(window->erabi_mode, 2);
    QCOMPARE(mkanji2::state().gakusyusya_mei, QString());
    QCOMPARE(files_under(env.program_folder()), before);
}

void TestFrmsiyousya::names_that_differ_in_case_or_width_are_different()
{
    TestEnvironment env;
    install_learners(env, {"Hanako"});
    for (const QString name : {QStringLiteral("hanako"), QStringLiteral("Ｈａｎａｋｏ")}) {
        // A new window each time round, so the second name is checked against the list that the
        // first one has already changed.
        QPointer<frmsiyousya> window = new frmsiyousya;
        window->Option3->click();
        type_text(window->Text1, name);
        window->Command2->click();
        QVERIFY(unloaded(window));
    }
    // All three are kept as separate learners, ordered with capital before small letters and the
    // full-width spelling last.
    QCOMPARE(env.read_bytes("k3siyou.dat"), sjis(QStringLiteral(" 3 \r\nHanako\r\nhanako\r\nＨａｎａｋｏ\r\n")));
}

void TestFrmsiyousya::unsafe_names_are_refused_data()
{
    QTest::addColumn<QString>("name");
    // The message expected for the name. Most rows get the general one; a name with a character
    // that has no CP932 form is told which character it is.
    QTest::addColumn<QString>("why");
    const QString unusable = QStringLiteral("この名前は使えません。");
    // The name becomes part of a file name, k3 then the name then .dat, so a path separator in it
    // would lead to another folder.
    QTest::newRow("parent folder") << QStringLiteral("../x") << unusable;
    QTest::newRow("slash") << QStringLiteral("a/b") << unusable;
    QTest::newRow("from the root") << QStringLiteral("/../../tmp/x") << unusable;
    QTest::newRow("backslash") << QStringLiteral("..\\x") << unusable;
    QTest::newRow("comma") << QStringLiteral("a,b") << unusable;
    QTest::newRow("double quote") << QStringLiteral("\"a") << unusable;
    QTest::newRow("leading space") << QStringLiteral(" a") << unusable;
    // Apart from the space this is the learner already on the list. It is refused as an unusable
    // name and not as a repeated one.
    QTest::newRow("trailing space beside the same name") << QStringLiteral("たろう ") << unusable;
    QTest::newRow("leading full-width space") << QStringLiteral("\u3000a") << unusable;
    QTest::newRow("trailing full-width space") << QStringLiteral("a\u3000") << unusable;
    QTest::newRow("no CP932 form")
        << QStringLiteral("は한な") << QStringLiteral("「한」の字はファイルに書けないので、この名前は使えません。");
    // This character takes two UTF-16 units. The message has to show it whole, not just the first
    // half.
    QTest::newRow("beyond the BMP")
        << QStringLiteral("\U00020BB7子") << QStringLiteral("「\U00020BB7」の字はファイルに書けないので、この名前は使えません。");
    // The overview's row of the everyone table is called so.
    QTest::newRow("everyone's name") << QStringLiteral("みんな") << unusable;
    // Its results file would be k3siyou.dat, the learner list itself.
    QTest::newRow("the list's own name") << QStringLiteral("siyou") << unusable;
}

void TestFrmsiyousya::unsafe_names_are_refused()
{
    QFETCH(QString, name);
    QFETCH(QString, why);
    TestEnvironment env;
    // The program folder inside a folder of this test's own, so that what lands
    // beside it shows too, and nothing another test writes meanwhile.
    QTemporaryDir own;
    const QString folder = own.filePath(QStringLiteral("program"));
    QVERIFY(QDir(own.path()).mkdir(QStringLiteral("program")));
    // Follows TestEnvironment, so that this folder takes the place of the one the environment set.
    // From here on the window reads and writes here, which is why install_learners is given the
    // folder as well.
    program_folder::use(folder);
    QVERIFY(program_folder::make_current());
    install_learners(env, {"たろう"}, folder);
    // Snapshot of the outer folder, not only the program folder, so a file written one level up
    // would be noticed.
    const auto before = files_under(own.path());
    QPointer<frmsiyousya> window = new frmsiyousya;
    window->show();
    window->Option3->click();
    // Put in with setText, which QLineEdit does not validate, so it is the check made on deciding
    // that has to refuse the name.
    window->Text1->setText(name);
    env.platform.expect_box(why, QStringLiteral("名前を変える。"), MessageButtons::ok);
    window->Command2->click();
    env.platform.verify_all_boxes_shown();
    QVERIFY(!unloaded(window));
    QCOMPARE(window->Text1->text(), QString());
    QVERIFY(!window->Command2->isEnabled());
    QCOMPARE(mkanji2::state().gakusyusya_mei, QString());
    window->close();
    // Closing after a refusal goes back to everyone, as closing without any attempt does.
    QVERIFY(!mkanji2::state().kojin_gakusyu);
    QCOMPARE(files_under(own.path()), before);
}

void TestFrmsiyousya::deciding_without_a_name_stays()
{
    TestEnvironment env;
    install_learners(env, {"たろう"});
    QPointer<frmsiyousya> window = new frmsiyousya;
    // The window opens with the first learner selected, so the selection has to be taken away to
    // reach the case of no choice.
    window->List1->clearSelection();
    window->Command2->click();
    QVERIFY(!unloaded(window));
    QCOMPARE(mkanji2::state().gakusyusya_mei, QString());
    window->Option3->click();
    // Command2 is disabled while the box is empty, so the decision is tried through the menu item
    // instead.
    window->mnugakusyu->trigger();
    QVERIFY(!unloaded(window));
    // Nothing is said when no name is given: the window simply stays open.
    QCOMPARE(env.platform.boxes.size(), 0);
}

void TestFrmsiyousya::deleting_the_middle_of_three()
{
    TestEnvironment env;
    install_learners(env, {"あ", "い", "う"});
    auto *window = new frmsiyousya;
    window->show();
    window->List1->setCurrentRow(1);
    // Answered no first: the list and the file must both survive the question before the same row
    // is deleted with yes.
    env.platform.expect_box(may_delete, delete_one, MessageButtons::yes_no, MessageAnswer::no);
    window->cmddel->click();
    QCOMPARE(window->List1->count(), 3);
    QVERIFY(QFileInfo::exists(env.file("k3い.dat")));

    env.platform.expect_box(may_delete, delete_one, MessageButtons::yes_no, MessageAnswer::yes);
    window->cmddel->click();
    env.platform.verify_all_boxes_shown();
    // The count goes down to 2 and the names left keep their order.
    QCOMPARE(env.read_bytes("k3siyou.dat"), sjis(QStringLiteral(" 2 \r\nあ\r\nう\r\n")));
    QVERIFY(!QFileInfo::exists(env.file("k3い.dat")));
    QVERIFY(QFileInfo::exists(env.file("k3あ.dat")));
    QVERIFY(QFileInfo::exists(env.file("k3う.dat")));
    // The selection stays at the same place: row 1 was い and is now う, so pressing delete again
    // would ask about う.
    QCOMPARE(window->List1->selectedItems().value(0)->text(), QStringLiteral("う"));
    QVERIFY(window->cmddel->isEnabled());
}

void TestFrmsiyousya::deleting_the_only_learner()
{
    TestEnvironment env;
    install_learners(env, {"たろう"});
    // The table for everyone is not a learner's, and deleting the last learner must leave it as it
    // is.
    env.write_bytes("kanji23.dat", "0\r\n");
    auto *window = new frmsiyousya;
    window->show();
    // A results file that is already gone is no reason to stop.
    QFile::remove(env.file("k3たろう.dat"));
    env.platform.expect_box(may_delete, delete_one, MessageButtons::yes_no, MessageAnswer::yes);
    window->cmddel->click();
    // The list file itself stays, with a count of 0, and deleting goes through although there was
    // no results file to remove.
    QCOMPARE(env.read_bytes("k3siyou.dat"), QByteArray(" 0 \r\n"));
    QVERIFY(!window->List1->isVisible());
    QVERIFY(window->Option1->isChecked());
    QVERIFY(!window->Option2->isVisible());
    // The button remains in sight but disabled, while a window opened on an empty list does not
    // show it at all.
    QVERIFY(window->cmddel->isVisible() && !window->cmddel->isEnabled());
    QVERIFY(window->mnusubetekesu->isEnabled());
    QVERIFY(!mkanji2::state().kojin_gakusyu);
    QCOMPARE(env.read_bytes("kanji23.dat"), QByteArray("0\r\n"));
}

void TestFrmsiyousya::deleting_all_learners()
{
    TestEnvironment env;
    install_learners(env, {"あ", "い", "う"});
    // A complete table with one record: the count and five quoted fields. It is compared byte for
    // byte after the learners are gone.
    const QByteArray everyone = "1\r\n\"\"\r\n\"26/04/08\"\r\n\"x\"\r\n\"y\"\r\n\"z\"\r\n";
    env.write_bytes("kanji23.dat", everyone);
    auto *window = new frmsiyousya;
    window->show();
    env.platform.expect_box(may_delete, delete_all, MessageButtons::yes_no, MessageAnswer::no);
    window->mnusubetekesu->trigger();
    // After a no the list is untouched; the same menu item is then tried again with yes.
    QCOMPARE(window->List1->count(), 3);
    env.platform.expect_box(may_delete, delete_all, MessageButtons::yes_no, MessageAnswer::yes);
    window->mnusubetekesu->trigger();
    env.platform.verify_all_boxes_shown();
    QCOMPARE(env.read_bytes("k3siyou.dat"), QByteArray(" 0 \r\n"));
    for (const char *name : {"k3あ.dat", "k3い.dat", "k3う.dat"})
        QVERIFY(!QFileInfo::exists(env.file(QString::fromUtf8(name))));
    QCOMPARE(env.read_bytes("kanji23.dat"), everyone);
    QCOMPARE(window->List1->count(), 0);
    QVERIFY(window->Option1->isChecked());
    QVERIFY(!window->Option2->isVisible());
    // Deleting all at once also disables its own menu item, which deleting the last learner singly
    // does not do.
    QVERIFY(!window->mnusubetekesu->isEnabled());
}

void TestFrmsiyousya::close_box_returns_to_everyone()
{
    TestEnvironment env;
    install_learners(env, {"たろう", "はなこ"});
    QPointer<frmsiyousya> window = new frmsiyousya;
    window->show();
    window->List1->setCurrentRow(1);
    // Choosing a row leaves the flag on, so the false checked below is the work of closing the
    // window.
    QVERIFY(mkanji2::state().kojin_gakusyu);
    window->close();
    QVERIFY(unloaded(window));
    QVERIFY(!mkanji2::state().kojin_gakusyu);
    QCOMPARE(mkanji2::state().gakusyusya_mei, QString());
}

void TestFrmsiyousya::failed_saves_change_nothing()
{
    TestEnvironment env;
    install_learners(env, {"たろう"});
    QPointer<frmsiyousya> window = new frmsiyousya;
    window->show();
    // From now on the list cannot be replaced: a folder stands in its way.
    QFile::remove(env.file("k3siyou.dat"));
    // The window opened while the list could still be read, so it shows たろう and can try both to
    // delete and to add.
    QVERIFY(QDir(env.program_folder()).mkdir("k3siyou.dat"));
    const QString failed = QStringLiteral("保存できませんでした。");
    env.platform.expect_box(may_delete, delete_one, MessageButtons::yes_no, MessageAnswer::yes);
    env.platform.expect_box(failed, QStringLiteral("エラー"), MessageButtons::ok);
    window->cmddel->click();
    // The results file may go only if the shorter list is saved. Otherwise a learner still listed
    // would have lost the records.
    QVERIFY(QFileInfo::exists(env.file("k3たろう.dat")));
    QCOMPARE(window->List1->count(), 1);

    window->Option3->click();
    type_text(window->Text1, QStringLiteral("じろう"));
    env.platform.expect_box(failed, QStringLiteral("エラー"), MessageButtons::ok);
    window->Command2->click();
    env.platform.verify_all_boxes_shown();
    QVERIFY(!unloaded(window));
    QCOMPARE(window->List1->count(), 1);
    // The typed name stays in the box after a failed save, so it can be tried again. A refused
    // name is cleared instead.
    QCOMPARE(window->Text1->text(), QStringLiteral("じろう"));
    QCOMPARE(mkanji2::state().gakusyusya_mei, QString());
    window->close();
    QVERIFY(!mkanji2::state().kojin_gakusyu);
}

void TestFrmsiyousya::an_unreadable_list_is_kept_beside_it()
{
    TestEnvironment env;
    // "た" and then a lead byte with nothing after it.
    const QByteArray garbled = " 2 \r\n\x82\xbd\x81";
    env.write_bytes("k3siyou.dat", garbled);
    QPointer<frmsiyousya> window = new frmsiyousya;
    // A list that cannot be read counts as empty, so the window opens as if there were no
    // learners.
    QCOMPARE(window->List1->count(), 0);
    window->Option3->click();
    type_text(window->Text1, QStringLiteral("じろう"));
    window->Command2->click();
    QVERIFY(unloaded(window));
    // The old bytes are found unchanged under the same name with .bak added, and the new list
    // starts with a count of 1.
    QCOMPARE(env.read_bytes("k3siyou.dat.bak"), garbled);
    QCOMPARE(env.read_bytes("k3siyou.dat"), sjis(QStringLiteral(" 1 \r\nじろう\r\n")));
}

void TestFrmsiyousya::owari_ends_the_program()
{
    TestEnvironment env;
    auto *window = new frmsiyousya;
    window->mnuowari->trigger();
    // The test platform only notes that the end was asked for, so the test program itself goes on
    // running.
    QVERIFY(env.platform.ended);
}

void TestFrmsiyousya::changes_go_onto_the_list_as_another_copy_left_it_data()
{
    // A verb and a name, such as "add はなこ", or the fixed text "delete all". The test body picks
    // its path from this text.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("added_elsewhere");
    QTest::addColumn<QStringList>("listed");   // the list file afterwards
    QTest::addColumn<QStringList>("files");    // learners' results files afterwards
    QTest::newRow("add") << "add はなこ" << "じろう" << QStringList{"じろう", "たろう", "はなこ"}
                         << QStringList{"k3じろう.dat", "k3たろう.dat", "k3はなこ.dat"};
    // The one row where the window refuses. じろう stays after たろう, where the other copy put it,
    // which shows that the window did not write the sorted list back.
    QTest::newRow("add the name added elsewhere") << "add じろう" << "じろう" << QStringList{"たろう", "じろう"}
                                                  << QStringList{"k3じろう.dat", "k3たろう.dat"};
    QTest::newRow("delete one") << "delete たろう" << "じろう" << QStringList{"じろう"}
                                << QStringList{"k3じろう.dat"};
    // Delete all takes only the learners this window has shown, here たろう. じろう was added later and
    // stays with the results file.
    QTest::newRow("delete all") << "delete all" << "じろう" << QStringList{"じろう"} << QStringList{"k3じろう.dat"};
}

// The window opened on the list, another copy added a learner since: what
// the window does goes onto the list as it is now, and the other learner stays.
void TestFrmsiyousya::changes_go_onto_the_list_as_another_copy_left_it()
{
    QFETCH(QString, change);
    QFETCH(QString, added_elsewhere);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, files);
    TestEnvironment env;
    install_learners(env, {"たろう"});
    QPointer<frmsiyousya> window = new frmsiyousya;
    window->show();
    // Has to come after the window has read the list, so that what it shows is out of date when it
    // acts.
    other_copy_adds(env, added_elsewhere);
    if (change.startsWith(QStringLiteral("add "))) {
        window->Option3->click();
        // mid(4) drops "add " and leaves the name.
        type_text(window->Text1, change.mid(4));
        // Of the two rows that add, only the refused one ends with two names; the other ends with
        // three. The size therefore tells whether a box is expected.
        if (listed.size() == 2)
            env.platform.expect_box(QStringLiteral("同じ名前はだめです。"), QStringLiteral("名前を変える。"),
                                    MessageButtons::ok);
        window->Command2->click();
    } else if (change == QStringLiteral("delete all")) {
        env.platform.expect_box(may_delete, delete_all, MessageButtons::yes_no, MessageAnswer::yes);
        window->mnusubetekesu->trigger();
        QCOMPARE(shown_names(window), listed);
        // The list stays in view because a learner is left on it, unlike after deleting all when
        // no one was added.
        QVERIFY(window->List1->isVisible());
    } else {
        env.platform.expect_box(may_delete, delete_one, MessageButtons::yes_no, MessageAnswer::yes);
        window->cmddel->click();
        // The window shows the list as it is on disk now, including the learner it did not know of
        // before.
        QCOMPARE(shown_names(window), listed);
    }
    env.platform.verify_all_boxes_shown();
    QString list = QStringLiteral(" %1 \r\n").arg(listed.size());
    for (const QString &name : listed)
        list += name + QStringLiteral("\r\n");
    QCOMPARE(env.read_bytes("k3siyou.dat"), sjis(list));
    // The pattern also matches the learner list, k3siyou.dat, which is taken out next so that only
    // results files are compared.
    QStringList there = QDir(env.program_folder()).entryList({QStringLiteral("k3*.dat")}, QDir::Files);
    there.removeOne(learner_list::file_name);
    there.sort();
    // Both sides are sorted, because only which files exist matters, not their order.
    files.sort();
    QCOMPARE(there, files);
}

REGISTER_TEST(TestFrmsiyousya)

#include "test_frmsiyousya.moc"
