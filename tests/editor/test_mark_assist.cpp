// The editor's mark assist on the real window, headless: once the question and
// the answer are typed, the empty position and length boxes show where the
// answer's reading stands, with its red mark, and the teacher keeps the last word.

#include "app/register_windows.h"
#include "core/cp932.h"
#include "core/dictionary.h"
#include "core/problem_set_file.h"
#include "core/shared_state.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/editor/frmmondai.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

namespace {

// Relies on init() having registered the editor windows. The callers use the pointer and don't
// delete it.
frmmondai *open_editor()
{
    // The cast gives null when the window shown is not a frmmondai.
    auto *editor = qobject_cast<frmmondai *>(navigator::show_editor());
    // Qt gives keyboard focus only inside the active window, so the setFocus() calls in
    // clear_box() and the tests depend on this line.
    QApplication::setActiveWindow(editor);
    return editor;
}

// Position first, then length, as the raw text of the boxes, so an empty box ("") stays distinct
// from a typed 0. Positions count from 1.
QStringList mark_boxes(const frmmondai *editor)
{
    return {editor->Text3->text(), editor->Text4->text()};
}

// The red part of the question.
QString marked(const frmmondai *editor)
{
    // Extra selections are drawn over the text and are not part of it, so the mark has to be read
    // through its cursor. Anything but exactly one selection counts as no mark and gives an empty
    // string.
    const auto marks = editor->Text1->extraSelections();
    return marks.size() == 1 ? marks[0].cursor.selectedText() : QString();
}

// The question with its red part in brackets: にもつを[も]つ.
QString marked_in_place(const frmmondai *editor)
{
    QString question = editor->Text1->toPlainText();
    const auto marks = editor->Text1->extraSelections();
    // Without a single mark the question comes back without brackets, which is what the "no
    // reading there" row expects.
    if (marks.size() != 1)
        return question;
    // The end goes in first, because a bracket at the start would shift the end by one. For はやくはしる
    // with the mark from 3 to 5, ] at 5 and then [ at 3 give はやく[はし]る. The edits touch a copy, not
    // the editor.
    question.insert(marks[0].cursor.selectionEnd(), u']');
    question.insert(marks[0].cursor.selectionStart(), u'[');
    return question;
}

// isVisible() is true only while the window around the label is shown too, so this makes sense
// only after open_editor().
bool note_shown(const frmmondai *editor)
{
    return editor->lblhoka->isVisible();
}

// Empties a box as a teacher does: select everything, then delete.
void clear_box(QWidget *box)
{
    // Real key events take the path of a user's edit: a QLineEdit emits textEdited for them, which
    // it does not do for clear() or setText().
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
}

} // namespace

// QTest finds the private slots through the meta-object, runs init() before each test and each
// data row, and pairs the slot ending in _data with the test of the same name.
class TestMarkAssist : public QObject {
    Q_OBJECT

private slots:
    void init();
    void proposal_fills_the_empty_boxes_data();
    void proposal_fills_the_empty_boxes();
    void every_shipped_problem_gets_its_shipped_mark();
    void proposal_follows_the_typing();
    void the_teacher_keeps_the_last_word();
    void proposed_numbers_follow_and_typed_ones_stay();
    void numbers_from_a_file_follow_when_the_proposal_gave_them();
    void typed_numbers_move_with_their_problem_on_a_delete();
    void without_the_dictionary_the_editor_works_as_before();
};

void TestMarkAssist::init()
{
    // Set again before each test, because without_the_dictionary_the_editor_works_as_before()
    // points the dictionary at an empty folder, and that must not carry over into another test.
    Dictionary::use_folder(QStringLiteral("/usr/share/edict"));
    register_title_windows();
    register_editor_windows();
}

