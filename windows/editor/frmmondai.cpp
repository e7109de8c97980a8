#include "windows/editor/frmmondai.h"

#include "core/cp932.h"
#include "core/mark_proposal.h"
#include "core/platform.h"
#include "core/problem_set_file.h"
#include "core/program_folder.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "windows/common/controls.h"
#include "windows/common/named_action.h"
#include "windows/common/fonts.h"
#include "windows/common/layout.h"
#include "windows/common/navigator.h"
#include "windows/common/palette.h"
#include "windows/common/typed_text.h"
#include "windows/editor/frmmondai_list.h"
#include "windows/editor/frmmondai_mihon.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTextCursor>
#include <algorithm>

namespace {

// The design's inner size, in twips.
constexpr double design_width = 7185;
constexpr double design_height = 3495;
// The list beside the design, in twips.
constexpr double list_width = 3900;

constexpr int question_limit = 10;
constexpr int answer_limit = 2;
constexpr int number_limit = 1;

const QString read_error = QStringLiteral("この問題は読み込めません。");
const QString error_title = QStringLiteral("エラー");
const QString delete_title = QStringLiteral("問題の削除");
const QString open_filter = QStringLiteral("漢字問題３年|*.ka3|漢字問題ファイル|*.kam");
const QString save_filter = QStringLiteral("漢字問題３年|*.ka3");
const QString set_suffix = QStringLiteral(".ka3");
const QString save_title = QStringLiteral("保存");

// Text1 shows a line break as one character; the set keeps it as CR LF, as the
// files written on Windows have it, and counts it as two.
QString stored_question(QString shown) { return shown.replace(u'\n', QStringLiteral("\r\n")); }
QString shown_question(QString stored) { return stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
qsizetype stored_length(const QString &shown) { return shown.size() + shown.count(u'\n'); }

// Where the stored character at `index` stands in the shown question.
int shown_index(const QString &shown, int index)
{
    int stored = 0;
    for (int i = 0; i < shown.size(); ++i) {
        if (stored >= index)
            return i;
        stored += shown[i] == u'\n' ? 2 : 1;
    }
    return static_cast<int>(shown.size());
}

// A number box as a number: its leading digits, full-width ones too (a Japanese
// input method types those); 0 when there are none.
qint16 box_number(const QLineEdit *box)
{
    const QString text = box->text().trimmed();
    QString digits;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c >= QChar(0xFF10) && c <= QChar(0xFF19))
            c = QChar(u'0' + (c.unicode() - 0xFF10));
        else if (i == 0 && c == QChar(0xFF0D))
            c = u'-';
        if (!(c >= u'0' && c <= u'9') && !(i == 0 && c == u'-'))
            break;
        digits += c;
    }
    bool ok = false;
    const short value = digits.toShort(&ok);
    return ok ? value : 0;
}

QLineEdit *make_box(QWidget *parent, const char *name, int limit, const QString &tip = QString())
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setValidator(new TypedText(box, limit));
    box->setToolTip(tip);
    return box;
}

} // namespace

frmmondai::frmmondai(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmmondai"));
    setWindowTitle(QStringLiteral("問題を作る"));
    // A fixed dialog frame, kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Once the title screen has gone this is the last window: closing it ends the program.
    setAttribute(Qt::WA_QuitOnClose, true);
    create_controls();
    create_menus();
    form_load();
}

