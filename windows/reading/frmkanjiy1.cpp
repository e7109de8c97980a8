#include "windows/reading/frmkanjiy1.h"

#include "core/platform.h"
#include "core/program_folder.h"
#include "core/reading_mistake.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "windows/common/controls.h"
#include "windows/common/fonts.h"
#include "windows/common/furigana_text.h"
#include "windows/common/highlight.h"
#include "windows/common/layout.h"
#include "windows/common/named_action.h"
#include "windows/common/navigator.h"
#include "windows/common/palette.h"
#include "windows/common/picture_icon.h"
#include "windows/common/stage.h"
#include "windows/reading/kana_keyboard.h"
#include "windows/reading/kana_panel.h"
#include "windows/reading/romaji_typing.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace {

// The design's controls fill 800 units across and 573 down.
constexpr double design_width = 800;
constexpr double design_height = 573;

// The pupil's answer after ×, struck through: half the answer box's size.
constexpr double anata_points = 30;
// The sentence's design size, made smaller where a sentence would not fit.
constexpr double sentence_points = 50;

const QString unusable_problem = QStringLiteral("この問題は使えません。");
const QString unusable_title = QStringLiteral("問題の変更");

QColor window_colour() { return QApplication::palette().color(QPalette::Base); }
QColor window_text_colour() { return QApplication::palette().color(QPalette::Text); }
QColor button_text_colour() { return QApplication::palette().color(QPalette::ButtonText); }

} // namespace

frmkanjiy1::frmkanjiy1(const QList<qint16> &order, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmkanjiy1"));
    setWindowTitle(QStringLiteral("ことばのたび　３ねん"));
    setWindowIcon(picture_icon(QStringLiteral("reading_icon.svg")));
    pause_ = new QTimer(this);
    pause_->setSingleShot(true);
    connect(pause_, &QTimer::timeout, this, &frmkanjiy1::after_pause);
    create_controls();
    create_menus();
    for (QWidget *text : std::initializer_list<QWidget *>{lblmondai, Label1, lblanata, lblhinto})
        keep_as_drill_text(text);
    show_furigana(this);
    form_load(order);
}

