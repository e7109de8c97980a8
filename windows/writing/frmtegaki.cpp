/*
 * Runs the writing drill: the pupil writes the answer on a canvas, reveals the model, judges the
 * attempt with ○ or × and goes on to the next problem. drill_ keeps the position and the marks,
 * while this window shows them and copies each revealed attempt into a cell of pichozon. Buttons
 * and menu entries share their slots. An optional check compares the strokes with templates at the
 * reveal and may point to one stroke. After the last problem the collected cells go with the
 * result to the score window, and this window closes through leave.
 */
#include "windows/writing/frmtegaki.h"

#include "core/ink_file.h"
#include "core/platform.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/stroke_templates.h"
#include "core/writing_check.h"
#include "windows/common/controls.h"
#include "windows/common/fonts.h"
#include "windows/common/highlight.h"
#include "windows/common/layout.h"
#include "windows/common/named_action.h"
#include "windows/common/navigator.h"
#include "windows/common/palette.h"
#include "windows/common/picture_icon.h"
#include "windows/common/stage.h"
#include "windows/writing/drawing_canvas.h"
#include "windows/writing/em_box.h"
#include "windows/writing/stroke_order_view.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <cmath>
#include <optional>

const QString frmtegaki::help_text = QStringLiteral(
    "ひらがなの部分を漢字になおします。\r漢字をかいたら「たしかめる」をおします。\r"
    "漢字が合っているかどうかは、自分でやります。\r"
    "「たしかめる」のあと、コンピューターも かいた字を見て ひとこと いいます。");
const QString frmtegaki::help_title = QStringLiteral("このソフトの使い方");
const QString frmtegaki::check_off_line = QStringLiteral("いまは かいた字の チェックが できないよ");
const QString frmtegaki::practice_line = QStringLiteral("れんしゅうした もんだいは てんに ならないよ");

namespace {

// The design is 1016 units wide; its buttons end 650 units down.
constexpr double design_width = 1016;
constexpr double design_height = 670;

// Shared by the canvas and pichozon, so an attempt blends into the cells around it. It is also the
// colour the eraser draws in.
const QColor canvas_green(0x00, 0x80, 0x00);

// Pen width factors of sen_futosa 0..4, in layout units.
std::optional<int> width_factor(int sen_futosa)
{
    static constexpr int factors[] = {3, 6, 10, 15, 20};
    // A number outside 0..4 gives no factor, and cmdfutosa_click then leaves the pen's width
    // alone. Number 3, for example, gives 15 layout units.
    if (sen_futosa < 0 || sen_futosa > 4)
        return std::nullopt;
    return factors[sen_futosa];
}

// The face, weight and slant are read from the shared state at each call. Question, model, canvas
// and writing check all take their font from here, so that they agree on the shapes.
QFont display_font(double points)
{
    const auto &s = mkanji2::state();
    return make_font(s.font_name, points, s.font_bold, s.font_italic);
}

} // namespace