void frmmondai::create_controls()
{
    // The described controls keep their places in `client`; the list stands
    // beside it and the preview under both.
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("frame"));
    setCentralWidget(frame);
    auto *client = new QWidget(frame);
    client->setObjectName(QStringLiteral("client"));
    lstmondai = problem_list::make(frame);
    picmihon = new ProblemPreview(frame);
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(client, 0, 0);
    grid->addWidget(lstmondai, 0, 1);
    grid->addWidget(picmihon, 1, 0, 1, 2);

    Label1 = make_label(client, "Label1", QStringLiteral("第１問"), Qt::AlignHCenter | Qt::AlignTop);
    Label2 = make_label(client, "Label2", QString(), Qt::AlignLeft | Qt::AlignTop);
    Label2->setStyleSheet(QStringLiteral("color: #FF0000;"));
    cmdyomikomu = make_button(client, "cmdyomikomu", QStringLiteral("よみこむ"),
                              {.tooltip = QStringLiteral("今まで作った問題をよみこみます。"), .auto_default = true});
    Label3 = make_label(client, "Label3", QStringLiteral("問題（１０文字まで、漢字にするところはカタカナかひらがなで）"),
                        Qt::AlignHCenter | Qt::AlignTop);
    Text1 = new QPlainTextEdit(client);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setTabChangesFocus(true);
    Label4 = make_label(client, "Label4", QStringLiteral("答え（２文字まで）"), Qt::AlignHCenter | Qt::AlignTop);
    Text2 = make_box(client, "Text2", answer_limit);
    Label5 = make_label(client, "Label5", QStringLiteral("位置"), Qt::AlignHCenter | Qt::AlignTop);
    Text3 = make_box(client, "Text3", number_limit, QStringLiteral("答えが前から何文字めかを書く"));
    Label6 = make_label(client, "Label6", QStringLiteral("文字数"), Qt::AlignLeft | Qt::AlignTop);
    Text4 = make_box(client, "Text4", number_limit, QStringLiteral("答えの文字数を書く"));
    lbltyui = make_label(client, "lbltyui", QStringLiteral("１０文字までです"), Qt::AlignLeft | Qt::AlignTop);
    lbltyui->setStyleSheet(QStringLiteral("color: #FF0000;"));
    lbltyui->hide();
    lblhoka = make_label(client, "lblhoka", QStringLiteral("ほかの ところにも あります"), Qt::AlignLeft | Qt::AlignVCenter);
    lblhoka->setStyleSheet(QStringLiteral("color: #0000C0;"));
    lblhoka->hide();
    cmdmodoru = make_button(client, "cmdmodoru", QStringLiteral("もどる"),
                            {.tooltip = QStringLiteral("前の問題にもどります。"), .auto_default = true});
    cmdtugi = make_button(client, "cmdtugi", QStringLiteral("次の問題"),
                          {.tooltip = QStringLiteral("次の問題を作ります。"), .auto_default = true});
    cmdtugi->setDefault(true);
    cmdkesu = make_button(client, "cmdkesu", QStringLiteral("けす"),
                          {.tooltip = QStringLiteral("問題をけします。"), .auto_default = true});
    cmdhozon = make_button(client, "cmdhozon", QStringLiteral("保存する"),
                           {.tooltip = QStringLiteral("作った問題を保存します。"), .auto_default = true});
    cmdcancel = make_button(client, "cmdcancel", QStringLiteral("表紙へ"),
                            {.tooltip = QStringLiteral("前の画面にもどります。"), .auto_default = true});
    // Each box is named by the caption above or beside it.
    Text1->setAccessibleName(Label3->text());
    Text2->setAccessibleName(Label4->text());
    Text3->setAccessibleName(Label5->text());
    Text4->setAccessibleName(Label6->text());
    for (QPushButton *button : {cmdmodoru, cmdtugi, cmdkesu})
        set_face_colour(button, QColor(0xFF, 0xFF, 0x00));
    set_face_colour(cmdhozon, QColor(0x00, 0xFF, 0x00));
    set_face_colour(cmdcancel, QColor(0x00, 0xFF, 0xFF));

    QWidget *order[] = {Text1, Text2, Text3, Text4, cmdtugi, cmdmodoru, cmdkesu, cmdhozon, cmdcancel, cmdyomikomu};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    for (QWidget *box : {static_cast<QWidget *>(Text1), static_cast<QWidget *>(Text2),
                         static_cast<QWidget *>(Text3), static_cast<QWidget *>(Text4)})
        box->installEventFilter(this);

    connect(Text1, &QPlainTextEdit::textChanged, this, &frmmondai::Text1_change);
    connect(Text2, &QLineEdit::textEdited, this, &frmmondai::Text2_change);
    connect(Text2, &QLineEdit::textChanged, this, &frmmondai::boxes_changed);
    connect(Text3, &QLineEdit::textChanged, this, &frmmondai::boxes_changed);
    connect(Text4, &QLineEdit::textChanged, this, &frmmondai::boxes_changed);
    connect(lstmondai, &QTableWidget::cellClicked, this, &frmmondai::lstmondai_click);
    connect(Text3, &QLineEdit::textEdited, this, &frmmondai::mark_boxes_edited);
    connect(Text4, &QLineEdit::textEdited, this, &frmmondai::mark_boxes_edited);
    connect(cmdyomikomu, &QPushButton::clicked, this, &frmmondai::cmdyomikomu_click);
    connect(cmdmodoru, &QPushButton::clicked, this, &frmmondai::cmdmodoru_click);
    connect(cmdtugi, &QPushButton::clicked, this, &frmmondai::cmdtugi_click);
    connect(cmdkesu, &QPushButton::clicked, this, &frmmondai::cmdkesu_click);
    connect(cmdhozon, &QPushButton::clicked, this, &frmmondai::cmdhozon_click);
    connect(cmdcancel, &QPushButton::clicked, this, &frmmondai::cmdcancel_click);
}