void frmkanjiy1::create_controls()
{
    stage_ = make_stage(this, window_colour(), window_text_colour());

    lblkai = make_label(stage_, QStringLiteral("lblkai"), problem_caption(1));
    lblkai->setStyleSheet(QStringLiteral("color: #0000FF;"));

    lblmondai = make_label(stage_, QStringLiteral("lblmondai"));
    lblmondai->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    set_colours(lblmondai, QColor(0xFF, 0xFF, 0xFF), button_text_colour());

    // Lies over the kanji of the sentence and repeats it highlighted.
    Label1 = make_label(stage_, QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    set_colours(Label1, QColor(0x80, 0xFF, 0xFF), QColor(0xFF, 0x00, 0x00));
    Label1->hide();

    lblhinto = make_label(stage_, QStringLiteral("lblhinto"), QStringLiteral("？"));
    // Centred across; like every caption here it starts at the top.
    lblhinto->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Reached by Tab: ringed as the buttons are when the keyboard is on it.
    lblhinto->setStyleSheet(QStringLiteral("QLabel { color: #FF00FF; border: 3px solid transparent; }"
                                           "QLabel:focus { border-color: #0000A0; }"));
    lblhinto->setCursor(Qt::PointingHandCursor);
    lblhinto->setAccessibleName(QStringLiteral("ヒント"));
    lblhinto->setFocusPolicy(Qt::TabFocus);
    lblhinto->installEventFilter(this);

    txtkana = new QLineEdit(stage_);
    txtkana->setObjectName(QStringLiteral("txtkana"));
    // Framed from the start, so the pupil sees where the answer goes.
    txtkana->setFrame(true);
    txtkana->setAccessibleName(QStringLiteral("こたえ"));
    QPalette answer = txtkana->palette();
    answer.setColor(QPalette::Base, window_colour());
    answer.setColor(QPalette::Text, window_text_colour());
    txtkana->setPalette(answer);
    romaji_ = new RomajiTyping(txtkana);

    lblmaru = make_label(stage_, QStringLiteral("lblmaru"), QStringLiteral("○"));
    lblmaru->setAlignment(Qt::AlignCenter);
    lblmaru->setStyleSheet(QStringLiteral("color: #FF0000;"));
    // Read as words, as the writing drill's mark buttons are.
    lblmaru->setAccessibleName(QStringLiteral("まる"));
    lblmaru->hide();

    lblanata = make_label(stage_, QStringLiteral("lblanata"));
    lblanata->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblanata->setStyleSheet(QStringLiteral("color: #606060;"));
    lblanata->hide();
    lblwake = make_label(stage_, QStringLiteral("lblwake"));
    lblwake->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblwake->setStyleSheet(QStringLiteral("color: #0000C0;"));
    lblwake->hide();

    cmdmodoru = make_button(stage_, QStringLiteral("cmdmodoru"), QStringLiteral("もどる"),
                            {.face = QColor(0x80, 0x80, 0xFF)});
    cmdmodoru->setEnabled(false);
    cmdtasikame = make_button(stage_, QStringLiteral("cmdtasikame"), QStringLiteral("たしかめる"),
                              {.face = QColor(0x00, 0xC0, 0xC0)});
    cmdkesu = make_button(stage_, QStringLiteral("cmdkesu"), QStringLiteral("けす"),
                          {.face = QColor(0xFF, 0x80, 0x80)});

    picten = new QWidget(stage_);
    picten->setObjectName(QStringLiteral("picten"));
    for (int i = 0; i < 10; ++i) {
        QLabel *block = make_label(picten, QStringLiteral("lblten_%1").arg(i));
        block->setAlignment(Qt::AlignCenter);
        block->setFrameShape(QFrame::Box);
        block->setLineWidth(1);
        set_colours(block, palette_colour(5 + i), button_text_colour());
        block->setAccessibleName(QStringLiteral("%1てん").arg(10 * i + 10));
        block->hide();
        lblten[static_cast<size_t>(i)] = block;
    }

    picboard = new KanaPanel(stage_);
    picboard->setObjectName(QStringLiteral("picboard"));
    picboard->setFrameShape(QFrame::Box);
    picboard->setLineWidth(1);
    set_colours(picboard, QColor(0xFF, 0xFF, 0xFF));
    create_keyboard();

    // As on the screen: the hint left of the answer box, the buttons below,
    // the keyboard at the bottom as one stop; the arrows move within it.
    std::vector<QWidget *> order{lblhinto, txtkana, cmdmodoru, cmdtasikame, cmdkesu};
    order.insert(order.end(), lbl1.begin(), lbl1.end());
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cmdtasikame, &QPushButton::clicked, this, &frmkanjiy1::cmdtasikame_click);
    connect(cmdmodoru, &QPushButton::clicked, this, &frmkanjiy1::cmdmodoru_click);
    connect(cmdkesu, &QPushButton::clicked, this, &frmkanjiy1::cmdkesu_click);
}

void frmkanjiy1::create_keyboard()
{
    for (int i = 0; i < kana_keyboard::key_count; ++i) {
        auto *key = new QPushButton(picboard);
        key->setObjectName(QStringLiteral("lbl1_%1").arg(i));
        // Reached by Tab and the arrows only, so that a click leaves the focus in the answer box.
        key->setFocusPolicy(i == key_stop ? Qt::TabFocus : Qt::NoFocus);
        key->installEventFilter(this);
        connect(key, &QPushButton::clicked, this, [this, i] { lbl1_click(i); });
        lbl1[static_cast<size_t>(i)] = key;
    }
}

