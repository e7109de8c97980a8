// The editor's mark assist on the real window, headless: once the question and
// the answer are typed, the empty position and length boxes show where the
// answer's reading stands, with its red mark, and the teacher keeps the last word.

#include "app/register_windows.h"
#include "core/dictionary.h"
#include "core/shared_state.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/editor/frmmondai.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

namespace {

frmmondai *open_editor()
{
    auto *editor = qobject_cast<frmmondai *>(navigator::show_editor());
    QApplication::setActiveWindow(editor);
    return editor;
}

QStringList mark_boxes(const frmmondai *editor)
{
    return {editor->Text3->text(), editor->Text4->text()};
}

// The red part of the question.
QString marked(const frmmondai *editor)
{
    const auto marks = editor->Text1->extraSelections();
    return marks.size() == 1 ? marks[0].cursor.selectedText() : QString();
}

// Empties a box as a teacher does: select everything, then delete.
void clear_box(QWidget *box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
}

} // namespace

class TestMarkAssist : public QObject {
    Q_OBJECT

private slots:
    void init();
    void proposal_fills_the_empty_boxes_data();
    void proposal_fills_the_empty_boxes();
    void proposal_follows_the_typing();
    void the_teacher_keeps_the_last_word();
    void a_problem_shown_again_is_not_proposed_for();
    void without_the_dictionary_the_editor_works_as_before();
};

void TestMarkAssist::init()
{
    Dictionary::use_folder(QStringLiteral("/usr/share/edict"));
    register_title_windows();
    register_editor_windows();
}

void TestMarkAssist::proposal_fills_the_empty_boxes_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("answer_first");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("red");
    QTest::newRow("かわであそぶ 川") << "かわであそぶ"
                                     << "川" << false << QStringList{"1", "2"} << "かわ";
    QTest::newRow("はやくはしる 走") << "はやくはしる"
                                     << "走" << false << QStringList{"4", "2"} << "はし";
    QTest::newRow("answer typed first") << "はやくはしる"
                                        << "走" << true << QStringList{"4", "2"} << "はし";
    QTest::newRow("word of two kanji") << "にもつをはこぶ"
                                       << "荷物" << false << QStringList{"1", "3"} << "にもつ";
    QTest::newRow("no reading there") << "かわであそぶ"
                                      << "走" << false << QStringList{"", ""} << "";
}

void TestMarkAssist::proposal_fills_the_empty_boxes()
{
    QFETCH(QString, question);
    QFETCH(QString, answer);
    QFETCH(bool, answer_first);
    QFETCH(QStringList, boxes);
    QFETCH(QString, red);
    TestEnvironment env;
    frmmondai *editor = open_editor();
    if (answer_first)
        type_text(editor->Text2, answer);
    type_text(editor->Text1, question);
    if (!answer_first)
        type_text(editor->Text2, answer);
    QCOMPARE(mark_boxes(editor), boxes);
    QCOMPARE(marked(editor), red);
    // The proposal is stored like typed numbers.
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    const auto &s = mkanji2::state();
    QCOMPARE(int(s.ichi[0]), boxes[0].toInt());
    QCOMPARE(int(s.mojisu[0]), boxes[1].toInt());
}

void TestMarkAssist::proposal_follows_the_typing()
{
    TestEnvironment env;
    frmmondai *editor = open_editor();
    type_text(editor->Text2, QStringLiteral("花"));
    type_text(editor->Text1, QStringLiteral("か"));
    QCOMPARE(mark_boxes(editor), QStringList({"1", "1"}));
    type_text(editor->Text1, QStringLiteral("わいいはな"));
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
    QCOMPARE(marked(editor), QStringLiteral("かわであそぶ"));
    // Boxes the teacher empties stay empty while nothing else is typed.
    clear_box(editor->Text3);
    clear_box(editor->Text4);
    QCOMPARE(mark_boxes(editor), QStringList({"", ""}));
}

void TestMarkAssist::a_problem_shown_again_is_not_proposed_for()
{
    TestEnvironment env;
    frmmondai *editor = open_editor();
    type_text(editor->Text1, QStringLiteral("かわであそぶ"));
    type_text(editor->Text2, QStringLiteral("川"));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    type_text(editor->Text1, QStringLiteral("はやくはしる"));
    type_text(editor->Text2, QStringLiteral("走"));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QCOMPARE(mark_boxes(editor), QStringList({"4", "2"}));
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    // Forward again, the numbers stored when it was left come back, and are the teacher's now.
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(editor->Text1->toPlainText(), QStringLiteral("はやくはしる"));
    QCOMPARE(mark_boxes(editor), QStringList({"4", "2"}));
    editor->Text1->moveCursor(QTextCursor::Start);
    type_text(editor->Text1, QStringLiteral("よ"));
    QCOMPARE(mark_boxes(editor), QStringList({"4", "2"}));
    // Numbers shown from the set are the teacher's: changing the question keeps them.
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QCOMPARE(mark_boxes(editor), QStringList({"1", "2"}));
    type_text(editor->Text1, QStringLiteral("お"));
    QCOMPARE(editor->Text1->toPlainText(), QStringLiteral("おかわであそぶ"));
    QCOMPARE(mark_boxes(editor), QStringList({"1", "2"}));
}

void TestMarkAssist::without_the_dictionary_the_editor_works_as_before()
{
    QTemporaryDir empty;
    Dictionary::use_folder(empty.path());
    TestEnvironment env;
    frmmondai *editor = open_editor();
    type_text(editor->Text1, QStringLiteral("かわであそぶ"));
    type_text(editor->Text2, QStringLiteral("川"));
    QCOMPARE(mark_boxes(editor), QStringList({"", ""}));
    QCOMPARE(marked(editor), QString());
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QCOMPARE(int(mkanji2::state().ichi[0]), 0);
    QCOMPARE(int(mkanji2::state().mojisu[0]), 0);
}

REGISTER_TEST(TestMarkAssist)
#include "test_mark_assist.moc"
