// The problem editor on the real window, headless: making, loading, changing,
// deleting and saving sets, what the boxes take, the red mark, and every
// message it shows.

#include "app/register_windows.h"
#include "core/cp932.h"
#include "core/dictionary.h"
#include "core/shared_state.h"
#include "tests/support/test_environment.h"
#include "windows/common/typed_text.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/editor/frmmondai.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QTimer>
#include <algorithm>

namespace {

const QString read_error = QStringLiteral("この問題は読み込めません。");
const QString error_title = QStringLiteral("エラー");
const QString delete_title = QStringLiteral("問題の削除");
const QString last_problem = QStringLiteral("この問題が最後です。");
const QString delete_question = QStringLiteral("この問題を消していいですか。もどすことはできません。");

struct Problem {
    QString question, answer, position, length;
};

// Ten problems: commas and spaces in questions.
QList<Problem> ten_problems()
{
    return {{"かわであそぶ", "川", "1", "2"}, {"やまにのぼる", "山", "1", "2"}, {"はなが、さく", "花", "1", "2"},
            {"あおい そら", "空", "4", "2"},  {"くるまにのる", "車", "1", "3"}, {"みずをのむ", "水", "1", "2"},
            {"ほんをよむ", "本", "1", "2"},   {"いしをなげる", "石", "1", "2"}, {"たけのこ", "竹", "1", "2"},
            {"あめがふる", "雨", "1", "2"}};
}

QByteArray set_file(const QList<Problem> &problems, int count_line)
{
    QString text = QString::number(count_line) + QStringLiteral("\r\n");
    for (const Problem &p : problems)
        text += QStringLiteral("\"%1\",\"%2\",%3,%4\r\n")
                    .arg(p.question, p.answer, p.position.isEmpty() ? QStringLiteral("0") : p.position,
                         p.length.isEmpty() ? QStringLiteral("0") : p.length);
    return cp932::encode(text).value();
}

frmmondai *open_editor()
{
    auto *editor = qobject_cast<frmmondai *>(navigator::show_editor());
    QApplication::setActiveWindow(editor);
    return editor;
}

void type_problem(frmmondai *editor, const Problem &p)
{
    type_text(editor->Text1, p.question);
    type_text(editor->Text2, p.answer);
    type_text(editor->Text3, p.position);
    type_text(editor->Text4, p.length);
}

// The four boxes as the teacher sees them.
QStringList boxes(const frmmondai *editor)
{
    return {editor->Text1->toPlainText(), editor->Text2->text(), editor->Text3->text(), editor->Text4->text()};
}

QStringList boxes_of(const Problem &p, bool zeros = true)
{
    const auto number = [zeros](const QString &n) { return n.isEmpty() && zeros ? QStringLiteral("0") : n; };
    return {p.question, p.answer, number(p.position), number(p.length)};
}

// Loads the set in path through the scripted open dialog.
void load(TestEnvironment &env, frmmondai *editor, const QString &path)
{
    env.platform.open_answer = path;
    QTest::mouseClick(editor->cmdyomikomu, Qt::LeftButton);
}

// The box that names the set just saved.
void expect_saved(TestEnvironment &env, const QString &name)
{
    env.platform.expect_box(QStringLiteral("「%1」を 保存しました。").arg(name), QStringLiteral("保存"), MessageButtons::ok);
}

void next(frmmondai *editor, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(editor->cmdtugi, Qt::LeftButton);
}

// The part of Text1 shown in red, or nothing.
QString marked(const frmmondai *editor)
{
    const auto marks = editor->Text1->extraSelections();
    if (marks.isEmpty())
        return QString();
    if (marks.size() != 1 || marks[0].format.foreground().color() != QColor(0xFF, 0x00, 0x00))
        return QStringLiteral("(not one red mark)");
    return marks[0].cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

} // namespace

class TestEditor : public QObject {
    Q_OBJECT

private slots:
    void init();
    void load_starts_an_empty_set();
    void controls_show_their_texts_data();
    void controls_show_their_texts();
    void controls_stand_where_the_design_puts_them();
    void new_set_of_ten_is_saved_byte_exact();
    void loaded_set_is_changed_and_saved_again();
    void going_back_keeps_what_was_typed();
    void start_over_after_a_load_shows_zeros();
    void delete_problem_data();
    void delete_problem();
    void failed_load_shows_the_read_error_data();
    void failed_load_shows_the_read_error();
    void short_set_is_refused_by_save_data();
    void short_set_is_refused_by_save();
    void save_refuses_a_problem_without_text_data();
    void save_refuses_a_problem_without_text();
    void save_asks_about_a_mark_that_does_not_fit_data();
    void save_asks_about_a_mark_that_does_not_fit();
    void save_dialog_cancelled_keeps_the_set();
    void failed_write_keeps_the_set();
    void a_name_without_the_set_ending_gets_it_data();
    void a_name_without_the_set_ending_gets_it();
    void names_the_results_cannot_hold_are_refused_data();
    void names_the_results_cannot_hold_are_refused();
    void boxes_take_what_the_file_can_store_data();
    void boxes_take_what_the_file_can_store();
    void a_question_past_ten_characters_says_so();
    void number_boxes_read_as_numbers_data();
    void number_boxes_read_as_numbers();
    void marked_part_shows_in_red_data();
    void marked_part_shows_in_red();
    void enter_moves_on_and_ctrl_enter_breaks_the_line();
    void explanation_box();
    void menu_items_do_what_their_buttons_do();
    void back_to_the_title_and_end();
    void closing_the_last_window_ends_the_program();

private:
    QTemporaryDir no_dictionary_;
};

void TestEditor::init()
{
    // These cases type every mark themselves: the mark assist (test_mark_assist.cpp) stays off.
    Dictionary::use_folder(no_dictionary_.path());
    register_title_windows();
    register_editor_windows();
}

void TestEditor::load_starts_an_empty_set()
{
    TestEnvironment env;
    auto &s = mkanji2::state();
    s.mondai_last = 9;
    s.ichi[4] = 3;
    s.mojisu[9] = 2;
    frmmondai *editor = open_editor();
    QCOMPARE(int(s.mondai_last), 0);
    QCOMPARE(int(s.ichi[4]), 0);
    QCOMPARE(int(s.mojisu[9]), 0);
    QCOMPARE(int(editor->mondai_ban), 0);
    QVERIFY(!editor->yomikomi_zumi);
    QCOMPARE(editor->Label1->text(), QStringLiteral("第１問"));
    QVERIFY(editor->Label2->text().isEmpty());
    QCOMPARE(boxes(editor), QStringList({"", "", "", ""}));
    QCOMPARE(QApplication::focusWidget(), editor->Text1);
    QVERIFY(editor->cmdtugi->isDefault());
}

void TestEditor::controls_show_their_texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");
    QTest::newRow("cmdyomikomu") << "cmdyomikomu" << "よみこむ" << "今まで作った問題をよみこみます。";
    QTest::newRow("Label3") << "Label3" << "問題（１０文字まで、漢字にするところはカタカナかひらがなで）" << "";
    QTest::newRow("Label4") << "Label4" << "答え（２文字まで）" << "";
    QTest::newRow("Label5") << "Label5" << "位置" << "";
    QTest::newRow("Label6") << "Label6" << "文字数" << "";
    QTest::newRow("Text3") << "Text3" << "" << "答えが前から何文字めかを書く";
    QTest::newRow("Text4") << "Text4" << "" << "答えの文字数を書く";
    QTest::newRow("cmdmodoru") << "cmdmodoru" << "もどる" << "前の問題にもどります。";
    QTest::newRow("cmdtugi") << "cmdtugi" << "次の問題" << "次の問題を作ります。";
    QTest::newRow("cmdkesu") << "cmdkesu" << "けす" << "問題をけします。";
    QTest::newRow("cmdhozon") << "cmdhozon" << "保存する" << "作った問題を保存します。";
    QTest::newRow("cmdcancel") << "cmdcancel" << "表紙へ" << "前の画面にもどります。";
    QTest::newRow("mnufile") << "mnufile" << "えらぶ" << "";
    QTest::newRow("mnuyomikomu") << "mnuyomikomu" << "よみこむ" << "";
    QTest::newRow("mnuhajimekara") << "mnuhajimekara" << "はじめから" << "";
    QTest::newRow("mnuhozon") << "mnuhozon" << "保存する" << "";
    QTest::newRow("mnucancel") << "mnucancel" << "表紙へ" << "";
    QTest::newRow("mnuend") << "mnuend" << "おわりにする" << "";
    QTest::newRow("mnumondai") << "mnumondai" << "問題" << "";
    QTest::newRow("mnutugi") << "mnutugi" << "次の問題" << "";
    QTest::newRow("mnumodoru") << "mnumodoru" << "もどる" << "";
    QTest::newRow("mnukesu") << "mnukesu" << "けす" << "";
    QTest::newRow("mnusetumei") << "mnusetumei" << "位置と文字数について" << "";
}