frmtegaki::frmtegaki(const QList<qint16> &order, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmtegaki"));
    setWindowTitle(QStringLiteral("えんぴつひろば　３年"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    // The order matters: form_load lays out the controls and switches off menu entries, so both
    // have to exist by then.
    create_controls();
    create_menus();
    form_load(order);
}

// Builds and wires the controls; set_form gives them their places and most of their captions.
// Siblings stack in the order they are made, so pichozon, made last, covers the rest. Code that
// raises another control has to raise pichozon again after it.
void frmtegaki::create_controls()
{
    stage_ = make_stage(this, QColor(0xC0, 0xFF, 0xC0), QColor());

    lblkai = make_label(stage_, QStringLiteral("lblkai"));
    set_text_colour(lblkai, QColor(0x00, 0x00, 0xFF));
    lblkai->setAlignment(Qt::AlignCenter);
    lblten = make_label(stage_, QStringLiteral("lblten"));
    set_text_colour(lblten, QColor(0xFF, 0x00, 0xFF));
    lblten->setAlignment(Qt::AlignCenter);
    lblmondai = make_label(stage_, QStringLiteral("lblmondai"));
    set_text_colour(lblmondai, palette().color(QPalette::WindowText));
    lblmondai->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblmondai->setWordWrap(true);
    lblkotae = make_label(stage_, QStringLiteral("lblkotae"));
    set_text_colour(lblkotae, QColor(0xFF, 0x00, 0x00));
    lblkotae->setAlignment(Qt::AlignCenter);
    lblcheck = make_label(stage_, QStringLiteral("lblcheck"));
    set_text_colour(lblcheck, QColor(0x00, 0x00, 0x80));
    lblcheck->setAlignment(Qt::AlignCenter);
    lblbangou = make_label(stage_, QStringLiteral("lblbangou"));
    set_text_colour(lblbangou, QColor(0x00, 0x00, 0xFF));
    set_colours(lblbangou, QColor(0xFF, 0xFF, 0x00));
    lblbangou->setAlignment(Qt::AlignCenter);
    lblbangou->hide();
    cmdkakijun = make_button(stage_, QStringLiteral("cmdkakijun"), QStringLiteral("かきじゅん"),
                             {.face = QColor(0xFF, 0xFF, 0x00), .tooltip = QStringLiteral("かきじゅんを 見る。")});
    cmdkakijun->hide();
    kakijun_view = new StrokeOrderView(stage_);
    kakijun_view->hide();
    // Over the question, the marked characters again in red on cyan.
    lblkana = make_label(stage_, QStringLiteral("lblkana"));
    set_text_colour(lblkana, QColor(0xFF, 0x00, 0x00));
    set_colours(lblkana, QColor(0x00, 0xFF, 0xFF));
    lblkana->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Never shown: the canvas saves itself here at each press and takes the picture back on undo.
    // set_form gives both the same 500 by 380 units.
    picback = new PictureBox(Qt::white, stage_);
    picback->setObjectName(QStringLiteral("picback"));
    picback->hide();
    pickotae = new DrawingCanvas(canvas_green, stage_);
    pickotae->setObjectName(QStringLiteral("pickotae"));
    pickotae->set_pen_colour(palette_colour(15));
    pickotae->set_backup(picback);
    pickotae->setAccessibleName(QStringLiteral("こたえを かく こくばん"));

    // The drawing tools are children of this panel, so their places in set_form count from its
    // corner, not from the stage's.
    pictool = new QWidget(stage_);
    pictool->setObjectName(QStringLiteral("pictool"));
    set_colours(pictool, QColor(0x00, 0xFF, 0x00));

    const QColor yellow(0xFF, 0xFF, 0x00);
    const QColor cyan(0x00, 0xFF, 0xFF);
    cmdtasikame = make_button(stage_, QStringLiteral("cmdtasikame"), QString(),
                              {.face = yellow, .tooltip = QStringLiteral("答えをたしかめます。")});
    cmdmaru = make_button(stage_, QStringLiteral("cmdmaru"), QString(),
                          {.face = yellow, .tooltip = QStringLiteral("答えが合っていたらおす。")});
    cmdmaru->setIcon(picture_icon(QStringLiteral("smiling_face.svg")));
    // Shown by their pictures alone: named by the marks they stand for.
    cmdmaru->setAccessibleName(QStringLiteral("まる"));
    // Both marks wait for the reveal: cmdtasikame_click turns them on through enable_marks.
    // form_load does the same for their menu entries.
    cmdmaru->setEnabled(false);
    cmdbatu = make_button(stage_, QStringLiteral("cmdbatu"), QString(),
                          {.face = yellow, .tooltip = QStringLiteral("まちがえたときにおす。")});
    cmdbatu->setIcon(picture_icon(QStringLiteral("cross.svg")));
    cmdbatu->setAccessibleName(QStringLiteral("ばつ"));
    cmdbatu->setEnabled(false);
    cmdrensyu = make_button(stage_, QStringLiteral("cmdrensyu"), QString(),
                            {.face = yellow, .tooltip = QStringLiteral("かんじのれんしゅうをするときにおす。")});
    cmdtugi = make_button(stage_, QStringLiteral("cmdtugi"), QString(),
                          {.face = yellow, .tooltip = QStringLiteral("つぎのもんだいを出すときにおす。")});
    cmdsen = make_button(pictool, QStringLiteral("cmdsen"), QString(),
                         {.face = cyan, .tooltip = QStringLiteral("せんをかく。")});
    cmdkesu = make_button(pictool, QStringLiteral("cmdkesu"), QString(),
                          {.face = cyan, .tooltip = QStringLiteral("せんをけす。")});
    cmdyarinaosi = make_button(pictool, QStringLiteral("cmdyarinaosi"), QString(),
                               {.face = cyan, .tooltip = QStringLiteral("今かいたものをけす。")});
    cmdclear = make_button(pictool, QStringLiteral("cmdclear"), QString(),
                           {.face = cyan, .tooltip = QStringLiteral("ぜんぶけす。")});
    cmdfutosa = make_button(pictool, QStringLiteral("cmdfutosa"), QString(),
                            {.face = cyan, .tooltip = QStringLiteral("せんの太さをかえる。")});
    cmdcolor = make_button(pictool, QStringLiteral("cmdcolor"), QString(),
                           {.face = cyan, .tooltip = QStringLiteral("せんの色をかえる。")});
    // The tool in the hand stays pressed in.
    for (QPushButton *tool : {cmdsen, cmdkesu})
        tool->setCheckable(true);
    // Matches the pen set on the canvas above; from here on show_tool keeps the two buttons in
    // step with it.
    cmdsen->setChecked(true);

    // The saved answers lie over everything they overlap.
    pichozon = new PictureBox(canvas_green, stage_);
    pichozon->setObjectName(QStringLiteral("pichozon"));
    pichozon->setAccessibleName(QStringLiteral("ほぞんした こたえ"));
    pichozon->hide();

    connect(cmdtasikame, &QPushButton::clicked, this, &frmtegaki::cmdtasikame_click);
    connect(cmdmaru, &QPushButton::clicked, this, &frmtegaki::cmdmaru_click);
    connect(cmdbatu, &QPushButton::clicked, this, &frmtegaki::cmdbatu_click);
    connect(cmdrensyu, &QPushButton::clicked, this, &frmtegaki::cmdrensyu_click);
    connect(cmdtugi, &QPushButton::clicked, this, &frmtegaki::cmdtugi_click);
    connect(cmdkakijun, &QPushButton::clicked, this, &frmtegaki::cmdkakijun_click);
    connect(cmdsen, &QPushButton::clicked, this, &frmtegaki::cmdsen_click);
    connect(cmdkesu, &QPushButton::clicked, this, &frmtegaki::cmdkesu_click);
    connect(cmdyarinaosi, &QPushButton::clicked, this, &frmtegaki::cmdyarinaosi_click);
    connect(cmdclear, &QPushButton::clicked, this, &frmtegaki::cmdclear_click);
    connect(cmdfutosa, &QPushButton::clicked, this, &frmtegaki::cmdfutosa_click);
    connect(cmdcolor, &QPushButton::clicked, this, &frmtegaki::cmdcolor_click);
}

void frmtegaki::create_menus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menubar"));

    QMenu *mnufile = bar->addMenu(QStringLiteral("えらぶ"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnutasikame = make_action(this, "mnutasikame", QStringLiteral("たしかめる"));
    mnumaru = make_action(this, "mnumaru", QStringLiteral("○"));
    mnubatu = make_action(this, "mnubatu", QStringLiteral("×"));
    mnurensyu = make_action(this, "mnurensyu", QStringLiteral("れんしゅうする"));
    mnukakijun = make_action(this, "mnukakijun", QStringLiteral("かきじゅん"));
    // Asked once, when the window is made. The entry is open before the reveal too, unlike the
    // button, which show_check brings out when the stroke order or direction is in question.
    mnukakijun->setEnabled(StrokeTemplates::installed() != nullptr);
    mnutugi = make_action(this, "mnutugi", QStringLiteral("つぎの問題"));
    mnumodoru = make_action(this, "mnumodoru", QStringLiteral("もどる"));
    mnuend = make_action(this, "mnuend", QStringLiteral("おわり"));
    mnufile->addAction(mnutasikame);
    mnufile->addSeparator()->setObjectName(QStringLiteral("mnubar1"));
    mnufile->addAction(mnumaru);
    mnufile->addAction(mnubatu);
    mnufile->addSeparator()->setObjectName(QStringLiteral("mnubar2"));
    mnufile->addAction(mnurensyu);
    mnufile->addAction(mnukakijun);
    mnufile->addSeparator()->setObjectName(QStringLiteral("mnubar3"));
    mnufile->addAction(mnutugi);
    mnufile->addSeparator()->setObjectName(QStringLiteral("mnubar4"));
    mnufile->addAction(mnumodoru);
    mnufile->addAction(mnuend);

    QMenu *mnukinou = bar->addMenu(QStringLiteral("きのう"));
    mnukinou->setObjectName(QStringLiteral("mnukinou"));
    mnusen = make_action(this, "mnusen", QStringLiteral("せんをかく"));
    mnukesigomu = make_action(this, "mnukesigomu", QStringLiteral("けしごむ"));
    mnuyarinaosu = make_action(this, "mnuyarinaosu", QStringLiteral("やりなおす"));
    mnuclear = make_action(this, "mnuclear", QStringLiteral("きれいにする"));
    mnufutosa = make_action(this, "mnufutosa", QStringLiteral("太さをかえる"));
    mnucolor = make_action(this, "mnucolor", QStringLiteral("色をかえる"));
    mnukinou->addActions({mnusen, mnukesigomu, mnuyarinaosu, mnuclear, mnufutosa, mnucolor});

    QMenu *mnuh = bar->addMenu(QStringLiteral("保存した答え"));
    mnuh->setObjectName(QStringLiteral("mnuh"));
    mnudasu = make_action(this, "mnudasu", QStringLiteral("今までの答えを出す"));
    mnukakusu = make_action(this, "mnukakusu", QStringLiteral("答えをかくす"));
    mnuh->addActions({mnudasu, mnukakusu});

    // A command on the bar itself, with no menu under it.
    mnuhelp = make_action(this, "mnuhelp", QStringLiteral("使い方"));
    bar->addAction(mnuhelp);

    // The entries call the buttons' own slots. A slot that switches off a button has to switch off
    // its menu entry as well, or the menu would still reach it.
    connect(mnutasikame, &QAction::triggered, this, &frmtegaki::cmdtasikame_click);
    connect(mnumaru, &QAction::triggered, this, &frmtegaki::cmdmaru_click);
    connect(mnubatu, &QAction::triggered, this, &frmtegaki::cmdbatu_click);
    connect(mnurensyu, &QAction::triggered, this, &frmtegaki::cmdrensyu_click);
    connect(mnukakijun, &QAction::triggered, this, &frmtegaki::cmdkakijun_click);
    connect(mnutugi, &QAction::triggered, this, &frmtegaki::cmdtugi_click);
    connect(mnumodoru, &QAction::triggered, this, &frmtegaki::mnumodoru_click);
    connect(mnuend, &QAction::triggered, this, &frmtegaki::mnuend_click);
    connect(mnusen, &QAction::triggered, this, &frmtegaki::cmdsen_click);
    connect(mnukesigomu, &QAction::triggered, this, &frmtegaki::cmdkesu_click);
    connect(mnuyarinaosu, &QAction::triggered, this, &frmtegaki::cmdyarinaosi_click);
    connect(mnuclear, &QAction::triggered, this, &frmtegaki::cmdclear_click);
    connect(mnufutosa, &QAction::triggered, this, &frmtegaki::cmdfutosa_click);
    connect(mnucolor, &QAction::triggered, this, &frmtegaki::cmdcolor_click);
    connect(mnudasu, &QAction::triggered, this, &frmtegaki::mnudasu_click);
    connect(mnukakusu, &QAction::triggered, this, &frmtegaki::mnukakusu_click);
    connect(mnuhelp, &QAction::triggered, this, &frmtegaki::mnuhelp_click);
}

// Sizes the stage to the screen, lays it out and starts the drill. bairitu has to be known before
// set_form, and drill_ has to exist before jyunbi and set_answer_fonts, which read the current
// problem from it.
void frmtegaki::form_load(const QList<qint16> &order)
{
    // Before the height is taken below, so that the enlarged bar is the one subtracted.
    enlarge_menus(menuBar());
    QSize inner = fill_screen(this);
    inner.setHeight(inner.height() - menuBar()->sizeHint().height());
    const Stage stage = fit_stage(inner, design_width, design_height);
    bairitu = stage.bairitu;
    stage_->setGeometry(stage.rect);

    set_form();

    auto &s = mkanji2::state();
    // The number that goes with the pen set_form has just set: width_factor(2) is 10.
    s.sen_futosa = 2;
    mnumaru->setEnabled(false);
    mnubatu->setEnabled(false);
    kotae_mita = false;

    // With no order given, Drill gets the platform in place of a sequence; otherwise it follows
    // the one passed in.
    drill_ = order.isEmpty() ? std::make_unique<Drill>(s, DrillMode::writing, platform())
                             : std::make_unique<Drill>(s, DrillMode::writing, order);
    jyunbi();
    set_answer_fonts();
    lblmondai->setText(drill_->sentence());
    lblten->clear();
}

// Places are width, height, left and top in design units, multiplied by bairitu. Fonts and the pen
// use the same factor, so the whole window keeps its proportions.
void frmtegaki::set_form()
{
    set_cont_scaled(lblkai, bairitu, 300, 60, 100, 20);
    set_cont_scaled(lblten, bairitu, 300, 60, 600, 20);
    set_cont_scaled(lblmondai, bairitu, 900, 100, 50, 80);
    set_cont_scaled(lblkotae, bairitu, 400, 300, 0, 180);
    set_cont_scaled(lblcheck, bairitu, 265, 95, 10, 480);
    set_cont_scaled(cmdkakijun, bairitu, 120, 55, 278, 500);
    // The same rectangle as lblkotae, since one takes the other's place.
    set_cont_scaled(kakijun_view, bairitu, 400, 300, 0, 180);
    set_cont_scaled(picback, bairitu, 500, 380, 0, 180);
    set_cont_scaled(pickotae, bairitu, 500, 380, 400, 180);
    // Five cells by two of 200 units each, the grid cmdtasikame_click fills. It ends 400 units
    // down, so the row of buttons at 580 can still be reached while the saved answers are showing.
    set_cont_scaled(pichozon, bairitu, 1000, 400, 0, 0);
    set_cont_scaled(pictool, bairitu, 100, 380, 900, 180);
    set_cont_scaled(cmdtasikame, bairitu, 200, 70, 100, 580);
    set_cont_scaled(cmdmaru, bairitu, 70, 70, 330, 580);
    set_cont_scaled(cmdbatu, bairitu, 70, 70, 430, 580);
    set_cont_scaled(cmdrensyu, bairitu, 150, 70, 530, 580);
    set_cont_scaled(cmdtugi, bairitu, 150, 70, 700, 580);
    set_cont_scaled(cmdsen, bairitu, 80, 30, 10, 10);
    set_cont_scaled(cmdkesu, bairitu, 80, 30, 10, 50);
    set_cont_scaled(cmdyarinaosi, bairitu, 80, 30, 10, 90);
    set_cont_scaled(cmdclear, bairitu, 80, 30, 10, 130);
    set_cont_scaled(cmdfutosa, bairitu, 80, 30, 10, 170);
    set_cont_scaled(cmdcolor, bairitu, 80, 30, 10, 210);

    lblkai->setText(problem_caption(1));
    cmdtasikame->setText(QStringLiteral("たしかめ"));
    cmdrensyu->setText(QStringLiteral("れんしゅう"));
    cmdtugi->setText(QStringLiteral("つぎ"));
    cmdsen->setText(QStringLiteral("せん"));
    cmdkesu->setText(QStringLiteral("けしごむ"));
    cmdyarinaosi->setText(QStringLiteral("やりなおす"));
    cmdclear->setText(QStringLiteral("けす"));
    cmdfutosa->setText(QStringLiteral("線の太さ"));
    cmdcolor->setText(QStringLiteral("線の色"));

    lblkai->setFont(make_font(mincho, 30 * bairitu, true));
    lblbangou->setFont(make_font(gothic, 20 * bairitu, true));
    lblten->setFont(make_font(mincho, 30 * bairitu, true));
    lblmondai->setFont(display_font(64 * bairitu));
    lblkana->setFont(display_font(64 * bairitu));
    // After setFont, because the margin is worked out from the font the label has now. Both labels
    // need it, or the marked characters would not lie on those of the question.
    align_label_to_em_box(lblmondai);
    align_label_to_em_box(lblkana);
    cmdtasikame->setFont(make_font(mincho, 24 * bairitu));
    cmdtugi->setFont(make_font(mincho, 24 * bairitu));
    cmdrensyu->setFont(make_font(mincho, 20 * bairitu));
    cmdkakijun->setFont(make_font(gothic, 15 * bairitu, true));
    kakijun_view->set_scale(bairitu);
    for (QPushButton *tool : {cmdsen, cmdkesu, cmdclear, cmdfutosa, cmdcolor})
        tool->setFont(make_font(mincho, 12 * bairitu));
    // Five characters on a button as wide as the others, so a smaller size.
    cmdyarinaosi->setFont(make_font(mincho, 10 * bairitu));
    // The pictures grow with the buttons that carry them.
    for (QPushButton *mark : {cmdmaru, cmdbatu})
        mark->setIconSize(QSize(scaled(32, bairitu), scaled(32, bairitu)));

    // The 10 has to match width_factor for the sen_futosa that form_load sets.
    pickotae->set_pen_width(scaled(10, bairitu));
}

void frmtegaki::jyunbi()
{
    const Highlight highlight = drill_->highlight();
    show_highlight(lblkana, lblmondai, highlight);
    // The saved answers stay in front of the highlight.
    if (highlight.shown)
        pichozon->raise();
}

// Sets the sizes for the current answer: one character gets 200 points in the model and 280 on the
// canvas, a longer answer 120 and 180. To be called after each change of problem, since the check,
// the stroke view and the stroke number all measure by lblkotae's font.
void frmtegaki::set_answer_fonts()
{
    const bool one = drill_->kotae().size() == 1;
    lblkotae->setFont(display_font((one ? 200 : 120) * bairitu));
    pickotae->setFont(display_font((one ? 280 : 180) * bairitu));
    // toUcs4 counts whole characters, so one that takes two UTF-16 units still gets a single box.
    pickotae->set_guides(int(drill_->kotae().toUcs4().size()));
}

void frmtegaki::show_score_so_far()
{
    // Ten points for each right answer: 7 right shows 70点.
    lblten->setText(QStringLiteral("%1点").arg(drill_->seikai_su() * 10));
}

void frmtegaki::enable_marks(bool enabled)
{
    cmdmaru->setEnabled(enabled);
    cmdbatu->setEnabled(enabled);
    mnumaru->setEnabled(enabled);
    mnubatu->setEnabled(enabled);
}

// The reveal: shows the model, runs the check, opens the marks and saves the attempt. The button
// stays off until the next problem, so what is drawn afterwards does not reach the saved cell.
// cmdkakijun_click also reads the button's state to tell whether the answer has been seen.
void frmtegaki::cmdtasikame_click()
{
    show_model(drill_->kotae());
    show_check();
    cmdtasikame->setEnabled(false);
    mnutasikame->setEnabled(false);
    enable_marks(true);
    // The attempt, squeezed into its square cell: five to a row, two rows.
    const float cell = bairitu * 200;
    const auto pixels = [](float value) { return static_cast<int>(std::nearbyint(value)); };
    // Counted from 0. At bairitu 1.25 a cell is 250 pixels, so position 7 goes to column 2 of row
    // 1, at (500, 250).
    const int position = drill_->mondai_no();
    pichozon->stretch_into(QRect(pixels(static_cast<float>(position % 5) * cell),
                                 pixels(static_cast<float>(position / 5) * cell), pixels(cell),
                                 pixels(cell)),
                           pickotae->picture());
}

// Also puts ○ or × in the model's place. The stroke view is closed first, as lblkotae is hidden
// while it is open.
void frmtegaki::show_model(const QString &text)
{
    hide_kakijun();
    lblkotae->setText(text);
}

// The view stands in the model answer's place while it is open.
void frmtegaki::hide_kakijun()
{
    kakijun_view->hide();
    lblkotae->show();
}

// Turns a finding into the line the pupil reads. not_judged gives an empty string, which say shows
// as a blank line. With no default branch, a compiler can warn when a finding is added without a
// line.
QString frmtegaki::check_line(const WritingCheckResult &result)
{
    using Finding = WritingCheckResult::Finding;
    switch (result.finding()) {
    case Finding::right:
        return QStringLiteral("コンピューターも ○ だとおもうよ");
    case Finding::order:
        return QStringLiteral("かきじゅんを 見てみよう");
    case Finding::direction:
        return QStringLiteral("せんを かく むきを 見てみよう");
    case Finding::missing:
        return QStringLiteral("かいていない せんは ないかな");
    case Finding::extra:
        return QStringLiteral("せんが 一本 おおいかな");
    case Finding::shape:
        return QStringLiteral("かたちを よく見てみよう");
    case Finding::unsure:
        // Neither sure it is right nor sure it is not: no verdict, only a look.
        return QStringLiteral("お手本と くらべてみよう");
    case Finding::nothing_written:
        return QStringLiteral("まだ なにも かいていないよ");
    case Finding::not_judged:
        break;
    }
    return QString();
}

// Checks the attempt and shows one line about it, plus a hint at the stroke where the order went
// wrong. Old hints go first, even when the check is switched off. The result is passed to drill_
// but sets no mark; that is left to the pupil.
void frmtegaki::show_check()
{
    hide_check();
    auto &s = mkanji2::state();
    if (!s.check_ari)
        return;
    const StrokeTemplates *templates = StrokeTemplates::installed();
    if (!templates) {
        // The flag sits in the shared state, not in this window, so a later drill does not repeat
        // the line while it stays set.
        if (!s.check_off_told)
            say(check_off_line);
        s.check_off_told = true;
        return;
    }
    // The model's font at the size lblkotae has now, so set_answer_fonts must have run for this
    // problem.
    const WritingCheck check(*templates, display_font(lblkotae->font().pointSizeF()));
    // After the eraser the strokes no longer say what is on the board.
    const WritingCheckResult result =
        pickotae->erased() ? check.check_picture(drill_->kotae(), pickotae->layout_picture(), pickotae->background())
                           : check.check(drill_->kotae(), pickotae->strokes());
    say(check_line(result));
    drill_->checked(result.said());
    using Finding = WritingCheckResult::Finding;
    // The stroke view answers these two findings; for the others the button stays hidden.
    cmdkakijun->setVisible(result.finding() == Finding::order || result.finding() == Finding::direction);
    if (result.finding() != Finding::order)
        return;
    // Stops at the first character with a wrong order, so at most one number and one marked stroke
    // appear, though later characters may have findings too.
    for (int c = 0; c < result.characters.size(); ++c) {
        const CharacterCheck &character = result.characters[c];
        if (character.order_first >= 0) {
            show_stroke_number(c, character.order_first);
            // The pupil's own stroke that came too soon, in another colour.
            const int drawn = character.first_stroke + character.out_of_order;
            // The check counts strokes within a character, the canvas over the whole answer: with
            // first_stroke 5 and out_of_order 2, the stroke to mark is number 7 in the list. A
            // negative out_of_order means no stroke to mark.
            if (character.out_of_order >= 0 && drawn < pickotae->strokes().size())
                pickotae->mark_stroke(pickotae->strokes()[drawn], QColor(0xFF, 0x80, 0x00));
            return;
        }
    }
}

// Puts the number of a stroke, counted from 0 and shown from 1, where that stroke starts on the
// model. Without templates, or for a character they do not hold, nothing appears. The stroke
// itself is not range-checked, so it has to come from a check against the same templates.
void frmtegaki::show_stroke_number(int character, int stroke)
{
    const StrokeTemplates *templates = StrokeTemplates::installed();
    const QList<uint> answer = drill_->kotae().toUcs4();
    const int index = templates && character < answer.size() ? templates->find(answer[character]) : -1;
    if (index < 0)
        return;
    // The templates' grid is the em box of the model, which the label centres.
    const QFontMetricsF metrics(lblkotae->font());
    const double em = metrics.horizontalAdvance(QChar(0x3000));
    const QRect model = lblkotae->geometry();
    // The characters form one centred row of ems. With a label 400 wide at 0 and two characters of
    // 120, the row starts at (400 - 240) / 2 = 80 and the second character at 200.
    const double left = model.left() + (model.width() - em * answer.size()) / 2 + em * character;
    const double top = model.top() + (model.height() - metrics.height()) / 2 + space_above_em_box(lblkotae->font());
    // The grid is 256 units to the em: a start at x = 64 lies a quarter of the way in, 30 pixels
    // for an em of 120. Half of side comes off below to centre the number on that point.
    const QPointF start = templates->grid_strokes(index)[stroke].start;
    const int side = scaled(40, bairitu);
    lblbangou->setText(QString::number(stroke + 1));
    lblbangou->setGeometry(int(left + start.x() / 256 * em) - side / 2, int(top + start.y() / 256 * em) - side / 2,
                           side, side);
    lblbangou->show();
    lblbangou->raise();
    pichozon->raise();
}

// One line, smaller where a face runs wide.
void frmtegaki::say(const QString &line)
{
    // Set anew each time, because fit_caption may have left a smaller font from the line before.
    lblcheck->setFont(make_font(gothic, 20 * bairitu, true));
    lblcheck->setText(line);
    fit_caption(lblcheck);
}

// Takes away whatever the check and the stroke view have put up. The mark is drawn over the
// canvas, not into it, so the pupil's writing stays.
void frmtegaki::hide_check()
{
    lblcheck->clear();
    lblbangou->hide();
    cmdkakijun->hide();
    hide_kakijun();
    pickotae->clear_mark();
}

void frmtegaki::cmdmaru_click()
{
    // Off at once, so that one reveal takes one mark.
    enable_marks(false);
    lblbangou->hide();
    show_model(QStringLiteral("○"));
    // A traced model earns nothing, and makes no sound; the first time, the
    // pupil is told why.
    if (drill_->mark_right()) {
        if (mkanji2::state().oto_ari)
            platform().play_sound(QStringLiteral("seikai.wav"));
    } else if (!practice_told_) {
        // Kept in the window, so the reason is given once in each drill.
        practice_told_ = true;
        say(practice_line);
    }
    // After mark_right, so that the points just earned are counted.
    show_score_so_far();
}

// The counterpart of cmdmaru_click. lblten is left as it is here; moving to the next problem
// refreshes it.
void frmtegaki::cmdbatu_click()
{
    enable_marks(false);
    lblbangou->hide();
    show_model(QStringLiteral("×"));
    drill_->mark_wrong();
    if (mkanji2::state().oto_ari)
        platform().play_sound(QStringLiteral("matigai.wav"));
}

// Replaces the drawing with the answer in another colour for tracing. print draws in the pen
// colour, so the pen is changed for it and set back afterwards. The printed model is not recorded
// as strokes, so the check sees only what the pupil writes over it. drill_ is told, which is why a
// later ○ may earn nothing.
void frmtegaki::cmdrensyu_click()
{
    pickotae->clear_all();
    pickotae->set_pen_colour(palette_colour(8));
    pickotae->print(drill_->kotae());
    pickotae->set_pen_colour(palette_colour(15));
    // The eraser may have been in hand; the pen is now, and the buttons have to show it.
    show_tool();
    drill_->practise();
}

// The model's strokes one by one over the model answer. Seen before the
// reveal it is a model to copy, as the practice print is: ○ then earns nothing.
void frmtegaki::cmdkakijun_click()
{
    const StrokeTemplates *templates = StrokeTemplates::installed();
    if (!templates)
        return;
    // An enabled reveal button means the answer has not been shown yet: cmdtasikame_click turns it
    // off and cmdtugi_click on again.
    if (cmdtasikame->isEnabled())
        drill_->practise();
    // The number belongs to the model label, which is about to give way to the view.
    lblbangou->hide();
    kakijun_view->show_answer(drill_->kotae(), *templates, display_font(lblkotae->font().pointSizeF()));
    lblkotae->hide();
    kakijun_view->show();
    kakijun_view->raise();
    pichozon->raise();
}

// Goes on to the next problem or, at the last one, offers the saved answers and then ends the
// drill.
void frmtegaki::cmdtugi_click()
{
    if (!drill_->at_last()) {
        lblkotae->clear();
        hide_check();
        pickotae->clear_all();
        // The steps above clear away the old problem; those below read the new one from drill_, so
        // they cannot come before this.
        drill_->next();
        set_answer_fonts();
        lblkai->setText(problem_caption(drill_->mondai_no() + 1));
        lblmondai->setText(drill_->sentence());
        jyunbi();
        show_score_so_far();
        cmdtasikame->setEnabled(true);
        mnutasikame->setEnabled(true);
        return;
    }
    // Yes shows the answers and keeps the window open; kotae_mita then skips the question, so the
    // next press goes on to the score. No goes on to the score at once.
    if (!kotae_mita
        && platform().message_box(QStringLiteral("今までの答えを見ますか"), QStringLiteral("おわりです"),
                                  MessageButtons::yes_no)
               == MessageAnswer::yes) {
        kotae_mita = true;
        pichozon->show();
        return;
    }
    DrillResult result = drill_->result(mkanji2::state().gakusyu_naiyou);
    // The cell size is the one cmdtasikame_click used, 200 units times bairitu; the two have to
    // change together. The ink has to be in the result before show_score gets it.
    result.ink = ink_file::compose(pichozon->layout_picture(), bairitu * 200.0, result);
    navigator::show_score(result);
    leave();
}

void frmtegaki::cmdsen_click()
{
    pickotae->set_pen_colour(palette_colour(15));
    show_tool();
}

// The eraser is the pen in the canvas's own colour.
void frmtegaki::cmdkesu_click()
{
    pickotae->set_pen_colour(pickotae->background());
    show_tool();
}

// Works out the tool from the pen colour instead of keeping a flag. Both buttons are set each
// time, because a click has already toggled the checkable button: pressing せん twice would
// otherwise leave it up.
void frmtegaki::show_tool()
{
    const bool eraser = pickotae->pen_colour() == pickotae->background();
    cmdsen->setChecked(!eraser);
    cmdkesu->setChecked(eraser);
}

void frmtegaki::cmdyarinaosi_click() { pickotae->undo(); }

// Kept for undo first, so "やりなおす" brings the whole drawing back.
void frmtegaki::cmdclear_click() { pickotae->clear_keeping_undo(); }

void frmtegaki::cmdfutosa_click()
{
    // The window leaves its choice in the shared state, which is read as soon as this call
    // returns. As opening it resets the number to 2, closing it without a click gives the pen 10
    // units.
    navigator::show_pen_width();
    if (const auto factor = width_factor(mkanji2::state().sen_futosa))
        pickotae->set_pen_width(scaled(*factor, bairitu));
}

void frmtegaki::cmdcolor_click()
{
    // Closed without a choice, the pen stays as it was.
    PenColour choice{pickotae->pen_colour(), pickotae->background()};
    // With the eraser in hand, choice.pen starts as the board's colour. No choice keeps the
    // eraser; a colour puts the pen back in hand, which show_tool then shows.
    navigator::show_pen_colour(choice);
    pickotae->set_pen_colour(choice.pen);
    show_tool();
}

// Back to the title without asking drill_ for a result, so no score window follows.
void frmtegaki::mnumodoru_click()
{
    navigator::show_title();
    leave();
}

void frmtegaki::mnuend_click() { mkanji2::end_program(); }

void frmtegaki::mnudasu_click() { pichozon->show(); }

void frmtegaki::mnukakusu_click() { pichozon->hide(); }

void frmtegaki::mnuhelp_click() { platform().message_box(help_text, help_title, MessageButtons::ok); }

void frmtegaki::leave()
{
    // Set before close, which calls closeEvent right away: without the flag, going to another
    // window would end the program.
    leaving_ = true;
    close();
}

void frmtegaki::closeEvent(QCloseEvent *event)
{
    // The close box: no other window is open, so the program ends with it.
    if (!leaving_)
        mkanji2::end_program();
    QMainWindow::closeEvent(event);
}