void TestMarkAssist::proposal_fills_the_empty_boxes_data()
{
    // The rows below must stream their values in this column order and with these types. boxes is
    // the expected position and length, red is the question as marked_in_place() writes it, and
    // elsewhere tells whether the note about other places shows.
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("answer_first");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("red");
    QTest::addColumn<bool>("elsewhere");
    QTest::newRow("かわであそぶ 川") << "かわであそぶ"
                                     << "川" << false << QStringList{"1", "2"} << "[かわ]であそぶ" << false;
    // はやく takes positions 1 to 3, so はし starts at 4 with length 2. The ending る belongs to the
    // word but not to the kanji's reading and stays outside the mark.
    QTest::newRow("はやくはしる 走") << "はやくはしる"
                                     << "走" << false << QStringList{"4", "2"} << "はやく[はし]る" << false;
    // Same problem and same result as the row above: the proposal must not depend on which box is
    // filled last.
    QTest::newRow("answer typed first") << "はやくはしる"
                                        << "走" << true << QStringList{"4", "2"} << "はやく[はし]る" << false;
    QTest::newRow("word of two kanji") << "にもつをはこぶ"
                                       << "荷物" << false << QStringList{"1", "3"} << "[にもつ]をはこぶ" << false;
    QTest::newRow("no reading there") << "かわであそぶ"
                                      << "走" << false << QStringList{"", ""} << "かわであそぶ" << false;
    // Several places hold a reading of the answer; the words around them choose.
    QTest::newRow("the も of にもつ is not 持's") << "にもつをもつ"
                                                << "持" << false << QStringList{"5", "1"} << "にもつを[も]つ" << false;
    QTest::newRow("して is not 詩") << "しを声に出して読む"
                                    << "詩" << false << QStringList{"1", "1"} << "[し]を声に出して読む" << false;
    // The kanji of the question count as one position each: 自, て, ん, 車, で come first, so ころ starts
    // at 6.
    QTest::newRow("ころぶ, not the てん of 自てん車")
        << "自てん車でころぶ"
        << "転" << false << QStringList{"6", "2"} << "自てん車で[ころ]ぶ" << false;
    QTest::newRow("ばける, not the が before it")
        << "きつねがばける"
        << "化" << false << QStringList{"5", "1"} << "きつねが[ば]ける" << false;
    QTest::newRow("たすける, not its すける") << "ねこをたすける"
                                              << "助" << false << QStringList{"4", "2"} << "ねこを[たす]ける"
                                              << false;
    QTest::newRow("もち of もちもの, not もの") << "もちものを見る"
                                                << "持" << false << QStringList{"1", "1"} << "[も]ちものを見る"
                                                << false;
    QTest::newRow("なげない, not ない") << "石をなげない"
                                        << "投" << false << QStringList{"3", "1"} << "石を[な]げない" << false;
    QTest::newRow("おいかける, not おに") << "おにがおいかける"
                                          << "追" << false << QStringList{"4", "1"} << "おにが[お]いかける"
                                          << false;
    // かわ stands at 1 and at 4 and nothing around it decides, so the first is marked and the note
    // tells the teacher about the rest.
    QTest::newRow("two places alike: the first, and the note")
        << "かわでかわをみる"
        << "川" << false << QStringList{"1", "2"} << "[かわ]でかわをみる" << true;
}

void TestMarkAssist::proposal_fills_the_empty_boxes()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(bool, answer_first);
    QFETCH(QStringList, boxes);
    QFETCH(QString, red);
    QFETCH(bool, elsewhere);
    TestEnvironment env;
    frmmondai *editor = open_editor();
    if (answer_first)
        type_text(editor->Text2, answer);
    type_text(editor->Text1, question);
    if (!answer_first)
        type_text(editor->Text2, answer);
    QCOMPARE(mark_boxes(editor), boxes);
    QCOMPARE(marked_in_place(editor), red);
    QCOMPARE(note_shown(editor), elsewhere);
    if (elsewhere)
        QCOMPARE(editor->lblhoka->text(), QStringLiteral("ほかの ところにも あります"));
    // The proposal is stored like typed numbers.
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    // The click on cmdtugi has stored the first problem at index 0. Empty boxes convert to 0 here,
    // so the row without a reading expects 0 and 0 in the state.
    const auto &s = mkanji2::state();
    QCOMPARE(int(s.ichi[0]), boxes[0].toInt());
    QCOMPARE(int(s.mojisu[0]), boxes[1].toInt());
    // The editor now shows the next problem, so a note raised by the previous one must be gone.
    QVERIFY(!note_shown(editor));
}