void TestEditor::controls_show_their_texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, tip);
    TestEnvironment env;
    frmmondai *editor = open_editor();
    QCOMPARE(editor->windowTitle(), QStringLiteral("問題を作る"));
    QObject *control = editor->findChild<QObject *>(name);
    QVERIFY(control);
    if (auto *action = qobject_cast<QAction *>(control))
        QCOMPARE(action->text(), text);
    else if (auto *menu = qobject_cast<QMenu *>(control))
        QCOMPARE(menu->title(), text);
    else if (!text.isEmpty())
        QCOMPARE(control->property("text").toString(), text);
    if (auto *widget = qobject_cast<QWidget *>(control))
        QCOMPARE(widget->toolTip(), tip);
}

void TestEditor::controls_stand_where_the_design_puts_them()
{
    TestEnvironment env;
    frmmondai *editor = open_editor();
    // 96 dots per inch: 15 twips to the pixel.
    QCOMPARE(editor->findChild<QWidget *>(QStringLiteral("client"))->size(), QSize(479, 233));
    QCOMPARE(editor->Label1->geometry(), QRect(16, 8, 121, 25));
    QCOMPARE(editor->Label2->geometry(), QRect(144, 0, 153, 33));
    QCOMPARE(editor->cmdyomikomu->geometry(), QRect(368, 0, 89, 33));
    QCOMPARE(editor->Text1->geometry(), QRect(8, 80, 457, 49));
    QCOMPARE(editor->Label4->geometry(), QRect(0, 152, 152, 25));
    QCOMPARE(editor->Text2->geometry(), QRect(152, 136, 89, 49));
    QCOMPARE(editor->Text3->geometry(), QRect(304, 144, 33, 33));
    QCOMPARE(editor->Text4->geometry(), QRect(424, 144, 33, 33));
    QCOMPARE(editor->cmdtugi->geometry(), QRect(80, 192, 105, 33));
    QCOMPARE(editor->cmdcancel->geometry(), QRect(368, 192, 65, 33));
    QCOMPARE(editor->Text1->font().family(), QStringLiteral("ＭＳ 明朝"));
    QCOMPARE(editor->Text1->font().pointSizeF(), 20.25);
    QCOMPARE(editor->Label1->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    QCOMPARE(editor->cmdtugi->font().pointSizeF(), 12.0);
    // Every caption shows whole, the longest number and size too.
    next(editor, 9);
    QCOMPARE(editor->Label2->text(), QStringLiteral("全部で 10 問です。"));
    for (QLabel *label : editor->findChildren<QLabel *>())
        QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                 qPrintable(label->objectName()));
    const QRect screen = editor->screen()->availableGeometry();
    // Centred, give or take the frame the window manager adds once it is shown.
    QVERIFY(qAbs(editor->frameGeometry().center().x() - screen.center().x()) <= 3);
    QVERIFY(qAbs(editor->frameGeometry().center().y() - screen.center().y()) <= 3);
}