void frmmondai::create_menus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menubar"));
    QMenu *mnufile = bar->addMenu(QStringLiteral("えらぶ"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnuyomikomu = make_action(this, "mnuyomikomu", QStringLiteral("よみこむ"));
    mnuhajimekara = make_action(this, "mnuhajimekara", QStringLiteral("はじめから"));
    mnuhozon = make_action(this, "mnuhozon", QStringLiteral("保存する"));
    mnucancel = make_action(this, "mnucancel", QStringLiteral("表紙へ"));
    mnuend = make_action(this, "mnuend", QStringLiteral("おわりにする"));
    mnufile->addAction(mnuyomikomu);
    mnufile->addSeparator();
    mnufile->addAction(mnuhajimekara);
    mnufile->addSeparator();
    mnufile->addAction(mnuhozon);
    mnufile->addSeparator();
    mnufile->addAction(mnucancel);
    mnufile->addSeparator();
    mnufile->addAction(mnuend);

    QMenu *mnumondai = bar->addMenu(QStringLiteral("問題"));
    mnumondai->setObjectName(QStringLiteral("mnumondai"));
    mnutugi = make_action(this, "mnutugi", QStringLiteral("次の問題"));
    mnumodoru = make_action(this, "mnumodoru", QStringLiteral("もどる"));
    mnukesu = make_action(this, "mnukesu", QStringLiteral("けす"));
    mnumondai->addAction(mnutugi);
    mnumondai->addAction(mnumodoru);
    mnumondai->addSeparator();
    mnumondai->addAction(mnukesu);

    // A menu-bar item of its own that acts at once.
    mnusetumei = make_action(this, "mnusetumei", QStringLiteral("位置と文字数について"));
    bar->addAction(mnusetumei);

    connect(mnuyomikomu, &QAction::triggered, this, &frmmondai::cmdyomikomu_click);
    connect(mnuhajimekara, &QAction::triggered, this, &frmmondai::mnuhajimekara_click);
    connect(mnuhozon, &QAction::triggered, this, &frmmondai::cmdhozon_click);
    connect(mnucancel, &QAction::triggered, this, &frmmondai::cmdcancel_click);
    connect(mnuend, &QAction::triggered, this, &frmmondai::mnuend_click);
    connect(mnutugi, &QAction::triggered, this, &frmmondai::cmdtugi_click);
    connect(mnumodoru, &QAction::triggered, this, &frmmondai::cmdmodoru_click);
    connect(mnukesu, &QAction::triggered, this, &frmmondai::cmdkesu_click);
    connect(mnusetumei, &QAction::triggered, this, &frmmondai::mnusetumei_click);
}

void frmmondai::form_load()
{
    // Twips are 1/1440 inch: the design keeps its size in inches on an 800×600
    // screen and grows with a larger one.
    kakudai = screen_enlargement(this);
    bairitu = static_cast<float>(logicalDpiY()) / 1440.0f * kakudai;
    set_form();
    centralWidget()->layout()->activate();
    setFixedSize(centralWidget()->sizeHint() + QSize(0, menuBar()->sizeHint().height()));
    centre_on_screen(this);

    yomikomi_zumi = false;
    auto &s = mkanji2::state();
    s.mondai_last = 0;
    mondai_ban = 0;
    s.ichi.fill(0);
    s.mojisu.fill(0);
    Text1->setFocus();
    // The dictionary behind the proposal takes a moment to load: once the
    // window is up, not at the teacher's first keystroke.
    QTimer::singleShot(0, this, [] { Dictionary::installed().phrases(); });
}

void frmmondai::set_form()
{
    findChild<QWidget *>(QStringLiteral("client"))
        ->setFixedSize(scaled(design_width, bairitu), scaled(design_height, bairitu));
    lstmondai->setFixedSize(scaled(list_width, bairitu), scaled(design_height, bairitu));
    centralWidget()->layout()->setSpacing(scaled(90, bairitu));
    set_cont_scaled(Label1, bairitu, 1815, 375, 240, 120);
    set_cont_scaled(Label2, bairitu, 2295, 495, 2160, 0);
    set_cont_scaled(cmdyomikomu, bairitu, 1335, 495, 5520, 0);
    // The labels end where the box beside or below them starts: the form's
    // design let them run a little over it.
    set_cont_scaled(Label3, bairitu, 6255, 360, 120, 840);
    set_cont_scaled(Text1, bairitu, 6855, 735, 120, 1200);
    set_cont_scaled(Label4, bairitu, 2280, 375, 0, 2280);
    set_cont_scaled(Text2, bairitu, 1335, 735, 2280, 2040);
    set_cont_scaled(Label5, bairitu, 720, 495, 3840, 2280);
    set_cont_scaled(Text3, bairitu, 495, 495, 4560, 2160);
    set_cont_scaled(Label6, bairitu, 840, 495, 5520, 2280);
    set_cont_scaled(Text4, bairitu, 495, 495, 6360, 2160);
    // In the gaps the design leaves under the question and over the number boxes.
    set_cont_scaled(lbltyui, bairitu, 2100, 300, 120, 1950);
    set_cont_scaled(lblhoka, bairitu, 3015, 225, 3840, 1935);
    set_cont_scaled(cmdmodoru, bairitu, 975, 495, 120, 2880);
    set_cont_scaled(cmdtugi, bairitu, 1575, 495, 1200, 2880);
    set_cont_scaled(cmdkesu, bairitu, 1095, 495, 2880, 2880);
    set_cont_scaled(cmdhozon, bairitu, 1095, 495, 4200, 2880);
    set_cont_scaled(cmdcancel, bairitu, 975, 495, 5520, 2880);

    const QFont large = make_font(p_gothic, 14.25 * kakudai);
    const QFont small = make_font(p_gothic, 12 * kakudai);
    const QFont writing = make_font(mincho, 20.25 * kakudai);
    enlarge_menus(menuBar());
    for (QWidget *control : {Label1, Label4})
        control->setFont(large);
    for (QWidget *control :
         std::initializer_list<QWidget *>{Label2, cmdyomikomu, Label3, Label5, Text3, Label6, Text4, cmdmodoru,
                                          cmdtugi, cmdkesu, cmdhozon, cmdcancel})
        control->setFont(small);
    Text1->setFont(writing);
    Text2->setFont(writing);
    lbltyui->setFont(small);
    // As large as the narrow gap over the number boxes takes.
    lblhoka->setFont(make_font(p_gothic, 11.4 * kakudai));
    for (QLabel *label : {Label1, Label3, Label4, Label5, Label6, lbltyui, lblhoka})
        fit_caption(label);
    lstmondai->setFont(small);
    picmihon->set_scale(bairitu, kakudai);
}

bool frmmondai::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Enter presses the default button even in the question box; Ctrl+Enter breaks the line there.
    if (key->modifiers() & Qt::ControlModifier) {
        if (watched == Text1)
            Text1->insertPlainText(QStringLiteral("\n"));
        return true;
    }
    cmdtugi_click();
    return true;
}