// The sets the program ships, pasted into the editor question by question.
void TestMarkAssist::every_shipped_problem_gets_its_shipped_mark()
{
    TestEnvironment env;
    frmmondai *editor = open_editor();
    const QDir shipped(qEnvironmentVariable("FUDEMARU_PROGRAM_FOLDER"));
    const QStringList names = shipped.entryList({QStringLiteral("*.ka3")}, QDir::Files, QDir::Name);
    // A folder without .ka3 files fails here; otherwise the loop would compare nothing and the
    // test would pass.
    QVERIFY(!names.isEmpty());
    // Mismatches are collected instead of stopping at the first, so one run lists all the problems
    // that differ.
    QStringList differ;
    int problems = 0;
    for (const QString &name : names) {
        ProblemSet set;
        QVERIFY2(read_problem_set(shipped.filePath(name), set, AnswerTarget::kotae), qPrintable(name));
        // mondai_last is the index of the last problem, not a count, hence <=.
        for (int k = 0; k <= set.mondai_last; ++k) {
            // The same editor problem is reused throughout, as cmdtugi is never clicked. Both
            // texts are emptied first, so the numbers proposed for the previous problem have to
            // give way to new ones.
            editor->Text1->clear();
            editor->Text2->setFocus();
            editor->Text2->selectAll();
            QTest::keyClick(editor->Text2, Qt::Key_Backspace);
            // The question goes in as one change, like a paste; the answer typed afterwards
            // completes the pair the proposal needs.
            editor->Text1->insertPlainText(set.mondai_bun[k]);
            type_text(editor->Text2, set.kotae[k]);
            const QStringList want{QString::number(set.ichi[k]), QString::number(set.mojisu[k])};
            if (mark_boxes(editor) != want)
                differ << QStringLiteral("%1 %2 %3: %4, not %5")
                              .arg(name, set.mondai_bun[k], set.kotae[k], mark_boxes(editor).join(u','),
                                   want.join(u','));
            ++problems;
        }
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(u'\n')));
    // A floor on the count, so that sets read as nearly empty cannot pass unnoticed.
    QVERIFY(problems >= 500);
}

void TestMarkAssist::proposal_follows_the_typing()
{
    TestEnvironment env;
    frmmondai *editor = open_editor();
    type_text(editor->Text2, QStringLiteral("花"));
    type_text(editor->Text1, QStringLiteral("か"));
    // か alone is already a reading of 花, so a mark appears before the question is finished.
    QCOMPARE(mark_boxes(editor), QStringList({"1", "1"}));
    type_text(editor->Text1, QStringLiteral("わいいはな"));
    // In かわいいはな the か at 1 now begins another word, and the proposal moves to はな at 5.
    QCOMPARE(mark_boxes(editor), QStringList({"5", "2"}));
    QCOMPARE(marked(editor), QStringLiteral("はな"));
    // A question that no longer holds a reading takes its proposal away.
    clear_box(editor->Text1);
    type_text(editor->Text1, QStringLiteral("そら"));
    QCOMPARE(mark_boxes(editor), QStringList({"", ""}));
    QCOMPARE(marked(editor), QString());
}