void TestEditor::new_set_of_ten_is_saved_byte_exact()
{
    TestEnvironment env;
    auto &s = mkanji2::state();
    QDir(env.program_folder()).mkdir(QStringLiteral("sets"));
    s.hozon_basyo = env.file(QStringLiteral("sets"));
    frmmondai *editor = open_editor();
    const QList<Problem> problems = ten_problems();
    for (int k = 0; k < 10; ++k) {
        type_problem(editor, problems[k]);
        if (k < 9)
            next(editor);
        QCOMPARE(boxes(editor), k < 9 ? QStringList({"", "", "", ""}) : boxes_of(problems[9], false));
    }
    QCOMPARE(editor->Label1->text(), QStringLiteral("第 10 問"));
    QCOMPARE(editor->Label2->text(), QStringLiteral("全部で 10 問です。"));
    QCOMPARE(int(s.mondai_last), 9);
    // "Next" on the tenth problem only says so; the save stores it.
    next(editor);
    QCOMPARE(editor->Label1->text(), QStringLiteral("第10問"));
    QVERIFY(s.mondai_bun[9].isEmpty());

    const QString path = env.file(QStringLiteral("sets/３年１学期.ka3"));
    env.platform.save_answer = path;
    // The box names the set as the title screen lists it, the set still in view.
    expect_saved(env, QStringLiteral("３年１学期"));
    QStringList under_box;
    int last_under_box = 0;
    env.platform.on_box = [&](const RecordedBox &) {
        under_box = boxes(editor);
        last_under_box = s.mondai_last;
    };
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    QCOMPARE(under_box, boxes_of(problems[9], false));
    QCOMPARE(last_under_box, 9);
    QCOMPARE(env.platform.save_calls.size(), 1);
    QCOMPARE(env.platform.save_calls[0].folder, env.file(QStringLiteral("sets")));
    QCOMPARE(env.platform.save_calls[0].filter, QStringLiteral("漢字問題３年|*.ka3"));
    QCOMPARE(env.platform.save_calls[0].default_suffix, QStringLiteral("ka3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes, set_file(problems, 9));
    QCOMPARE(bytes.count("\r\n"), 11);

    // A completed save starts a new set.
    QCOMPARE(boxes(editor), QStringList({"", "", "", ""}));
    QCOMPARE(editor->Label1->text(), QStringLiteral("第 1 問"));
    QVERIFY(editor->Label2->text().isEmpty());
    QCOMPARE(int(s.mondai_last), 0);
    QCOMPARE(int(editor->mondai_ban), 0);
    QVERIFY(s.mondai_bun[3].isEmpty());
    QCOMPARE(int(s.ichi[3]), 0);
    QCOMPARE(QApplication::focusWidget(), editor->Text1);
    env.platform.verify_all_boxes_shown();
}

void TestEditor::loaded_set_is_changed_and_saved_again()
{
    TestEnvironment env;
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    QList<Problem> problems = ten_problems();
    env.write_bytes(QStringLiteral("set.ka3"), set_file(problems, 9));
    frmmondai *editor = open_editor();
    load(env, editor, env.file(QStringLiteral("set.ka3")));
    QCOMPARE(env.platform.open_calls.size(), 1);
    QCOMPARE(env.platform.open_calls[0].folder, env.program_folder());
    QCOMPARE(env.platform.open_calls[0].filter, QStringLiteral("漢字問題３年|*.ka3|漢字問題ファイル|*.kam"));
    QVERIFY(editor->yomikomi_zumi);
    QCOMPARE(boxes(editor), boxes_of(problems[0]));
    QCOMPARE(editor->Label1->text(), QStringLiteral("第1問"));
    QCOMPARE(editor->Label2->text(), QStringLiteral("全部で 10 問です。"));

    // Moving forward in a loaded set shows the stored position and length.
    next(editor, 3);
    QCOMPARE(boxes(editor), boxes_of(problems[3]));
    editor->Text1->selectAll();
    type_text(editor->Text1, QStringLiteral("あおい うみ"));
    editor->Text2->selectAll();
    type_text(editor->Text2, QStringLiteral("海"));
    problems[3].question = QStringLiteral("あおい うみ");
    problems[3].answer = QStringLiteral("海");
    next(editor);
    QCOMPARE(boxes(editor), boxes_of(problems[4]));
    QCOMPARE(editor->Label2->text(), QStringLiteral("全部で 10 問です。"));

    env.platform.save_answer = env.file(QStringLiteral("set.ka3"));
    expect_saved(env, QStringLiteral("set"));
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    env.platform.verify_all_boxes_shown();
    QCOMPARE(env.platform.save_calls[0].folder, env.program_folder());
    QCOMPARE(env.read_bytes(QStringLiteral("set.ka3")), set_file(problems, 9));
}

void TestEditor::going_back_keeps_what_was_typed()
{
    TestEnvironment env;
    auto &s = mkanji2::state();
    frmmondai *editor = open_editor();
    const Problem first{"かわであそぶ", "川", "1", "2"};
    const Problem second{"やまにのぼる", "山", "1", "2"};
    type_problem(editor, first);
    next(editor);
    type_problem(editor, second);
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QCOMPARE(editor->Label1->text(), QStringLiteral("第 1 問"));
    QCOMPARE(editor->Label2->text(), QStringLiteral("全部で 2 問です。"));
    QCOMPARE(boxes(editor), boxes_of(first));
    QCOMPARE(s.mondai_bun[1], second.question);
    QCOMPARE(int(s.mojisu[1]), 2);
    // On the first problem "back" does nothing, and changes typed there are kept too.
    editor->Text2->selectAll();
    type_text(editor->Text2, QStringLiteral("河"));
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QCOMPARE(int(editor->mondai_ban), 0);

    // Forward again: the problem typed before comes back whole, its numbers too.
    next(editor);
    QCOMPARE(s.kotae[0], QStringLiteral("河"));
    QCOMPARE(boxes(editor), boxes_of(second));
    // A problem never typed in a new set still comes up with empty number boxes.
    next(editor);
    QCOMPARE(boxes(editor), QStringList({"", "", "", ""}));
    QCOMPARE(int(s.mondai_last), 2);
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QCOMPARE(boxes(editor), QStringList({"かわであそぶ", "河", "1", "2"}));
}

void TestEditor::start_over_after_a_load_shows_zeros()
{
    TestEnvironment env;
    auto &s = mkanji2::state();
    env.write_bytes(QStringLiteral("set.ka3"), set_file(ten_problems(), 9));
    frmmondai *editor = open_editor();
    load(env, editor, env.file(QStringLiteral("set.ka3")));
    next(editor, 2);
    editor->mnuhajimekara->trigger();
    QCOMPARE(boxes(editor), QStringList({"", "", "", ""}));
    QCOMPARE(editor->Label1->text(), QStringLiteral("第 1 問"));
    QCOMPARE(editor->Label2->text(), QStringLiteral("全部で 1 問です。"));
    QCOMPARE(int(s.mondai_last), 0);
    QVERIFY(s.mondai_bun[5].isEmpty());
    QVERIFY(s.kotae[9].isEmpty());
    QCOMPARE(int(s.mojisu[9]), 0);
    QVERIFY(editor->yomikomi_zumi);
    next(editor);
    QCOMPARE(boxes(editor), QStringList({"", "", "0", "0"}));
}

void TestEditor::delete_problem_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("shown_after");
    QTest::addColumn<QStringList>("questions_after"); // slots 0..9
    QTest::addColumn<QString>("size_label");
    QStringList all;
    for (const Problem &p : ten_problems())
        all << p.question;
    const auto without = [all](int k) {
        QStringList left = all;
        left.removeAt(k);
        return left << QString();
    };
    QTest::newRow("first of ten") << true << 0 << true << 0 << without(0) << "全部で 9 問です。";
    QTest::newRow("fifth of ten") << true << 4 << true << 3 << without(4) << "全部で 9 問です。";
    QTest::newRow("last of ten") << true << 9 << true << 8 << without(9) << "全部で 9 問です。";
    QTest::newRow("no keeps the set") << true << 4 << false << 4 << all << "全部で 10 問です。";
    QTest::newRow("the only problem") << false << 0 << true << 0 << QStringList(10, QString()) << "問題がありません。";
}

void TestEditor::delete_problem()
{
    QFETCH(bool, loaded);
    QFETCH(int, shown);
    QFETCH(bool, yes);
    QFETCH(int, shown_after);
    QFETCH(QStringList, questions_after);
    QFETCH(QString, size_label);
    TestEnvironment env;
    auto &s = mkanji2::state();
    const QList<Problem> problems = ten_problems();
    frmmondai *editor = open_editor();
    if (loaded) {
        env.write_bytes(QStringLiteral("set.ka3"), set_file(problems, 9));
        load(env, editor, env.file(QStringLiteral("set.ka3")));
        next(editor, shown);
    } else {
        type_problem(editor, problems[0]);
    }
    const QStringList before = boxes(editor);
    if (shown == s.mondai_last)
        env.platform.expect_box(last_problem, delete_title, MessageButtons::ok);
    env.platform.expect_box(delete_question, delete_title, MessageButtons::yes_no,
                            yes ? MessageAnswer::yes : MessageAnswer::no);
    QTest::mouseClick(editor->cmdkesu, Qt::LeftButton);
    env.platform.verify_all_boxes_shown();

    QStringList questions;
    for (int k = 0; k <= 9; ++k)
        questions << s.mondai_bun[k];
    QCOMPARE(questions, questions_after);
    QCOMPARE(editor->Label2->text(), size_label);
    QCOMPARE(int(editor->mondai_ban), shown_after);
    if (!loaded) {
        // The deleted text stays in sight.
        QCOMPARE(boxes(editor), before);
        QCOMPARE(int(s.mondai_last), 0);
        return;
    }
    if (yes) {
        QCOMPARE(int(s.mondai_last), 8);
        QVERIFY(s.kotae[9].isEmpty());
        QCOMPARE(int(s.ichi[9]), 0);
        const int from = shown_after >= shown ? shown_after + 1 : shown_after;
        QCOMPARE(boxes(editor), boxes_of(problems[from]));
        QCOMPARE(editor->Label1->text(), QStringLiteral("第 %1 問").arg(shown_after + 1));
    } else {
        QCOMPARE(boxes(editor), before);
        QCOMPARE(int(s.mondai_last), 9);
    }
}

void TestEditor::failed_load_shows_the_read_error_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("dialog cancelled") << "" << QByteArray();
    // Refused files hold other problems than the set being edited (its ten, back to front).
    QList<Problem> other = ten_problems();
    std::reverse(other.begin(), other.end());
    QTest::newRow("count past the last slot") << "big.ka3" << set_file(other << other[0], 10);
    QTest::newRow("ends early") << "short.ka3" << set_file(other.mid(0, 3), 9);
    QTest::newRow("not cp932") << "bad.ka3" << QByteArray("0\r\n\"\x81\",\"x\",1,1\r\n");
}