QString frmmondai::problem_label() const
{
    return QStringLiteral("第 %1 問").arg(mondai_ban + 1);
}

QString frmmondai::size_label() const
{
    return QStringLiteral("全部で %1 問です。").arg(mkanji2::state().mondai_last + 1);
}

void frmmondai::store_problem(int slot)
{
    auto &s = mkanji2::state();
    s.mondai_bun[slot] = stored_question(Text1->toPlainText());
    s.kotae[slot] = Text2->text();
    s.ichi[slot] = box_number(Text3);
    s.mojisu[slot] = box_number(Text4);
    typed_[static_cast<size_t>(slot)] = numbers_typed_;
}

void frmmondai::show_problem(int slot, bool with_numbers)
{
    const auto &s = mkanji2::state();
    filling_ = true;
    Text1->setPlainText(shown_question(s.mondai_bun[slot]));
    filling_ = false;
    Text2->setText(s.kotae[slot]);
    if (with_numbers)
        set_mark_boxes(QString::number(s.ichi[slot]), QString::number(s.mojisu[slot]));
    else
        set_mark_boxes(QString(), QString());
    numbers_typed_ = typed_[static_cast<size_t>(slot)];
    lbltyui->hide();
    show_proposal_note();
}

// Fills the position and length boxes; the red mark in Text1 follows them.
void frmmondai::set_mark_boxes(const QString &position, const QString &length)
{
    Text3->setText(position);
    Text4->setText(length);
}