void TestMarkAssist::the_teacher_keeps_the_last_word()
{
    TestEnvironment env;
    frmmondai *editor = open_editor();
    // Numbers typed first stay.
    type_text(editor->Text3, QStringLiteral("2"));
    type_text(editor->Text1, QStringLiteral("かわであそぶ"));
    type_text(editor->Text2, QStringLiteral("川"));
    // One typed number holds back the whole proposal: the length box stays empty too, though かわ
    // would give 2.
    QCOMPARE(mark_boxes(editor), QStringList({"2", ""}));
    // A proposal the teacher changes stays changed.
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    type_text(editor->Text1, QStringLiteral("かわであそぶ"));
    type_text(editor->Text2, QStringLiteral("川"));
    QCOMPARE(mark_boxes(editor), QStringList({"1", "2"}));
    clear_box(editor->Text4);
    type_text(editor->Text4, QStringLiteral("6"));
    type_text(editor->Text1, QStringLiteral("よ"));
    QCOMPARE(mark_boxes(editor), QStringList({"1", "6"}));
    // The typed length 6 covers かわであそぶ exactly; the よ added afterwards is the seventh character
    // and stays outside the mark.
    QCOMPARE(marked(editor), QStringLiteral("かわであそぶ"));
    // Boxes the teacher empties stay empty while nothing else is typed.
    clear_box(editor->Text3);
    clear_box(editor->Text4);
    QCOMPARE(mark_boxes(editor), QStringList({"", ""}));
}

void TestMarkAssist::proposed_numbers_follow_and_typed_ones_stay()
{
    TestEnvironment env;
    frmmondai *editor = open_editor();
    type_text(editor->Text1, QStringLiteral("さかみちをのぼる"));
    type_text(editor->Text2, QStringLiteral("坂"));
    QCOMPARE(mark_boxes(editor), QStringList({"1", "2"}));
    // The answer grows to a word of two kanji: the proposal grows with it.
    type_text(editor->Text2, QStringLiteral("道"));
    QCOMPARE(mark_boxes(editor), QStringList({"1", "4"}));
    QCOMPARE(marked(editor), QStringLiteral("さかみち"));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    type_text(editor->Text1, QStringLiteral("はやくはしる"));
    type_text(editor->Text2, QStringLiteral("走"));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);

    // Back on a problem, its proposed numbers still follow the question.
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QCOMPARE(mark_boxes(editor), QStringList({"4", "2"}));
    // Typing at the start pushes the reading one place to the right, from 4 to 5, which shows
    // whether the position is worked out again.
    editor->Text1->moveCursor(QTextCursor::Start);
    type_text(editor->Text1, QStringLiteral("よ"));
    QCOMPARE(mark_boxes(editor), QStringList({"5", "2"}));
    QCOMPARE(marked(editor), QStringLiteral("はし"));
    // And the answer: from 坂道 to 坂, stored before and shown again.
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QCOMPARE(mark_boxes(editor), QStringList({"1", "4"}));
    // End puts the cursor behind 道, so Backspace removes that kanji and leaves 坂.
    QTest::keyClick(editor->Text2, Qt::Key_End);
    QTest::keyClick(editor->Text2, Qt::Key_Backspace);
    QCOMPARE(mark_boxes(editor), QStringList({"1", "2"}));

    // Numbers the teacher types stay through later changes, even in the boxes of another problem shown again.
    clear_box(editor->Text4);
    // For 坂 the proposal would be 2. Typing 4 makes the number the teacher's own, and adding and
    // removing 道 must not bring the 2 back.
    type_text(editor->Text4, QStringLiteral("4"));
    type_text(editor->Text2, QStringLiteral("道"));
    editor->Text2->setFocus();
    QTest::keyClick(editor->Text2, Qt::Key_Backspace);
    QCOMPARE(mark_boxes(editor), QStringList({"1", "4"}));
    // Going forward and back stores the problem and shows it again; that the length was typed has
    // to survive this, not just its value.
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    editor->Text1->moveCursor(QTextCursor::Start);
    type_text(editor->Text1, QStringLiteral("お"));
    // A proposal that still followed would have moved to position 2 behind the new お.
    QCOMPARE(mark_boxes(editor), QStringList({"1", "4"}));
    QCOMPARE(int(mkanji2::state().mojisu[0]), 4);
}