void TestEditor::failed_load_shows_the_read_error()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, bytes);
    TestEnvironment env;
    auto &s = mkanji2::state();
    env.write_bytes(QStringLiteral("good.ka3"), set_file(ten_problems(), 9));
    frmmondai *editor = open_editor();
    load(env, editor, env.file(QStringLiteral("good.ka3")));
    next(editor, 2);
    const QStringList shown = boxes(editor);
    const ProblemSet good = s;
    if (!answer.isEmpty())
        env.write_bytes(answer, bytes);
    env.platform.expect_box(read_error, error_title, MessageButtons::ok);
    load(env, editor, answer.isEmpty() ? QString() : env.file(answer));
    env.platform.verify_all_boxes_shown();
    QVERIFY(!editor->yomikomi_zumi);
    QCOMPARE(boxes(editor), shown);
    QCOMPARE(editor->Label1->text(), QStringLiteral("第 3 問"));
    QCOMPARE(editor->Label2->text(), QStringLiteral("全部で 10 問です。"));
    // Nothing of the refused file came into the set being edited.
    QCOMPARE(s.mondai_last, good.mondai_last);
    QVERIFY(s.mondai_bun == good.mondai_bun);
    QVERIFY(s.kotae == good.kotae);
    QVERIFY(s.ichi == good.ichi);
    QVERIFY(s.mojisu == good.mojisu);
    // Moving forward shows the next problem of the good set, with the numbers it holds.
    next(editor);
    QCOMPARE(boxes(editor), boxes_of(ten_problems()[3]));
}

void TestEditor::short_set_is_refused_by_save_data()
{
    QTest::addColumn<int>("problems");
    QTest::newRow("five") << 5;
    // One short of ten: a check of "fewer than eight" would let it through.
    QTest::newRow("nine") << 9;
}