void frmkanjiy1::create_menus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menubar"));
    QMenu *mnufile = bar->addMenu(QStringLiteral("えらぶ"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnuback = make_action(this, "mnuback", QStringLiteral("もどる"));
    mnuend = make_action(this, "mnuend", QStringLiteral("おわり"));
    mnufile->addAction(mnuback);
    mnufile->addAction(mnuend);
    connect(mnuback, &QAction::triggered, this, &frmkanjiy1::mnuback_click);
    connect(mnuend, &QAction::triggered, this, &frmkanjiy1::mnuend_click);
}

void frmkanjiy1::form_load(const QList<qint16> &order)
{
    program_folder::make_current();
    enlarge_menus(menuBar());
    QSize inner = fill_screen(this);
    inner.setHeight(inner.height() - menuBar()->sizeHint().height());
    const Stage stage = fit_stage(inner, design_width, design_height);
    bairitu = stage.bairitu;
    stage_->setGeometry(stage.rect);
    set_form();
    set_font();
    tasikame_chu = false;
    drill_ = order.isEmpty() ? std::make_unique<Drill>(mkanji2::state(), DrillMode::reading, platform())
                             : std::make_unique<Drill>(mkanji2::state(), DrillMode::reading, order);
    use_drill_font();
    set_mondai();
    // The pupil starts in the answer box, whatever comes first in the Tab order.
    txtkana->setFocus();
}

void frmkanjiy1::set_form()
{
    set_cont_scaled(picboard, bairitu, 720, 203, 40, 320);
    // The keys are 40 units apart and touch one another.
    set_cont_scaled(lbl1[0], bairitu, 40, 40, 0, 0);
    for (int i = 1; i < kana_keyboard::key_count; ++i) {
        QPushButton *key = lbl1[static_cast<size_t>(i)];
        set_cont(key, lbl1[0]->width(), lbl1[0]->height(),
                 scaled(40.0 * (i % kana_keyboard::columns), bairitu),
                 scaled(40.0 * (i / kana_keyboard::columns), bairitu));
    }
    // Each key rounded on its own may end a pixel past the panel: the panel holds them all.
    const QRect keys = lbl1[0]->geometry().united(lbl1[kana_keyboard::key_count - 1]->geometry());
    picboard->resize(std::max(picboard->width(), keys.right() + 1), std::max(picboard->height(), keys.bottom() + 1));
    for (int i = 0; i < kana_keyboard::key_count; ++i)
        lbl1[static_cast<size_t>(i)]->setEnabled(!kana_keyboard::disabled(i));
    set_kana();
    // Tall enough for the drill face's line, down to the answer's row.
    set_cont_scaled(lblmondai, bairitu, 600, 95, 100, 60);
    set_cont_scaled(Label1, bairitu, 50, 50, 50, 50);
    // In the answer's row, clear of the buttons below it.
    set_cont_scaled(lblhinto, bairitu, 100, 80, 100, 170);
    set_cont_scaled(txtkana, bairitu, 400, 80, 200, 170);
    set_cont_scaled(lblkai, bairitu, 150, 30, 30, 10);
    set_cont_scaled(cmdmodoru, bairitu, 100, 50, 50, 260);
    set_cont_scaled(cmdtasikame, bairitu, 250, 50, 150, 260);
    set_cont_scaled(cmdkesu, bairitu, 100, 50, 400, 260);
    // A marking fills the answer's row, below the sentence that stays in
    // view: the ○ or × where the answer was, the struck answer and the kind
    // line beside it.
    set_cont_scaled(lblmaru, bairitu, 100, 90, 200, 165);
    set_cont_scaled(picten, bairitu, 80, 250, 710, 60);
    set_cont_scaled(lblanata, bairitu, 390, 50, 310, 165);
    set_cont_scaled(lblwake, bairitu, 390, 40, 310, 215);
    // The bar grows upwards from the bottom of picten.
    for (int i = 0; i < 10; ++i)
        set_cont_scaled(lblten[static_cast<size_t>(i)], bairitu, 80, 25, 0, 225 - 25 * i);
}

void frmkanjiy1::set_kana()
{
    for (int i = 0; i < kana_keyboard::key_count; ++i) {
        QPushButton *key = lbl1[static_cast<size_t>(i)];
        key->setText(kana_keyboard::caption(i));
        set_face_colour(key, palette_colour(kana_keyboard::palette_index(i % kana_keyboard::columns)));
    }
}

void frmkanjiy1::set_font()
{
    const QString key_face = QApplication::font().family();
    for (int i = 0; i < kana_keyboard::key_count; ++i)
        lbl1[static_cast<size_t>(i)]->setFont(
            make_font(key_face, (kana_keyboard::small_kana(i) ? 20 : 28) * bairitu));
    const QString drill_face = lblmondai->font().family();
    lblmondai->setFont(make_font(drill_face, sentence_points * bairitu));
    Label1->setFont(make_font(drill_face, sentence_points * bairitu));
    txtkana->setFont(make_font(drill_face, 60 * bairitu));
    lblkai->setFont(make_font(gothic, 20 * bairitu));
    // As large as the mark's place allows.
    QFont mark = make_font(gothic, 80 * bairitu, true);
    while (mark.pointSizeF() > 1 && QFontMetrics(mark).height() > lblmaru->height())
        mark.setPointSizeF(mark.pointSizeF() - 1);
    lblmaru->setFont(fitted_font(mark, {QStringLiteral("○"), QStringLiteral("×")}, lblmaru->width()));
    QFont struck = make_font(drill_face, anata_points * bairitu);
    struck.setStrikeOut(true);
    lblanata->setFont(struck);
    lblwake->setFont(make_font(gothic, 21 * bairitu, true));
    for (QPushButton *button : {cmdtasikame, cmdkesu, cmdmodoru})
        button->setFont(make_font(gothic, 16 * bairitu, true));
    for (int i = 0; i < 10; ++i) {
        QLabel *block = lblten[static_cast<size_t>(i)];
        block->setFont(make_font(gothic, 16 * bairitu, true));
        block->setText(QString::number(10 * i + 10));
    }
    lblhinto->setFont(make_font(gothic, 46 * bairitu, true));
}

void frmkanjiy1::use_drill_font()
{
    const auto &s = mkanji2::state();
    for (QWidget *control : std::initializer_list<QWidget *>{Label1, lblmondai, txtkana})
        control->setFont(make_font(s.font_name, control->font().pointSizeF(), s.font_bold, s.font_italic));
    QFont struck = make_font(s.font_name, lblanata->font().pointSizeF(), s.font_bold, s.font_italic);
    struck.setStrikeOut(true);
    lblanata->setFont(struck);
    Label1->adjustSize();
}

void frmkanjiy1::set_mondai()
{
    const std::optional<QString> shown = drill_->prepare();
    prepared_ = false;
    if (!shown) {
        platform().message_box(unusable_problem, unusable_title, MessageButtons::ok);
        return;
    }
    // One size for the sentence and, after the marking, the same sentence
    // with the reading in the kanji's place: both whole on the line.
    const auto &s = mkanji2::state();
    const QFont font = fitted_font(make_font(s.font_name, sentence_points * bairitu, s.font_bold, s.font_italic),
                                   {*shown, s.mondai_bun[drill_->problem()]}, lblmondai->width());
    lblmondai->setFont(font);
    Label1->setFont(font);
    lblmondai->setText(*shown);
    prepared_ = true;
    jyunbi();
}

void frmkanjiy1::jyunbi() { show_highlight(Label1, lblmondai, drill_->highlight()); }

void frmkanjiy1::set_label1_caption(const QString &text)
{
    Label1->setText(text);
    Label1->adjustSize();
}

void frmkanjiy1::cmdtasikame_click()
{
    if (tasikame_chu)
        return;
    tasikame_chu = true;
    romaji_->finish();
    saiten();
    // The marking stays in view; the window goes on handling events meanwhile.
    // A kind line needs longer to be read.
    const int pause = platform().pause_milliseconds();
    pause_->start(lblwake->isVisibleTo(this) ? pause * 5 / 2 : pause);
}

void frmkanjiy1::after_pause()
{
    drill_->next();
    if (drill_->finished()) {
        show_tokuten();
        return;
    }
    lblkai->setText(problem_caption(drill_->mondai_no() + 1));
    lblmaru->hide();
    lblanata->hide();
    lblwake->hide();
    txtkana->show();
    lblmondai->show();
    txtkana->clear();
    txtkana->setFocus();
    set_mondai();
    set_hint(QStringLiteral("？"));
    tasikame_chu = false;
    cmdmodoru->setEnabled(true);
}

void frmkanjiy1::saiten()
{
    const Marking marking = drill_->mark(txtkana->text());
    lblmaru->setText(marking.right ? QStringLiteral("○") : QStringLiteral("×"));
    lblmaru->setAccessibleName(marking.right ? QStringLiteral("まる") : QStringLiteral("ばつ"));
    lblmaru->show();
    txtkana->hide();
    // The sentence stays, with the right reading where the kanji was highlighted.
    if (prepared_)
        lblmondai->setText(mkanji2::state().mondai_bun[drill_->problem()]);
    set_label1_caption(drill_->kotae());
    if (!marking.right)
        show_mistake();
    // A redo: no sound, no score.
    if (marking.redo)
        return;
    const int block = drill_->seikai_su() - 1;
    if (marking.right && block >= 0 && block < static_cast<int>(lblten.size()))
        lblten[static_cast<size_t>(block)]->show();
    // Silent when sounds were switched off on the title screen, as in the writing drill.
    if (mkanji2::state().oto_ari)
        platform().play_sound(marking.right ? QStringLiteral("seikai.wav") : QStringLiteral("matigai.wav"));
}

void frmkanjiy1::show_mistake()
{
    const auto &s = mkanji2::state();
    const int k = drill_->problem();
    const QString answer = txtkana->text();
    lblanata->setText(answer);
    // The strike-through is only seen: a screen reader is told whose answer it is.
    lblanata->setAccessibleName(QStringLiteral("まちがえた こたえ: ") + answer);
    QFont struck = lblanata->font();
    struck.setPointSizeF(anata_points * bairitu);
    lblanata->setFont(struck);
    fit_caption(lblanata);
    lblanata->setVisible(!answer.isEmpty());
    const QString after = s.mondai_bun[k].mid(std::max(0, s.ichi[k] - 1 + s.mojisu[k]));
    const QString line = reading_mistake::reason(answer, drill_->kotae(), after);
    lblwake->setFont(make_font(gothic, 21 * bairitu, true));
    lblwake->setText(line);
    fit_caption(lblwake);
    lblwake->setVisible(!line.isEmpty());
}

void frmkanjiy1::cmdmodoru_click()
{
    if (tasikame_chu)
        return;
    cmdmodoru->setEnabled(false);
    if (!drill_->go_back())
        return;
    set_mondai();
    txtkana->clear();
    set_hint(QStringLiteral("？"));
    lblkai->setText(QStringLiteral("なおし"));
    txtkana->setFocus();
}

void frmkanjiy1::lblhinto_click() { set_hint(drill_->hint()); }

void frmkanjiy1::set_hint(const QString &text)
{
    lblhinto->setText(text);
    // A screen reader reads the hint itself once it is shown.
    lblhinto->setAccessibleName(text.isEmpty() || text == QStringLiteral("？") ? QStringLiteral("ヒント") : text);
}

void frmkanjiy1::lbl1_click(int index)
{
    if (tasikame_chu)
        return;
    romaji_->finish();
    txtkana->setText(txtkana->text() + lbl1[static_cast<size_t>(index)]->text());
    // Typing from the keyboard by the arrows stays on the keys.
    if (!lbl1[static_cast<size_t>(index)]->hasFocus())
        txtkana->setFocus();
}

void frmkanjiy1::move_key_focus(int key)
{
    lbl1[static_cast<size_t>(key_stop)]->setFocusPolicy(Qt::NoFocus);
    key_stop = key;
    QPushButton *stop = lbl1[static_cast<size_t>(key_stop)];
    stop->setFocusPolicy(Qt::TabFocus);
    stop->setFocus(Qt::OtherFocusReason);
}

bool frmkanjiy1::key_pressed_on_keyboard(int key, const QKeyEvent &event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    if (enter) {
        lbl1[static_cast<size_t>(key)]->click();
        return true;
    }
    const int column_step = event.key() == Qt::Key_Left ? -1 : event.key() == Qt::Key_Right ? 1 : 0;
    const int row_step = event.key() == Qt::Key_Up ? -1 : event.key() == Qt::Key_Down ? 1 : 0;
    if (column_step == 0 && row_step == 0)
        return false;
    move_key_focus(kana_keyboard::neighbour(key, column_step, row_step));
    return true;
}

void frmkanjiy1::cmdkesu_click()
{
    if (tasikame_chu)
        return;
    txtkana->clear();
    txtkana->setFocus();
}

void frmkanjiy1::mnuback_click()
{
    navigator::show_title();
    close();
}

void frmkanjiy1::mnuend_click() { mkanji2::end_program(); }

void frmkanjiy1::show_tokuten()
{
    navigator::show_score(drill_->result(mkanji2::state().gakusyu_naiyou));
    close();
}

bool frmkanjiy1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const auto found = std::find(lbl1.begin(), lbl1.end(), watched);
        if (found != lbl1.end())
            return key_pressed_on_keyboard(static_cast<int>(found - lbl1.begin()), *press);
        if (watched == lblhinto && (press->key() == Qt::Key_Space || press->key() == Qt::Key_Return
                                    || press->key() == Qt::Key_Enter)) {
            lblhinto_click();
            return true;
        }
    }
    if (watched == lblhinto && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && lblhinto->rect().contains(mouse->position().toPoint()))
            lblhinto_click();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmkanjiy1::keyPressEvent(QKeyEvent *event)
{
    // たしかめる is the window's default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        cmdtasikame_click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmkanjiy1::closeEvent(QCloseEvent *event)
{
    // A marking still waiting out its pause has nothing left to do.
    pause_->stop();
    QMainWindow::closeEvent(event);
}
