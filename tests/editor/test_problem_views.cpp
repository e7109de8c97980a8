// The editor's list of the ten problems and its preview, on the real window,
// headless: the list shows the set with each marked part, flags a mark that
// does not fit and opens a problem on a click; the preview shows the problem
// as the two drills will, in the drill font.

#include "app/register_windows.h"
#include "core/cp932.h"
#include "core/dictionary.h"
#include "core/drill.h"
#include "core/shared_state.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/fonts.h"
#include "windows/common/navigator.h"
#include "windows/editor/frmmondai.h"
#include "windows/editor/frmmondai_list.h"
#include "windows/editor/frmmondai_mihon.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

frmmondai *open_editor()
{
    auto *editor = qobject_cast<frmmondai *>(navigator::show_editor());
    QApplication::setActiveWindow(editor);
    return editor;
}

// A set of ten whose fourth problem marks past the end of its question.
QByteArray set_with_an_unfit_mark()
{
    const QStringList lines{"\"かわであそぶ\",\"川\",1,2", "\"やまにのぼる\",\"山\",1,2",
                            "\"はなが、さく\",\"花\",1,2",  "\"あおい そら\",\"空\",5,3",
                            "\"くるまにのる\",\"車\",1,3", "\"みずをのむ\",\"水\",1,2",
                            "\"ほんをよむ\",\"本\",1,2",   "\"いしをなげる\",\"石\",1,2",
                            "\"たけのこ\",\"竹\",1,2",     "\"あめがふる\",\"雨\",1,2"};
    return cp932::encode(QStringLiteral("9\r\n") + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"))
        .value();
}

// A row as the teacher reads it: number, question with its red part in brackets, answer.
QString row(const QTableWidget *list, int slot)
{
    using namespace problem_list;
    QString question = list->item(slot, question_column)->text();
    const int start = list->item(slot, question_column)->data(mark_start_role).toInt();
    const int length = list->item(slot, question_column)->data(mark_length_role).toInt();
    if (length > 0)
        question = question.left(start) + u'[' + question.mid(start, length) + u']' + question.mid(start + length);
    return QStringLiteral("%1 %2 %3")
        .arg(list->item(slot, number_column)->text(), question, list->item(slot, answer_column)->text());
}

void click_row(frmmondai *editor, int slot)
{
    QTableWidget *list = editor->lstmondai;
    const QRect cell = list->visualRect(list->model()->index(slot, problem_list::question_column));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// What the preview's highlight shows, or nothing when it is hidden.
QString highlight(const QLabel *label)
{
    return label->isVisible() ? label->text() : QString();
}

} // namespace

class TestProblemViews : public QObject {
    Q_OBJECT

private slots:
    void init();
    void a_set_with_an_unfit_mark();
    void the_list_follows_the_typing_and_opens_only_the_set();

private:
    QTemporaryDir no_dictionary_;
};

void TestProblemViews::init()
{
    // Every mark here is typed or loaded.
    Dictionary::use_folder(no_dictionary_.path());
    register_title_windows();
    register_editor_windows();
}

void TestProblemViews::a_set_with_an_unfit_mark()
{
    TestEnvironment env;
    env.write_bytes(QStringLiteral("set.ka3"), set_with_an_unfit_mark());
    frmmondai *editor = open_editor();
    env.platform.open_answer = env.file(QStringLiteral("set.ka3"));
    QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
    QTableWidget *list = editor->lstmondai;
    QCOMPARE(row(list, 0), QStringLiteral("1 [かわ]であそぶ 川"));
    QCOMPARE(row(list, 4), QStringLiteral("5 [くるま]にのる 車"));
    QCOMPARE(row(list, 9), QStringLiteral("10 [あめ]がふる 雨"));
    // The unfit mark: nothing red, flagged on its number, pink, with a tip.
    QCOMPARE(row(list, 3), QStringLiteral("4！ あおい そら 空"));
    QCOMPARE(list->item(3, problem_list::question_column)->toolTip(), problem_list::unfit_tip);
    QCOMPARE(list->item(3, problem_list::number_column)->background().color(), QColor(0xFF, 0xD0, 0xD0));
    QCOMPARE(list->item(2, problem_list::number_column)->toolTip(), QString());
    QCOMPARE(list->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(list->selectionModel()->selectedRows().constFirst().row(), 0);

    // The preview of the first problem, in the drill font.
    ProblemPreview *preview = editor->picmihon;
    QCOMPARE(preview->lblyomi->text(), QStringLiteral("川であそぶ"));
    QCOMPARE(highlight(preview->lblyomi_kanji), QStringLiteral("川"));
    QCOMPARE(preview->lblkaki->text(), QStringLiteral("かわであそぶ"));
    QCOMPARE(highlight(preview->lblkaki_kana), QStringLiteral("かわ"));
    for (const QLabel *label : {preview->lblyomi, preview->lblyomi_kanji, preview->lblkaki, preview->lblkaki_kana})
        QCOMPARE(label->font().family(), mkanji2::state().font_name);
    // Found by its name, its two captions in one face and size.
    QCOMPARE(editor->findChild<ProblemPreview *>(QStringLiteral("picmihon")), preview);
    const auto *yomi = preview->findChild<QLabel *>(QStringLiteral("caption_yomi"));
    const auto *kaki = preview->findChild<QLabel *>(QStringLiteral("caption_kaki"));
    QVERIFY(yomi && kaki);
    QCOMPARE(kaki->font(), yomi->font());
    QCOMPARE(yomi->font().family(), p_gothic);

    // A click opens the unfit problem: the reading drill could not show it, the
    // writing drill shows what of the marked part there is.
    click_row(editor, 3);
    QCOMPARE(int(editor->mondai_ban), 3);
    // The keys stay with the boxes and buttons: Tab never stops on the list.
    for (int step = 0; step < 40; ++step) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus && focus != list);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(editor->Label1->text(), QStringLiteral("第 4 問"));
    QCOMPARE(editor->Text1->toPlainText(), QStringLiteral("あおい そら"));
    QCOMPARE(editor->Text3->text(), QStringLiteral("5"));
    QCOMPARE(list->selectionModel()->selectedRows().constFirst().row(), 3);
    QCOMPARE(preview->lblyomi->text(), QStringLiteral("この問題は使えません。"));
    QCOMPARE(highlight(preview->lblyomi_kanji), QString());
    QCOMPARE(preview->lblkaki->text(), QStringLiteral("あおい そら"));
    QCOMPARE(highlight(preview->lblkaki_kana), QStringLiteral("そら"));

    // Mended in the boxes, the list and the preview follow at once.
    editor->Text4->selectAll();
    type_text(editor->Text4, QStringLiteral("2"));
    QCOMPARE(row(list, 3), QStringLiteral("4 あおい [そら] 空"));
    QCOMPARE(list->item(3, problem_list::question_column)->toolTip(), QString());
    QCOMPARE(preview->lblyomi->text(), QStringLiteral("あおい 空"));
    QCOMPARE(highlight(preview->lblyomi_kanji), QStringLiteral("空"));
    // Placed over the sentence as the drill places it.
    QCOMPARE(preview->lblyomi_kanji->x(),
             highlight_left(preview->lblyomi->x(), preview->lblyomi->font().pointSizeF(), 5));
    QCOMPARE(preview->lblyomi_kanji->y(), preview->lblyomi->y());
    // Opening another problem keeps the mended one.
    click_row(editor, 0);
    QCOMPARE(int(mkanji2::state().mojisu[3]), 2);
    QCOMPARE(editor->Text1->toPlainText(), QStringLiteral("かわであそぶ"));
}

void TestProblemViews::the_list_follows_the_typing_and_opens_only_the_set()
{
    TestEnvironment env;
    frmmondai *editor = open_editor();
    QTableWidget *list = editor->lstmondai;
    QCOMPARE(row(list, 0), QStringLiteral("1  "));
    QVERIFY(!(list->item(1, problem_list::question_column)->flags() & Qt::ItemIsEnabled));
    type_text(editor->Text1, QStringLiteral("やまにのぼる"));
    // A question without its answer is not flagged yet; nothing to preview.
    QCOMPARE(row(list, 0), QStringLiteral("1 やまにのぼる "));
    QCOMPARE(editor->picmihon->lblyomi->text(), QString());
    type_text(editor->Text2, QStringLiteral("山"));
    QCOMPARE(row(list, 0), QStringLiteral("1！ やまにのぼる 山"));
    type_text(editor->Text3, QStringLiteral("1"));
    type_text(editor->Text4, QStringLiteral("2"));
    QCOMPARE(row(list, 0), QStringLiteral("1 [やま]にのぼる 山"));
    QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
    QVERIFY(list->item(1, problem_list::question_column)->flags() & Qt::ItemIsEnabled);
    QVERIFY(!(list->item(2, problem_list::question_column)->flags() & Qt::ItemIsEnabled));
    // A line break, two characters in the set, shows as one mark.
    type_text(editor->Text1, QStringLiteral("あおい"));
    QTest::keyClick(editor->Text1, Qt::Key_Return, Qt::ControlModifier);
    type_text(editor->Text1, QStringLiteral("そら"));
    type_text(editor->Text2, QStringLiteral("空"));
    type_text(editor->Text3, QStringLiteral("6"));
    type_text(editor->Text4, QStringLiteral("2"));
    QCOMPARE(row(list, 1), QStringLiteral("2 あおい／[そら] 空"));
    // Past the set, a click does nothing.
    click_row(editor, 5);
    QCOMPARE(int(editor->mondai_ban), 1);
    click_row(editor, 0);
    QCOMPARE(int(editor->mondai_ban), 0);
    QCOMPARE(row(list, 1), QStringLiteral("2 あおい／[そら] 空"));
    // Saved, the list starts empty again.
    QCOMPARE(int(mkanji2::state().mondai_last), 1);
    editor->mnuhajimekara->trigger();
    QCOMPARE(row(list, 0), QStringLiteral("1  "));
    QCOMPARE(row(list, 1), QStringLiteral("2  "));
}

REGISTER_TEST(TestProblemViews)
#include "test_problem_views.moc"