void TestEditor::short_set_is_refused_by_save()
{
    QFETCH(int, problems);
    TestEnvironment env;
    auto &s = mkanji2::state();
    env.write_bytes(QStringLiteral("short.ka3"), set_file(ten_problems().mid(0, problems), problems - 1));
    frmmondai *editor = open_editor();
    load(env, editor, env.file(QStringLiteral("short.ka3")));
    QCOMPARE(editor->Label2->text(), QStringLiteral("全部で %1 問です。").arg(problems));
    next(editor, 2);
    env.platform.expect_box(QStringLiteral("問題は１０問必ず作成してください。"), QStringLiteral("問題数がたりません。"),
                            MessageButtons::ok);
    env.platform.save_answer = env.file(QStringLiteral("out.ka3"));
    editor->mnuhozon->trigger();
    env.platform.verify_all_boxes_shown();
    QVERIFY(env.platform.save_calls.isEmpty());
    QVERIFY(!QFile::exists(env.file(QStringLiteral("out.ka3"))));
    QCOMPARE(int(s.mondai_last), problems - 1);
    QCOMPARE(boxes(editor), boxes_of(ten_problems()[2]));
    // Moving on to the tenth problem, typing the missing ones, makes the save possible.
    next(editor, problems - 3);
    for (int k = problems; k < 10; ++k) {
        next(editor);
        editor->Text3->clear();
        editor->Text4->clear();
        type_problem(editor, ten_problems()[k]);
    }
    QCOMPARE(int(s.mondai_last), 9);
    expect_saved(env, QStringLiteral("out"));
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    QVERIFY(QFile::exists(env.file(QStringLiteral("out.ka3"))));
}

void TestEditor::save_refuses_a_problem_without_text_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("answer");
    QTest::newRow("no question in problem 3") << 2 << "" << "花";
    QTest::newRow("no answer in problem 7") << 6 << "ほんをよむ" << "";
    QTest::newRow("neither in problem 10") << 9 << "" << "";
}

// Typed into a new set and saved from the tenth problem: the problem that
// lacks its text is named and shown, and nothing is saved or cleared.
void TestEditor::save_refuses_a_problem_without_text()
{
    QFETCH(int, slot);
    QFETCH(QString, question);
    QFETCH(QString, answer);
    TestEnvironment env;
    auto &s = mkanji2::state();
    QList<Problem> problems = ten_problems();
    problems[slot].question = question;
    problems[slot].answer = answer;
    frmmondai *editor = open_editor();
    for (int k = 0; k < 10; ++k) {
        type_problem(editor, problems[k]);
        if (k < 9)
            next(editor);
    }
    env.platform.save_answer = env.file(QStringLiteral("out.ka3"));
    const QString text = QStringLiteral("第 %1 問の 問題文か 答えが ありません。").arg(slot + 1);
    env.platform.expect_box(text, QStringLiteral("保存できません"), MessageButtons::ok);
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    env.platform.verify_all_boxes_shown();
    QVERIFY(env.platform.save_calls.isEmpty());
    QVERIFY(!QFile::exists(env.file(QStringLiteral("out.ka3"))));
    QCOMPARE(int(editor->mondai_ban), slot);
    QCOMPARE(editor->Label1->text(), QStringLiteral("第 %1 問").arg(slot + 1));
    QCOMPARE(boxes(editor), boxes_of(problems[slot]));
    QCOMPARE(int(s.mondai_last), 9);
    QCOMPARE(s.mondai_bun[9], problems[9].question);

    // Filled in, the set saves.
    type_text(slot == 6 ? static_cast<QWidget *>(editor->Text2) : editor->Text1,
              slot == 6 ? QStringLiteral("本") : QStringLiteral("あめ"));
    if (slot != 6) {
        editor->Text2->selectAll();
        type_text(editor->Text2, QStringLiteral("雨"));
    }
    expect_saved(env, QStringLiteral("out"));
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    QVERIFY(QFile::exists(env.file(QStringLiteral("out.ka3"))));
}

void TestEditor::save_asks_about_a_mark_that_does_not_fit_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("length");
    QTest::addColumn<bool>("yes");
    // いしをなげる has six characters.
    QTest::newRow("no position, yes saves") << "" << "2" << true;
    QTest::newRow("no length, no stays") << "1" << "0" << false;
    QTest::newRow("both empty, yes saves") << "" << "" << true;
    QTest::newRow("past the end, no stays") << "5" << "3" << false;
    QTest::newRow("up to the end fits") << "5" << "2" << true;
}

void TestEditor::save_asks_about_a_mark_that_does_not_fit()
{
    QFETCH(QString, position);
    QFETCH(QString, length);
    QFETCH(bool, yes);
    TestEnvironment env;
    const int slot = 7;
    QList<Problem> problems = ten_problems();
    problems[slot].position = position;
    problems[slot].length = length;
    env.write_bytes(QStringLiteral("set.ka3"), set_file(problems, 9));
    frmmondai *editor = open_editor();
    load(env, editor, env.file(QStringLiteral("set.ka3")));
    next(editor, 2);
    const bool fits = position == QStringLiteral("5") && length == QStringLiteral("2");
    if (!fits)
        env.platform.expect_box(
            QStringLiteral("第 8 問の 位置と文字数が 問題文に 合っていません。このまま保存しますか。"),
            QStringLiteral("保存する前に"), MessageButtons::yes_no, yes ? MessageAnswer::yes : MessageAnswer::no);
    if (yes)
        expect_saved(env, QStringLiteral("out"));
    // The problem asked about is in sight while the box is up.
    QString shown_under_box;
    env.platform.on_box = [&](const RecordedBox &box) {
        if (box.title != QStringLiteral("保存"))
            shown_under_box = editor->Label1->text();
    };
    env.platform.save_answer = env.file(QStringLiteral("out.ka3"));
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    env.platform.verify_all_boxes_shown();
    if (yes) {
        QCOMPARE(env.read_bytes(QStringLiteral("out.ka3")), set_file(problems, 9));
        return;
    }
    QCOMPARE(shown_under_box, QStringLiteral("第 8 問"));
    QVERIFY(env.platform.save_calls.isEmpty());
    QCOMPARE(int(editor->mondai_ban), slot);
    QCOMPARE(boxes(editor), boxes_of(problems[slot]));
}