void frmmondai::Text1_change()
{
    const QString now = Text1->toPlainText();
    if (!filling_) {
        // What was just typed or pasted: what lies between the unchanged front and back.
        const qsizetype shorter = std::min(now.size(), question_before_.size());
        qsizetype front = 0;
        while (front < shorter && now[front] == question_before_[front])
            ++front;
        qsizetype back = 0;
        while (back < shorter - front
               && now[now.size() - 1 - back] == question_before_[question_before_.size() - 1 - back])
            ++back;
        const QString typed = now.mid(front, now.size() - front - back);
        QString kept = with_wide_quotes(typed);
        if (!cp932::can_store(kept)) {
            kept.clear();
            tell_character_refused(Text1);
        }
        const qsizetype room = question_limit - (stored_length(now) - stored_length(typed));
        lbltyui->setVisible(stored_length(kept) > room);
        while (!kept.isEmpty() && stored_length(kept) > room)
            kept.chop(1);
        if (kept != typed) {
            filling_ = true;
            QTextCursor cursor(Text1->document());
            cursor.setPosition(static_cast<int>(front));
            cursor.setPosition(static_cast<int>(front + typed.size()), QTextCursor::KeepAnchor);
            cursor.insertText(kept);
            filling_ = false;
        }
    }
    question_before_ = Text1->toPlainText();
    boxes_changed();
    if (!filling_)
        propose_mark_boxes();
}

void frmmondai::Text2_change() { propose_mark_boxes(); }