void TestMarkAssist::numbers_from_a_file_follow_when_the_proposal_gave_them()
{
    TestEnvironment env;
    // Problem 1 holds what the proposal gives, problem 2 a choice of its own.
    QString text = QStringLiteral("9\r\n\"かわであそぶ\",\"川\",1,2\r\n\"はやくはしる\",\"走\",4,3\r\n");
    // Rows 2 to 9 bring the file to ten problems, 0 to 9, matching the 9 in its first line.
    for (int k = 2; k < 10; ++k)
        text += QStringLiteral("\"そら\",\"空\",1,2\r\n");
    env.write_bytes(QStringLiteral("set.ka3"), cp932::encode(text).value());
    frmmondai *editor = open_editor();
    // The path has to be in place before the click, since loading asks the test platform for the
    // file to open.
    env.platform.open_answer = env.file(QStringLiteral("set.ka3"));
    QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
    editor->Text1->moveCursor(QTextCursor::Start);
    type_text(editor->Text1, QStringLiteral("お"));
    // The file's 1,2 equals the proposal for 川, so it is treated as one and follows かわ to position
    // 2.
    QCOMPARE(mark_boxes(editor), QStringList({"2", "2"}));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(mark_boxes(editor), QStringList({"4", "3"}));
    editor->Text1->moveCursor(QTextCursor::Start);
    type_text(editor->Text1, QStringLiteral("よ"));
    // The file's length 3 differs from the proposed 2, so both numbers count as chosen: the
    // position stays 4 although はし now starts at 5.
    QCOMPARE(mark_boxes(editor), QStringList({"4", "3"}));
}

void TestMarkAssist::typed_numbers_move_with_their_problem_on_a_delete()
{
    TestEnvironment env;
    frmmondai *editor = open_editor();
    type_text(editor->Text1, QStringLiteral("かわであそぶ"));
    type_text(editor->Text2, QStringLiteral("川"));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    type_text(editor->Text1, QStringLiteral("はやくはしる"));
    type_text(editor->Text2, QStringLiteral("走"));
    // The proposed length 2 is replaced by a typed 3, which sets this problem apart from the
    // first, whose numbers are both proposed.
    clear_box(editor->Text4);
    type_text(editor->Text4, QStringLiteral("3"));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    // The first problem goes; the second, with its typed length, takes its place.
    env.platform.expect_box(QStringLiteral("この問題を消していいですか。もどすことはできません。"),
                            QStringLiteral("問題の削除"), MessageButtons::yes_no, MessageAnswer::yes);
    // The expected box and its yes are registered before this click, because the question is asked
    // while the click is being handled.
    QTest::mouseClick(editor->cmdkesu, Qt::LeftButton);
    env.platform.verify_all_boxes_shown();
    QCOMPARE(editor->Text1->toPlainText(), QStringLiteral("はやくはしる"));
    QCOMPARE(mark_boxes(editor), QStringList({"4", "3"}));
    editor->Text1->moveCursor(QTextCursor::Start);
    type_text(editor->Text1, QStringLiteral("よ"));
    // The numbers alone are not enough: the mark of having been typed must move to the first place
    // with them. Had the deleted problem's state stayed there, よ would have changed them to 5,2.
    QCOMPARE(mark_boxes(editor), QStringList({"4", "3"}));
}

void TestMarkAssist::without_the_dictionary_the_editor_works_as_before()
{
    QTemporaryDir empty;
    // Overrides the folder set by init(), and comes before the editor opens and any text is typed.
    // The temporary folder is declared first, so it outlives the test environment.
    Dictionary::use_folder(empty.path());
    TestEnvironment env;
    frmmondai *editor = open_editor();
    type_text(editor->Text1, QStringLiteral("かわであそぶ"));
    type_text(editor->Text2, QStringLiteral("川"));
    QCOMPARE(mark_boxes(editor), QStringList({"", ""}));
    QCOMPARE(marked(editor), QString());
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    // Empty boxes are stored as zeros, so a problem without a proposal can still be stored and
    // left.
    QCOMPARE(int(mkanji2::state().ichi[0]), 0);
    QCOMPARE(int(mkanji2::state().mojisu[0]), 0);
}

// The .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
REGISTER_TEST(TestMarkAssist)
#include "test_mark_assist.moc"