void TestEditor::save_dialog_cancelled_keeps_the_set()
{
    TestEnvironment env;
    auto &s = mkanji2::state();
    env.write_bytes(QStringLiteral("set.ka3"), set_file(ten_problems(), 9));
    frmmondai *editor = open_editor();
    load(env, editor, env.file(QStringLiteral("set.ka3")));
    next(editor, 9);
    editor->Text1->selectAll();
    type_text(editor->Text1, QStringLiteral("あめがやむ"));
    const QStringList shown = boxes(editor);
    env.platform.save_answer.clear();
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    QCOMPARE(env.platform.save_calls.size(), 1);
    QCOMPARE(boxes(editor), shown);
    QCOMPARE(int(s.mondai_last), 9);
    QCOMPARE(s.mondai_bun[9], QStringLiteral("あめがやむ"));
    QCOMPARE(s.mondai_bun[0], ten_problems()[0].question);
    QCOMPARE(editor->Label2->text(), QStringLiteral("全部で 10 問です。"));
    QCOMPARE(env.read_bytes(QStringLiteral("set.ka3")), set_file(ten_problems(), 9));
}

void TestEditor::failed_write_keeps_the_set()
{
    TestEnvironment env;
    auto &s = mkanji2::state();
    env.write_bytes(QStringLiteral("set.ka3"), set_file(ten_problems(), 9));
    frmmondai *editor = open_editor();
    load(env, editor, env.file(QStringLiteral("set.ka3")));
    next(editor, 9);
    const QStringList shown = boxes(editor);
    env.platform.save_answer = env.file(QStringLiteral("gone/set.ka3"));
    env.platform.expect_box(QStringLiteral("保存できませんでした。"), error_title, MessageButtons::ok);
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    env.platform.verify_all_boxes_shown();
    QCOMPARE(boxes(editor), shown);
    QCOMPARE(int(s.mondai_last), 9);
    QCOMPARE(s.mondai_bun[4], ten_problems()[4].question);
    // The teacher can save somewhere else at once.
    env.platform.save_answer = env.file(QStringLiteral("copy.ka3"));
    expect_saved(env, QStringLiteral("copy"));
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    QCOMPARE(env.read_bytes(QStringLiteral("copy.ka3")), set_file(ten_problems(), 9));
}

void TestEditor::a_name_without_the_set_ending_gets_it_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("yes");
    QTest::newRow("another ending") << "まとめ.txt" << false << false;
    QTest::newRow("a dot in the name") << "３年.まとめ" << false << false;
    QTest::newRow("the ending in capitals") << "まとめ.KA3" << false << false;
    QTest::newRow("one of that name, kept") << "まとめ.txt" << true << false;
    QTest::newRow("one of that name, replaced") << "まとめ.txt" << true << true;
}

// The title screen lists a folder's sets by their ".ka3": a set saved under
// another ending would never reach a pupil.
void TestEditor::a_name_without_the_set_ending_gets_it()
{
    QFETCH(QString, typed);
    QFETCH(bool, exists);
    QFETCH(bool, yes);
    TestEnvironment env;
    env.write_bytes(QStringLiteral("set.ka3"), set_file(ten_problems(), 9));
    const bool ending = typed.endsWith(QStringLiteral(".KA3"));
    const QString written = ending ? typed : typed + QStringLiteral(".ka3");
    const QString name = ending ? typed.chopped(4) : typed;
    if (exists)
        env.write_bytes(written, QByteArray("0\r\n"));
    frmmondai *editor = open_editor();
    load(env, editor, env.file(QStringLiteral("set.ka3")));
    env.platform.save_answer = env.file(typed);
    if (exists)
        env.platform.expect_box(QStringLiteral("「%1」は もう あります。おきかえますか。").arg(name),
                                QStringLiteral("保存"), MessageButtons::yes_no,
                                yes ? MessageAnswer::yes : MessageAnswer::no);
    if (!exists || yes)
        expect_saved(env, name);
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    env.platform.verify_all_boxes_shown();
    QVERIFY(!QFile::exists(env.file(typed)) || ending);
    QCOMPARE(env.read_bytes(written), exists && !yes ? QByteArray("0\r\n") : set_file(ten_problems(), 9));
    QCOMPARE(int(mkanji2::state().mondai_last), exists && !yes ? 9 : 0);
}

void TestEditor::names_the_results_cannot_hold_are_refused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a Hangul letter") << "caf한.ka3" << true;
    QTest::newRow("beyond the BMP") << "𠮷😀.ka3" << true;
    QTest::newRow("a wave dash, which CP932 spells its way") << "〜なみ.ka3" << false;
    QTest::newRow("kanji and a full-width space") << "３年　そら.ka3" << false;
}

// Every drill of a set records the set's name: one the results file cannot
// hold is refused before anything is written.
void TestEditor::names_the_results_cannot_hold_are_refused()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    TestEnvironment env;
    auto &s = mkanji2::state();
    env.write_bytes(QStringLiteral("set.ka3"), set_file(ten_problems(), 9));
    frmmondai *editor = open_editor();
    load(env, editor, env.file(QStringLiteral("set.ka3")));
    next(editor, 9);
    const QStringList shown = boxes(editor);
    env.platform.save_answer = env.file(name);
    if (refused)
        env.platform.expect_box(QStringLiteral("「%1」という名前では保存できません。\r成績表に書けない文字があります。\r"
                                               "ほかの名前にしてください。")
                                    .arg(name),
                                QStringLiteral("保存できません"), MessageButtons::ok);
    else
        expect_saved(env, name.chopped(4));
    QTest::mouseClick(editor->cmdhozon, Qt::LeftButton);
    env.platform.verify_all_boxes_shown();
    QCOMPARE(QFile::exists(env.file(name)), !refused);
    QCOMPARE(int(s.mondai_last), refused ? 9 : 0);
    if (refused)
        QCOMPARE(boxes(editor), shown);
}