// Boxes the teacher empties hand the numbers back to the proposal.
void frmmondai::mark_boxes_edited()
{
    numbers_typed_ = !Text3->text().isEmpty() || !Text4->text().isEmpty();
    show_proposal_note();
}

namespace {

// The proposal for the question and answer as they stand; none unless both are
// there and its numbers fit the one-digit boxes.
MarkProposal proposal_for(const QString &question, const QString &answer)
{
    if (question.isEmpty() || answer.isEmpty())
        return {};
    MarkProposal proposal = propose(question, answer);
    if (proposal.mark && (proposal.mark->ichi > 9 || proposal.mark->mojisu > 9))
        return {};
    return proposal;
}

} // namespace

// Numbers the proposal gave follow every change of the question and the
// answer; numbers the teacher typed stay as typed.
void frmmondai::propose_mark_boxes()
{
    if (!numbers_typed_) {
        const MarkProposal proposal = proposal_for(stored_question(Text1->toPlainText()), Text2->text());
        if (proposal.mark)
            set_mark_boxes(QString::number(proposal.mark->ichi), QString::number(proposal.mark->mojisu));
        else
            set_mark_boxes(QString(), QString());
    }
    show_proposal_note();
}

void frmmondai::show_proposal_note()
{
    bool shown = false;
    if (!numbers_typed_) {
        const MarkProposal proposal = proposal_for(stored_question(Text1->toPlainText()), Text2->text());
        shown = proposal.elsewhere && proposal.mark == Mark{box_number(Text3), box_number(Text4)};
    }
    lblhoka->setVisible(shown);
}

void frmmondai::boxes_changed()
{
    show_mark();
    show_set();
}

void frmmondai::show_mark()
{
    QList<QTextEdit::ExtraSelection> marks;
    const int position = box_number(Text3);
    const int length = box_number(Text4);
    if (position >= 1 && length >= 1) {
        const QString shown = Text1->toPlainText();
        const int start = shown_index(shown, position - 1);
        const int end = shown_index(shown, position - 1 + length);
        if (end > start) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(Text1->document());
            mark.cursor.setPosition(start);
            mark.cursor.setPosition(end, QTextCursor::KeepAnchor);
            mark.format.setForeground(QColor(0xFF, 0x00, 0x00));
            marks << mark;
        }
    }
    Text1->setExtraSelections(marks);
}

void frmmondai::cmdtugi_click()
{
    if (mondai_ban >= 9) {
        Label1->setText(QStringLiteral("第10問"));
        return;
    }
    auto &s = mkanji2::state();
    store_problem(mondai_ban);
    ++mondai_ban;
    // Numbers the problem already holds come back with it (one typed and left
    // with "もどる"): shown empty they would be stored as 0 on the next move.
    show_problem(mondai_ban, yomikomi_zumi || s.ichi[mondai_ban] != 0 || s.mojisu[mondai_ban] != 0);
    Label1->setText(problem_label());
    if (mondai_ban >= s.mondai_last)
        s.mondai_last = mondai_ban;
    Label2->setText(size_label());
    Text1->setFocus();
    show_set();
}

void frmmondai::cmdmodoru_click()
{
    if (mondai_ban < 1)
        return;
    // What was typed into the problem being left is kept, as moving forward keeps it.
    store_problem(mondai_ban);
    --mondai_ban;
    show_problem(mondai_ban, true);
    Label1->setText(problem_label());
    show_set();
}