void TestEditor::boxes_take_what_the_file_can_store_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how"); // keys, paste, or an input method's commit
    QTest::addColumn<QString>("shown");
    QTest::newRow("quote in the question") << "Text1" << "" << "\"かわ\"" << "keys" << "＂かわ＂";
    QTest::newRow("quote pasted in the answer") << "Text2" << "" << "\"" << "paste" << "＂";
    QTest::newRow("ten characters and no more") << "Text1" << "" << "あいうえおかきくけこさし" << "keys"
                                                << "あいうえおかきくけこ";
    QTest::newRow("paste cut to fit") << "Text1" << "あいうえお" << "かきくけこさし" << "paste" << "あいうえおかきくけこ";
    QTest::newRow("input method cut to fit") << "Text1" << "かわで" << "あそびましょうね" << "ime" << "かわであそびましょう";
    QTest::newRow("two characters answer") << "Text2" << "" << "川山海" << "keys" << "川山";
    QTest::newRow("answer paste cut") << "Text2" << "" << "川山海" << "paste" << "川山";
    QTest::newRow("answer from an input method") << "Text2" << "" << "漢字" << "ime" << "漢字";
    QTest::newRow("one digit position") << "Text3" << "" << "12" << "keys" << "1";
    QTest::newRow("full-width digit from an input method") << "Text4" << "" << "２" << "ime" << "２";
    QTest::newRow("no CP932 form, typed") << "Text1" << "かわ" << "\U0001F600" << "keys" << "かわ";
    QTest::newRow("no CP932 form, pasted") << "Text1" << "かわ" << "で\U00020BB7" << "paste" << "かわ";
    QTest::newRow("no CP932 form, input method") << "Text1" << "かわ" << "\u00E9" << "ime" << "かわ";
    QTest::newRow("no CP932 form, answer") << "Text2" << "" << "\u00E9" << "keys" << "";
    QTest::newRow("wave dash is stored") << "Text1" << "" << "\u301C" << "keys" << "\u301C";
    QTest::newRow("NEC and IBM characters") << "Text2" << "" << "①髙" << "keys" << "①髙";
}

void TestEditor::boxes_take_what_the_file_can_store()
{
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, shown);
    TestEnvironment env;
    frmmondai *editor = open_editor();
    QWidget *widget = editor->findChild<QWidget *>(box);
    auto *line = qobject_cast<QLineEdit *>(widget);
    type_text(widget, before);
    QToolTip::hideText();
    if (how == QLatin1String("keys")) {
        type_text(widget, typed);
    } else if (how == QLatin1String("paste")) {
        if (line)
            line->insert(typed);
        else
            editor->Text1->insertPlainText(typed);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(typed);
        QApplication::sendEvent(widget, &commit);
    }
    const QString text = line ? line->text() : editor->Text1->toPlainText();
    QCOMPARE(text, shown);
    QVERIFY(cp932::can_store(text));
    // A refused character is said beside the box, never silently dropped.
    const bool refused = QString::fromLatin1(QTest::currentDataTag()).startsWith(QLatin1String("no CP932 form"));
    QCOMPARE(QToolTip::isVisible() && QToolTip::text() == character_refused, refused);
}

// The question box still takes ten characters, and says so under itself
// instead of cutting without a word.
void TestEditor::a_question_past_ten_characters_says_so()
{
    TestEnvironment env;
    frmmondai *editor = open_editor();
    QLabel *told = editor->lbltyui;
    QCOMPARE(told->text(), QStringLiteral("１０文字までです"));
    QVERIFY(told->geometry().top() >= editor->Text1->geometry().bottom());
    QVERIFY(told->geometry().bottom() < editor->Label4->geometry().top());
    type_text(editor->Text1, QStringLiteral("あいうえおかきくけこ"));
    QVERIFY(!told->isVisible());
    type_text(editor->Text1, QStringLiteral("さ"));
    QCOMPARE(editor->Text1->toPlainText(), QStringLiteral("あいうえおかきくけこ"));
    QVERIFY(told->isVisible());
    QTest::keyClick(editor->Text1, Qt::Key_Backspace);
    QVERIFY(!told->isVisible());
    // A pasted sentence is cut to ten characters, with the same word.
    editor->Text1->clear();
    editor->Text1->insertPlainText(QStringLiteral("きょうはあさからあめがふっている"));
    QCOMPARE(editor->Text1->toPlainText(), QStringLiteral("きょうはあさからあめ"));
    QVERIFY(told->isVisible());
    // A line break counts two, as the file keeps it.
    editor->Text1->clear();
    type_text(editor->Text1, QStringLiteral("あいうえおかきくけ"));
    QTest::keyClick(editor->Text1, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(editor->Text1->toPlainText(), QStringLiteral("あいうえおかきくけ"));
    QVERIFY(told->isVisible());
    // The next problem starts without it.
    next(editor);
    QVERIFY(!told->isVisible());
}

void TestEditor::number_boxes_read_as_numbers_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("length");
    QTest::addColumn<int>("ichi");
    QTest::addColumn<int>("mojisu");
    QTest::newRow("digits") << "3" << "2" << 3 << 2;
    QTest::newRow("full-width digits") << "３" << "２" << 3 << 2;
    QTest::newRow("empty") << "" << "" << 0 << 0;
    QTest::newRow("not a digit") << "a" << "に" << 0 << 0;
}

void TestEditor::number_boxes_read_as_numbers()
{
    QFETCH(QString, position);
    QFETCH(QString, length);
    QFETCH(int, ichi);
    QFETCH(int, mojisu);
    TestEnvironment env;
    auto &s = mkanji2::state();
    frmmondai *editor = open_editor();
    type_problem(editor, {"かわであそぶ", "川", position, length});
    next(editor);
    QCOMPARE(int(s.ichi[0]), ichi);
    QCOMPARE(int(s.mojisu[0]), mojisu);
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QCOMPARE(editor->Text3->text(), QString::number(ichi));
}

void TestEditor::marked_part_shows_in_red_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("red");
    QTest::newRow("front") << "かわであそぶ" << "1" << "2" << "かわ";
    QTest::newRow("middle") << "あおい そら" << "5" << "2" << "そら";
    QTest::newRow("full-width digits") << "かわであそぶ" << "４" << "３" << "あそぶ";
    QTest::newRow("past the end is cut") << "たけのこ" << "3" << "9" << "のこ";
    QTest::newRow("beyond the question") << "たけ" << "5" << "2" << "";
    QTest::newRow("no position") << "かわであそぶ" << "" << "2" << "";
    QTest::newRow("no length") << "かわであそぶ" << "1" << "0" << "";
    // A line break is two characters of the question, as the drills count it.
    QTest::newRow("after a line break") << "かわで\nあそぶ" << "6" << "3" << "あそぶ";
}

void TestEditor::marked_part_shows_in_red()
{
    QFETCH(QString, question);
    QFETCH(QString, position);
    QFETCH(QString, length);
    QFETCH(QString, red);
    TestEnvironment env;
    frmmondai *editor = open_editor();
    editor->Text1->insertPlainText(question);
    type_text(editor->Text3, position);
    type_text(editor->Text4, length);
    QCOMPARE(marked(editor), red);
    // The mark follows the question as it is typed, and a loaded problem shows its own.
    if (!red.isEmpty()) {
        editor->Text1->selectAll();
        type_text(editor->Text1, QStringLiteral("ほんをよむ"));
        const int from = position.front().digitValue() - 1;
        QCOMPARE(marked(editor), QStringLiteral("ほんをよむ").mid(from, length.front().digitValue()));
    }
}

void TestEditor::enter_moves_on_and_ctrl_enter_breaks_the_line()
{
    TestEnvironment env;
    auto &s = mkanji2::state();
    frmmondai *editor = open_editor();
    type_text(editor->Text1, QStringLiteral("かわで"));
    QTest::keyClick(editor->Text1, Qt::Key_Return, Qt::ControlModifier);
    type_text(editor->Text1, QStringLiteral("あそぶ"));
    QTest::keyClick(editor->Text1, Qt::Key_Return);
    QCOMPARE(int(editor->mondai_ban), 1);
    QCOMPARE(s.mondai_bun[0], QStringLiteral("かわで\r\nあそぶ"));
    QCOMPARE(QApplication::focusWidget(), editor->Text1);
    type_text(editor->Text3, QStringLiteral("1"));
    QTest::keyClick(editor->Text3, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(int(editor->mondai_ban), 2);
    QCOMPARE(int(s.ichi[1]), 1);
    // The line break counts as two of the ten characters, and comes back as one line break.
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QTest::mouseClick(editor->cmdmodoru, Qt::LeftButton);
    QCOMPARE(editor->Text1->toPlainText(), QStringLiteral("かわで\nあそぶ"));
    editor->Text1->moveCursor(QTextCursor::End);
    type_text(editor->Text1, QStringLiteral("あいうえ"));
    QCOMPARE(editor->Text1->toPlainText(), QStringLiteral("かわで\nあそぶあい"));
    // Enter on a button presses that button.
    QTest::keyClick(editor->cmdmodoru, Qt::Key_Return);
    QCOMPARE(int(editor->mondai_ban), 0);
    next(editor);
    QTest::keyClick(editor->cmdmodoru, Qt::Key_Return);
    QCOMPARE(int(editor->mondai_ban), 0);
}

void TestEditor::explanation_box()
{
    TestEnvironment env;
    frmmondai *editor = open_editor();
    env.platform.expect_box(QStringLiteral("位置と文字数を入れると、その部分が\r赤く色が変わります。\r\r"
                                           "位置--漢字に変えたい部分が、前から何文字目か。\r"
                                           "\u3000\u3000\u3000先頭なら１です。\r\r"
                                           "文字数--読み仮名の文字数です。\r"
                                           "\u3000\u3000\u3000\u3000「かわ」は、２です。"),
                            QStringLiteral("読んでね"), MessageButtons::ok);
    // A menu-bar item of its own, with no menu to open.
    QVERIFY(editor->menuBar()->actions().contains(editor->mnusetumei));
    QVERIFY(!editor->mnusetumei->menu());
    editor->mnusetumei->trigger();
    env.platform.verify_all_boxes_shown();
}

void TestEditor::menu_items_do_what_their_buttons_do()
{
    TestEnvironment env;
    auto &s = mkanji2::state();
    env.write_bytes(QStringLiteral("set.ka3"), set_file(ten_problems(), 9));
    frmmondai *editor = open_editor();
    env.platform.open_answer = env.file(QStringLiteral("set.ka3"));
    editor->mnuyomikomu->trigger();
    QVERIFY(editor->yomikomi_zumi);
    editor->mnutugi->trigger();
    editor->mnutugi->trigger();
    QCOMPARE(int(editor->mondai_ban), 2);
    editor->mnumodoru->trigger();
    QCOMPARE(boxes(editor), boxes_of(ten_problems()[1]));
    env.platform.expect_box(delete_question, delete_title, MessageButtons::yes_no, MessageAnswer::yes);
    editor->mnukesu->trigger();
    QCOMPARE(int(s.mondai_last), 8);
    QCOMPARE(boxes(editor), boxes_of(ten_problems()[0]));
    env.platform.verify_all_boxes_shown();
}

void TestEditor::back_to_the_title_and_end()
{
    TestEnvironment env;
    mkanji2::state().hozon_basyo = QStringLiteral("app_path");
    QPointer<frmmondai> editor = open_editor();
    editor->Text1->insertPlainText(QStringLiteral("かわ"));
    // Unsaved work goes without a question.
    QTest::mouseClick(editor->cmdcancel, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor.isNull());
    QVERIFY(find_window(QStringLiteral("frmhyosi")));

    editor = open_editor();
    editor->mnucancel->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor.isNull());

    editor = open_editor();
    editor->mnuend->trigger();
    QVERIFY(env.platform.ended);
    QVERIFY(env.platform.boxes.isEmpty());
}

void TestEditor::closing_the_last_window_ends_the_program()
{
    TestEnvironment env;
    mkanji2::state().hozon_basyo = QStringLiteral("app_path");
    auto *title = navigator::show_title();
    QSignalSpy last(qApp, &QGuiApplication::lastWindowClosed);
    int when_title_left = -1;
    // Only a running program ends when its last window closes.
    QTimer::singleShot(0, title, [&] {
        title->findChild<QPushButton *>(QStringLiteral("cmdmondai"))->click();
        when_title_left = last.count();
        QTimer::singleShot(0, [] { find_window(QStringLiteral("frmmondai"))->close(); });
    });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, &QCoreApplication::quit);
    guard.start(30000);
    QApplication::exec();
    guard.stop();
    QCOMPARE(when_title_left, 0);
    QCOMPARE(last.count(), 1);
}

REGISTER_TEST(TestEditor)
#include "test_editor.moc"