void frmmondai::cmdkesu_click()
{
    auto &s = mkanji2::state();
    if (mondai_ban == s.mondai_last)
        platform().message_box(QStringLiteral("この問題が最後です。"), delete_title, MessageButtons::ok);
    if (platform().message_box(QStringLiteral("この問題を消していいですか。もどすことはできません。"), delete_title,
                               MessageButtons::yes_no)
        != MessageAnswer::yes)
        return;
    // A failed load may leave a count past the last slot; the slot after the last is empty.
    const int last = std::min<int>(s.mondai_last, 9);
    for (int i = mondai_ban; i <= last; ++i) {
        const bool after_last = i + 1 > 9;
        s.mondai_bun[i] = after_last ? QString() : s.mondai_bun[i + 1];
        s.kotae[i] = after_last ? QString() : s.kotae[i + 1];
        s.ichi[i] = after_last ? 0 : s.ichi[i + 1];
        s.mojisu[i] = after_last ? 0 : s.mojisu[i + 1];
        typed_[static_cast<size_t>(i)] = !after_last && typed_[static_cast<size_t>(i) + 1];
    }
    if (s.mondai_last <= 0) {
        Label2->setText(QStringLiteral("問題がありません。"));
        show_set();
        return;
    }
    --s.mondai_last;
    if (mondai_ban > 0)
        --mondai_ban;
    show_problem(mondai_ban, true);
    Label1->setText(problem_label());
    Label2->setText(size_label());
    show_set();
}

void frmmondai::empty_set()
{
    auto &s = mkanji2::state();
    mondai_ban = 0;
    s.mondai_last = 0;
    for (int k = 0; k <= 9; ++k) {
        s.mondai_bun[k].clear();
        s.kotae[k].clear();
        s.ichi[k] = 0;
        s.mojisu[k] = 0;
    }
    typed_.fill(false);
    show_problem(0, false);
    Label1->setText(problem_label());
    Text1->setFocus();
    show_set();
}

void frmmondai::mnuhajimekara_click()
{
    empty_set();
    Label2->setText(size_label());
}

void frmmondai::cmdyomikomu_click()
{
    auto &s = mkanji2::state();
    program_folder::make_current();
    const QString path = platform().open_file_name(program_folder::path(), open_filter);
    // Read apart and adopted whole: a refused file leaves the set being edited as it was.
    ProblemSet loaded = s;
    if (path.isEmpty() || !read_problem_set(path, loaded, AnswerTarget::kotae)) {
        yomikomi_zumi = false;
        platform().message_box(read_error, error_title, MessageButtons::ok);
        return;
    }
    static_cast<ProblemSet &>(s) = loaded;
    // A file's numbers that the proposal would give follow changes as the
    // proposal's do; others were chosen and stay.
    typed_.fill(false);
    for (int k = 0; k <= std::min<int>(s.mondai_last, 9); ++k)
        typed_[static_cast<size_t>(k)] =
            (s.ichi[k] != 0 || s.mojisu[k] != 0)
            && proposal_for(s.mondai_bun[k], s.kotae[k]).mark != Mark{s.ichi[k], s.mojisu[k]};
    yomikomi_zumi = true;
    show_problem(0, true);
    mondai_ban = 0;
    Label1->setText(QStringLiteral("第1問"));
    Label2->setText(size_label());
    show_set();
}

void frmmondai::cmdhozon_click()
{
    auto &s = mkanji2::state();
    if (s.mondai_last != 9) {
        platform().message_box(QStringLiteral("問題は１０問必ず作成してください。"), QStringLiteral("問題数がたりません。"),
                               MessageButtons::ok);
        return;
    }
    store_problem(mondai_ban);
    if (!problems_usable())
        return;
    const QString folder = program_folder::enter_problem_folder(s.hozon_basyo);
    QString path = platform().save_file_name(folder, save_filter, QStringLiteral("ka3"));
    // Only a set that is safely on disk leaves the editor.
    if (path.isEmpty())
        return;
    // The title screen lists the sets of the folder by this ending alone.
    if (!path.endsWith(set_suffix, Qt::CaseInsensitive)) {
        path += set_suffix;
        if (QFileInfo::exists(path)
            && platform().message_box(QStringLiteral("「%1」は もう あります。おきかえますか。")
                                          .arg(QFileInfo(path).fileName().chopped(set_suffix.size())),
                                      save_title, MessageButtons::yes_no)
                   != MessageAnswer::yes)
            return;
    }
    // The set's name goes into the results with every drill of it.
    const QString name = QFileInfo(path).fileName();
    if (!cp932::can_store(name)) {
        platform().message_box(QStringLiteral("「%1」という名前では保存できません。\r"
                                              "成績表に書けない文字があります。\rほかの名前にしてください。")
                                   .arg(name),
                               QStringLiteral("保存できません"), MessageButtons::ok);
        return;
    }
    if (!write_problem_set(path, s)) {
        platform().message_box(QStringLiteral("保存できませんでした。"), error_title, MessageButtons::ok);
        return;
    }
    // Named as the title screen will list it, while the set is still in view.
    platform().message_box(QStringLiteral("「%1」を 保存しました。").arg(name.chopped(set_suffix.size())), save_title,
                           MessageButtons::ok);
    empty_set();
    Label2->clear();
}

void frmmondai::show_slot(int slot)
{
    mondai_ban = static_cast<qint16>(slot);
    show_problem(slot, true);
    Label1->setText(problem_label());
    Text1->setFocus();
    show_set();
}

// Opens a problem of the set as moving to it would, keeping what the boxes hold.
void frmmondai::lstmondai_click(int row)
{
    if (row == mondai_ban || row > mkanji2::state().mondai_last)
        return;
    store_problem(mondai_ban);
    show_slot(row);
}

void frmmondai::show_set()
{
    const auto &s = mkanji2::state();
    const QString question = stored_question(Text1->toPlainText());
    const QString answer = Text2->text();
    const int ichi = box_number(Text3);
    const int mojisu = box_number(Text4);
    for (int k = 0; k < 10; ++k) {
        if (k == mondai_ban)
            problem_list::show_row(lstmondai, k, true, question, answer, ichi, mojisu);
        else
            problem_list::show_row(lstmondai, k, k <= s.mondai_last, s.mondai_bun[k], s.kotae[k], s.ichi[k],
                                   s.mojisu[k]);
    }
    lstmondai->selectRow(mondai_ban);
    picmihon->show_problem(question, answer, ichi, mojisu);
}

// A problem without its question or answer would reach a pupil blank, so the
// set is refused; a marked part that does not fit may still be meant, so the
// teacher is asked.
bool frmmondai::problems_usable()
{
    const auto &s = mkanji2::state();
    for (int k = 0; k <= s.mondai_last; ++k)
        if (s.mondai_bun[k].isEmpty() || s.kotae[k].isEmpty()) {
            show_slot(k);
            platform().message_box(QStringLiteral("第 %1 問の 問題文か 答えが ありません。").arg(k + 1),
                                   QStringLiteral("保存できません"), MessageButtons::ok);
            return false;
        }
    for (int k = 0; k <= s.mondai_last; ++k)
        if (!mark_fits(s.mondai_bun[k], s.ichi[k], s.mojisu[k])) {
            show_slot(k);
            if (platform().message_box(
                    QStringLiteral("第 %1 問の 位置と文字数が 問題文に 合っていません。このまま保存しますか。").arg(k + 1),
                    QStringLiteral("保存する前に"), MessageButtons::yes_no)
                != MessageAnswer::yes)
                return false;
        }
    return true;
}

void frmmondai::cmdcancel_click()
{
    navigator::show_title();
    close();
}

void frmmondai::mnuend_click() { mkanji2::end_program(); }

void frmmondai::mnusetumei_click()
{
    platform().message_box(QStringLiteral("位置と文字数を入れると、その部分が\r"
                                          "赤く色が変わります。\r"
                                          "\r"
                                          "位置--漢字に変えたい部分が、前から何文字目か。\r"
                                          "　　　先頭なら１です。\r"
                                          "\r"
                                          "文字数--読み仮名の文字数です。\r"
                                          "　　　　「かわ」は、２です。"),
                           QStringLiteral("読んでね"), MessageButtons::ok);
}
