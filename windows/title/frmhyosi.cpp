#include "windows/title/frmhyosi.h"

#include "core/platform.h"
#include "core/problem_set_file.h"
#include "core/learner_list.h"
#include "core/program_folder.h"
#include "core/records_gathering.h"
#include "core/learner_records.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/text_file.h"
#include "core/version.h"
#include "windows/common/controls.h"
#include "windows/common/named_action.h"
#include "windows/common/fonts.h"
#include "windows/common/furigana_text.h"
#include "windows/common/layout.h"
#include "windows/common/navigator.h"
#include "windows/common/palette.h"
#include "windows/common/picture_icon.h"
#include "windows/common/stage.h"
#include "windows/common/teacher_gate.h"
#include "windows/title/set_marks.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QSvgWidget>
#include <array>

const QString frmhyosi::credit_word = QStringLiteral("sensei");
const QString frmhyosi::credit_line = QStringLiteral(
    "ふでまる。３年　つくったひと：ふでまる開発チーム\r"
    "かきじゅんのデータ：KanjiVG（Ulrich Apel、CC BY-SA 3.0）");

namespace {

// The design is 800 units wide; its controls end 500 units down.
constexpr double design_width = 800;
constexpr double design_height = 540;

const QString read_error = QStringLiteral("この問題は読み込めません。");
const QString error_title = QStringLiteral("エラー");

} // namespace

frmhyosi::frmhyosi(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmhyosi"));
    setWindowTitle(QStringLiteral("ふでまる。３年 Ver ") + QLatin1String(program_version));
    setWindowIcon(picture_icon(QStringLiteral("fudemaru_icon.svg")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    create_controls();
    create_menus();
    show_furigana(this);
    // The window sees every key before the control that has the focus.
    qApp->installEventFilter(this);
    form_load();
}

void frmhyosi::create_controls()
{
    stage_ = make_stage(this, QColor(0xFF, 0xFF, 0x80), QColor());

    opyomi = make_button(stage_, "opyomi", QStringLiteral("よみかた"));
    opkaki = make_button(stage_, "opkaki", QStringLiteral("かきかた"));
    auto *mode = new QButtonGroup(this);
    for (QPushButton *option : {opyomi, opkaki}) {
        option->setCheckable(true);
        set_face_colour(option, QColor(0x00, 0x00, 0xFF), QColor(0xFF, 0x00, 0x00));
        option->setFocusPolicy(Qt::StrongFocus);
        mode->addButton(option);
    }
    mode->setExclusive(true);
    opyomi->setChecked(true);

    lbl1 = make_label(stage_, QStringLiteral("lbl1"), QStringLiteral("もんだいをえらんでね"), Qt::AlignCenter);
    set_text_colour(lbl1, QColor(0x00, 0x00, 0xFF));

    File1 = new QListWidget(stage_);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setSelectionMode(QAbstractItemView::SingleSelection);
    File1->setAccessibleName(lbl1->text());
    marks_ = new set_marks::Delegate(File1);
    File1->setItemDelegate(marks_);

    imghyosi = new QSvgWidget(QStringLiteral(":/pictures/title.svg"), stage_);
    imghyosi->setObjectName(QStringLiteral("imghyosi"));

    cmdok = make_button(stage_, "cmdok", QStringLiteral("がくしゅうをはじめる"));
    set_face_colour(cmdok, QColor(0x00, 0xFF, 0x00));
    cmdok->setEnabled(false);
    cmdsiyosya = make_button(stage_, "cmdsiyosya", QStringLiteral("学習する人"));
    set_face_colour(cmdsiyosya, QColor(0xFF, 0xFF, 0xFF));
    cmdmondai = make_button(stage_, "cmdmondai", QStringLiteral("問題をつくる"));
    set_face_colour(cmdmondai, QColor(0xFF, 0x00, 0xFF));
    cmdseiseki = make_button(stage_, "cmdseiseki", QStringLiteral("せいせき"));
    set_face_colour(cmdseiseki, QColor(0xFF, 0xFF, 0x00));

    lblgakusyusya = make_label(stage_, QStringLiteral("lblgakusyusya"), QString(), Qt::AlignCenter);
    set_text_colour(lblgakusyusya, QColor(0x00, 0x00, 0xFF));
    cmdfukusyu = make_button(stage_, "cmdfukusyu");
    set_face_colour(cmdfukusyu, QColor(0xFF, 0xA0, 0x40));
    cmdfukusyu->hide();
    cmdnigate = make_button(stage_, "cmdnigate", QStringLiteral("にがてな字"));
    set_face_colour(cmdnigate, QColor(0x80, 0xC8, 0xFF));
    cmdnigate->hide();

    connect(opyomi, &QPushButton::clicked, this, &frmhyosi::opyomi_click);
    connect(opkaki, &QPushButton::clicked, this, &frmhyosi::opkaki_click);
    connect(File1, &QListWidget::itemSelectionChanged, this, &frmhyosi::File1_click);
    connect(File1, &QListWidget::itemDoubleClicked, this, &frmhyosi::File1_dblclick);
    connect(cmdok, &QPushButton::clicked, this, &frmhyosi::cmdok_click);
    connect(cmdsiyosya, &QPushButton::clicked, this, &frmhyosi::cmdsiyosya_click);
    connect(cmdmondai, &QPushButton::clicked, this, &frmhyosi::cmdmondai_click);
    connect(cmdseiseki, &QPushButton::clicked, this, &frmhyosi::cmdseiseki_click);
    connect(cmdfukusyu, &QPushButton::clicked, this, &frmhyosi::cmdfukusyu_click);
    connect(cmdnigate, &QPushButton::clicked, this, &frmhyosi::cmdnigate_click);
}

void frmhyosi::create_menus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menubar"));
    QMenu *mnufile = bar->addMenu(QStringLiteral("えらぶ(&F)"));
    mnufile->setObjectName(QStringLiteral("mnufile"));
    mnugakusyu = make_action(this, "mnugakusyu", QStringLiteral("学習をはじめる"));
    mnuotoari = make_action(this, "mnuotoari", QStringLiteral("音をだす"));
    mnuotonasi = make_action(this, "mnuotonasi", QStringLiteral("音を出さない"));
    mnugakusyusya = make_action(this, "mnugakusyusya", QStringLiteral("学習する人"));
    mnumondai = make_action(this, "mnumondai", QStringLiteral("問題を作る"));
    mnuseiseki = make_action(this, "mnuseiseki", QStringLiteral("成績を見る"));
    mnuend = make_action(this, "mnuend", QStringLiteral("おわる(&X)"));
    mnuend->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    mnufile->addAction(mnugakusyu);
    mnufile->addSeparator();
    mnufile->addAction(mnuotoari);
    mnufile->addAction(mnuotonasi);
    mnufile->addSeparator();
    mnufile->addAction(mnugakusyusya);
    mnufile->addAction(mnumondai);
    mnufile->addAction(mnuseiseki);
    mnukurasu = make_action(this, "mnukurasu", QStringLiteral("クラスのようす"));
    mnufile->addAction(mnukurasu);
    mnufile->addSeparator();
    mnufile->addAction(mnuend);

    QMenu *mnuseisekisiyou = bar->addMenu(QStringLiteral("成績表の使用について"));
    mnuseisekisiyou->setObjectName(QStringLiteral("mnuseisekisiyou"));
    mnuonsiyou = make_action(this, "mnuonsiyou", QStringLiteral("使用する"));
    mnunosiyou = make_action(this, "mnunosiyou", QStringLiteral("使用しない"));
    mnuseisekisiyou->addAction(mnuonsiyou);
    mnuseisekisiyou->addAction(mnunosiyou);

    QMenu *mnuoption = bar->addMenu(QStringLiteral("オプション"));
    mnuoption->setObjectName(QStringLiteral("mnuoption"));
    mnumondaihozon = make_action(this, "mnumondaihozon", QStringLiteral("問題の保存場所について"));
    mnufont = make_action(this, "mnufont", QStringLiteral("フォントの変更"));
    mnuoption->addAction(mnumondaihozon);
    mnuoption->addSeparator();
    mnuoption->addAction(mnufont);
    mnuoption->addSeparator();
    mnukagi = make_action(this, "mnukagi", QStringLiteral("せんせいのかぎ"));
    mnuoption->addAction(mnukagi);
    mnuoption->addSeparator();
    mnuatumeru = make_action(this, "mnuatumeru", QStringLiteral("せいせきを あつめる"));
    mnukakidasu = make_action(this, "mnukakidasu", QStringLiteral("せいせきを かきだす"));
    mnuoption->addAction(mnuatumeru);
    mnuoption->addAction(mnukakidasu);
    mnuoption->addSeparator();
    mnucheck = make_action(this, "mnucheck", QStringLiteral("かいた字のチェック"));
    mnucheck->setCheckable(true);
    mnucheck->setChecked(mkanji2::state().check_ari);
    mnuoption->addAction(mnucheck);
    mnufurigana = make_action(this, "mnufurigana", QStringLiteral("ふりがな"));
    mnufurigana->setCheckable(true);
    mnufurigana->setChecked(mkanji2::state().furigana_ari);
    mnuoption->addAction(mnufurigana);

    // The shortcut works wherever the focus is in this window.
    addAction(mnuend);

    connect(mnugakusyu, &QAction::triggered, this, &frmhyosi::cmdok_click);
    connect(mnuotoari, &QAction::triggered, this, &frmhyosi::mnuotoari_click);
    connect(mnuotonasi, &QAction::triggered, this, &frmhyosi::mnuotonasi_click);
    connect(mnugakusyusya, &QAction::triggered, this, &frmhyosi::cmdsiyosya_click);
    connect(mnumondai, &QAction::triggered, this, &frmhyosi::cmdmondai_click);
    connect(mnuseiseki, &QAction::triggered, this, &frmhyosi::cmdseiseki_click);
    connect(mnuend, &QAction::triggered, this, &frmhyosi::mnuend_click);
    connect(mnuonsiyou, &QAction::triggered, this, &frmhyosi::mnuonsiyou_click);
    connect(mnunosiyou, &QAction::triggered, this, &frmhyosi::mnunosiyou_click);
    connect(mnumondaihozon, &QAction::triggered, this, &frmhyosi::mnumondaihozon_click);
    connect(mnufont, &QAction::triggered, this, &frmhyosi::mnufont_click);
    connect(mnukurasu, &QAction::triggered, this, &frmhyosi::mnukurasu_click);
    connect(mnukagi, &QAction::triggered, this, &frmhyosi::mnukagi_click);
    connect(mnuatumeru, &QAction::triggered, this, &frmhyosi::mnuatumeru_click);
    connect(mnukakidasu, &QAction::triggered, this, &frmhyosi::mnukakidasu_click);
    connect(mnucheck, &QAction::triggered, this, &frmhyosi::mnucheck_click);
    connect(mnufurigana, &QAction::triggered, this, &frmhyosi::mnufurigana_click);
}

void frmhyosi::form_load()
{
    enlarge_menus(menuBar());
    QSize inner = fill_screen(this);
    inner.setHeight(inner.height() - menuBar()->sizeHint().height());
    const Stage stage = fit_stage(inner, design_width, design_height);
    bairitu = stage.bairitu;
    stage_->setGeometry(stage.rect);

    list_problem_folder();
    set_form();
    // The list's font is fitted once, with the column of marks a learner's sets have.
    marks_->set_shown(learner_chosen());
    set_font();

    auto &s = mkanji2::state();
    s.oto_ari = true;
    s.kaki_mode = false;
    mnugakusyu->setEnabled(false);
    s.mondai_last = 0;
    s.origins.clear();
    for (int k = 0; k <= 9; ++k) {
        s.mondai_bun[k].clear();
        s.kotae[k].clear();
    }
    show_results_controls(s.seiseki_siyou);
}

void frmhyosi::set_form()
{
    // Centred where the design centres it, clear of the mode buttons at its left.
    set_cont_scaled(lbl1, bairitu, 500, 40, 150, 40);
    set_cont_scaled(File1, bairitu, 300, 350, 100, 100);
    set_cont_scaled(cmdok, bairitu, 300, 50, 250, 450);
    set_cont_scaled(cmdseiseki, bairitu, 150, 50, 600, 450);
    set_cont_scaled(cmdmondai, bairitu, 150, 50, 600, 380);
    set_cont_scaled(imghyosi, bairitu, 250, 250, 500, 100);
    set_cont_scaled(cmdsiyosya, bairitu, 150, 50, 50, 450);
    set_cont_scaled(opyomi, bairitu, 130, 40, 10, 10);
    set_cont_scaled(opkaki, bairitu, 130, 40, 10, 55);
    set_cont_scaled(lblgakusyusya, bairitu, 250, 36, 0, 502);
    // Under the start button and the results button, while a learner is chosen.
    set_cont_scaled(cmdfukusyu, bairitu, 300, 36, 250, 502);
    set_cont_scaled(cmdnigate, bairitu, 150, 36, 600, 502);
    opkaki->setFont(make_font(p_gothic, 16 * bairitu, true));
    opyomi->setFont(make_font(p_gothic, 16 * bairitu, true));
}

void frmhyosi::set_font()
{
    lbl1->setFont(make_font(gothic, 30 * bairitu, true));
    fit_file_names();
    cmdok->setFont(make_font(gothic, 20 * bairitu, true));
    cmdseiseki->setFont(make_font(QApplication::font().family(), 20 * bairitu));
    cmdsiyosya->setFont(make_font(QApplication::font().family(), 20 * bairitu));
    cmdmondai->setFont(make_font(QApplication::font().family(), 16 * bairitu));
    lblgakusyusya->setFont(make_font(gothic, 20 * bairitu, true));
    cmdfukusyu->setFont(make_font(gothic, 16 * bairitu, true));
    cmdnigate->setFont(make_font(gothic, 16 * bairitu, true));
}

void frmhyosi::fit_file_names()
{
    // Every set's whole name in view.
    QStringList names;
    for (int row = 0; row < File1->count(); ++row)
        names << File1->item(row)->text();
    // Beside the scroll bar a long list has, with a little room to spare.
    const int room = File1->width() - 2 * File1->frameWidth()
                     - File1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, File1) - scaled(10, bairitu);
    const QFont design = make_font(QApplication::font().family(), 20 * bairitu);
    // The title is loaded afresh after every drill, mostly on the same sets
    // and screen: the last fitting with and without marks is kept.
    struct Fitting {
        QStringList names;
        int room = 0;
        QFont design;
        QFont fitted;
    };
    static std::array<Fitting, 2> kept;
    const bool marks = marks_->shown();
    Fitting &last = kept[marks ? 1 : 0];
    if (last.names != names || last.room != room || last.design != design) {
        const QFont fitted = fitted_font(design, names, room);
        // The marks of a learner's sets take a column a line high before the names.
        last = {names, room, design, marks ? fitted_font(fitted, names, room - QFontMetrics(fitted).height()) : fitted};
    }
    File1->setFont(last.fitted);
}

void frmhyosi::show_results_controls(bool shown)
{
    mnuonsiyou->setEnabled(!shown);
    mnunosiyou->setEnabled(shown);
    mnugakusyusya->setEnabled(shown);
    mnuseiseki->setEnabled(shown);
    mnukurasu->setEnabled(shown);
    cmdseiseki->setVisible(shown);
    cmdsiyosya->setVisible(shown);
    show_learner();
}

void frmhyosi::show_learner()
{
    const auto &s = mkanji2::state();
    const bool shown = learner_chosen();
    lblgakusyusya->setText(shown ? s.gakusyusya_mei + QStringLiteral("さん") : QString());
    lblgakusyusya->setVisible(shown);
    if (shown) {
        lblgakusyusya->setFont(make_font(gothic, 20 * bairitu, true));
        fit_caption(lblgakusyusya);
    }
    show_practice();
}

bool frmhyosi::learner_chosen()
{
    const auto &s = mkanji2::state();
    return s.seiseki_siyou && s.kojin_gakusyu && !s.gakusyusya_mei.isEmpty();
}

void frmhyosi::show_practice()
{
    const auto &s = mkanji2::state();
    const bool chosen = learner_chosen();
    const DrillMode mode = s.kaki_mode ? DrillMode::writing : DrillMode::reading;
    practice_ = chosen ? learner_practice::read(LearnerRecords::in_use().results_path(), mode, platform().now().date(),
                                                {list_folder_, program_folder::path()})
                       : learner_practice::Practice{};
    cmdfukusyu->setText(QStringLiteral("きょうの ふくしゅう %1").arg(practice_.review_count));
    cmdfukusyu->setVisible(!practice_.review.isEmpty());
    cmdnigate->setVisible(!practice_.weak.isEmpty());

    // With no learner, and none before, the list stays as it is.
    if (!chosen && !marks_->shown())
        return;
    if (marks_->shown() != chosen) {
        marks_->set_shown(chosen);
        fit_file_names();
    }
    QStringList names;
    for (int i = 0; i < File1->count(); ++i)
        names << File1->item(i)->text();
    const int next = chosen ? learner_practice::next_set(practice_, names) : -1;
    {
        // One layout of the list afterwards, not one for each entry changed.
        const QSignalBlocker quiet(File1->model());
        for (int i = 0; i < File1->count(); ++i)
            chosen ? set_marks::mark(File1->item(i), learner_practice::best_points(practice_, names[i]), i == next)
                   : set_marks::clear(File1->item(i));
    }
    // The rows change height with the tag; at load the list is laid out when first shown.
    if (isVisible())
        File1->doItemsLayout();
    File1->viewport()->update();
    if (next >= 0)
        File1->scrollToItem(File1->item(next));
}

void frmhyosi::list_problem_folder()
{
    list_folder_ = program_folder::enter_problem_folder(mkanji2::state().hozon_basyo);
    // The sets matched by hand: a name filter would build a regular expression,
    // a cost the first paint waits for. A link to a device or a FIFO passes as
    // a file here; it cannot be read as a set.
    QStringList names = QDir(list_folder_).entryList(QDir::Files | QDir::Readable, QDir::Name);
    names.removeIf([this](const QString &name) {
        return !name.endsWith(QStringLiteral(".ka3"), Qt::CaseInsensitive)
            || !text_file::is_regular(QDir(list_folder_).filePath(name));
    });
    const QSignalBlocker quiet(File1);
    File1->clear();
    // The pupil sees the set's name; the file behind it rides along.
    for (const QString &name : names) {
        auto *item = new QListWidgetItem(name.chopped(4), File1);
        item->setData(file_role, name);
    }
    File1->setCurrentRow(-1);
    File1->clearSelection();
}

bool frmhyosi::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::KeyRelease) || !watched->isWidgetType()
        || static_cast<QWidget *>(watched)->window() != this)
        return false;
    if (!press) {
        pressed_key_ = nullptr;
        return false;
    }
    // A key the focused control ignores travels on to its parents: act on it once only.
    if (event == pressed_key_)
        return false;
    pressed_key_ = event;
    auto *key = static_cast<QKeyEvent *>(event);
    form_keydown(key->key());
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // cmdok is the default button.
        if (cmdok->isEnabled())
            cmdok_click();
        return true;
    }
    return false;
}

void frmhyosi::form_keydown(int key)
{
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    const QChar lower = letter ? QChar(u'a' + (key - Qt::Key_A)) : QChar();
    if (letter && credit_word.contains(lower))
        key_buffer += lower;
    else
        key_buffer.clear();
    if (key_buffer.size() > 6)
        key_buffer = key_buffer.right(6);
    if (key_buffer == credit_word)
        platform().message_box(credit_line, QStringLiteral("制作"), MessageButtons::ok);
}

void frmhyosi::opyomi_click()
{
    mkanji2::state().kaki_mode = false;
    show_practice();
}

void frmhyosi::opkaki_click()
{
    mkanji2::state().kaki_mode = true;
    show_practice();
}

void frmhyosi::File1_click()
{
    if (!File1->selectedItems().isEmpty()) {
        cmdok->setEnabled(true);
        mnugakusyu->setEnabled(true);
    }
}

void frmhyosi::File1_dblclick() { cmdok_click(); }

void frmhyosi::cmdok_click()
{
    auto &s = mkanji2::state();
    const QListWidgetItem *item = File1->currentItem();
    const bool selected = item && item->isSelected();
    const QString name = selected ? item->data(file_role).toString() : QString();
    const AnswerTarget target = s.kaki_mode ? AnswerTarget::kotae : AnswerTarget::yomi_kanji;
    if (!selected || !read_problem_set(QDir(list_folder_).filePath(name), s, target)) {
        platform().message_box(read_error, error_title, MessageButtons::ok);
        return;
    }
    if (!learner_decided())
        return;
    if (!open_drill(name.chopped(4))) {
        platform().message_box(read_error, error_title, MessageButtons::ok);
        return;
    }
    close();
}

bool frmhyosi::open_drill(const QString &set_name)
{
    auto &s = mkanji2::state();
    s.gakusyu_naiyou = set_name;
    QWidget *drill = s.kaki_mode ? navigator::show_writing_drill() : navigator::show_reading_drill();
    if (!drill)
        return false;
    s.gakusyu_naiyou = mode_word(s.kaki_mode ? DrillMode::writing : DrillMode::reading) + set_name;
    return true;
}

void frmhyosi::cmdfukusyu_click() { start_gathered(practice_.review, gathered_set::review_name); }

void frmhyosi::cmdnigate_click() { start_gathered(practice_.weak, gathered_set::weak_name); }

void frmhyosi::start_gathered(const QList<gathered_set::Pick> &picks, const QString &name)
{
    if (picks.isEmpty())
        return;
    if (!learner_decided())
        return;
    auto &s = mkanji2::state();
    gathered_set::load(picks, s.kaki_mode ? DrillMode::writing : DrillMode::reading, s);
    if (!open_drill(name)) {
        platform().message_box(read_error, error_title, MessageButtons::ok);
        return;
    }
    close();
}

bool frmhyosi::learner_decided()
{
    const auto &s = mkanji2::state();
    const auto chosen = [&s] { return s.kojin_gakusyu && !s.gakusyusya_mei.isEmpty(); };
    if (!s.seiseki_siyou || chosen())
        return true;
    // Nobody chosen would be recorded under みんな without a word.
    if (platform().message_box(QStringLiteral("だれが がくしゅうするか えらんでね。"), QStringLiteral("学習する人"),
                               MessageButtons::learner_or_everyone)
        == MessageAnswer::no)
        return true;
    cmdsiyosya_click();
    return chosen();
}

void frmhyosi::cmdsiyosya_click()
{
    navigator::show_learners();
    show_learner();
}

void frmhyosi::cmdseiseki_click()
{
    navigator::show_results(LearnerRecords::in_use());
}

void frmhyosi::cmdmondai_click()
{
    if (!teacher_allows())
        return;
    if (navigator::show_editor())
        close();
}

void frmhyosi::mnuotoari_click() { mkanji2::state().oto_ari = true; }

void frmhyosi::mnuotonasi_click() { mkanji2::state().oto_ari = false; }

void frmhyosi::mnufurigana_click(bool checked)
{
    mkanji2::state().furigana_ari = checked;
    store_results_setting();
    update();
    for (QWidget *control : findChildren<QWidget *>())
        control->update();
}

void frmhyosi::mnucheck_click(bool checked)
{
    mkanji2::state().check_ari = checked;
    store_results_setting();
}

void frmhyosi::mnuonsiyou_click()
{
    const auto answer = platform().message_box(
        QStringLiteral("成績表を使用すると、学習した人ごとに成績が記録されます。\r成績表を使用しますか。"),
        QStringLiteral("成績表について"), MessageButtons::yes_no);
    if (answer != MessageAnswer::yes)
        return;
    mkanji2::state().seiseki_siyou = true;
    show_results_controls(true);
    store_results_setting();
}

void frmhyosi::mnunosiyou_click()
{
    if (!teacher_allows())
        return;
    mkanji2::state().seiseki_siyou = false;
    show_results_controls(false);
    store_results_setting();
}

void frmhyosi::store_results_setting()
{
    // The switch holds for this run even when the store could not keep it.
    if (!mkanji2::settei_hozon())
        platform().message_box(QStringLiteral("保存できませんでした。"), error_title, MessageButtons::ok);
}

void frmhyosi::mnumondaihozon_click()
{
    if (!teacher_allows())
        return;
    platform().message_box(QStringLiteral("ここで保存場所を変更すると、\r問題を選ぶ画面では、変更した\r"
                                          "フォルダの中の問題が、自動的に\r表示されるようになります。"),
                           QStringLiteral("保存場所の変更について"), MessageButtons::ok);
    navigator::show_folder_window();
    list_problem_folder();
    fit_file_names();
    show_practice();
}

void frmhyosi::mnufont_click()
{
    if (!teacher_allows())
        return;
    auto &s = mkanji2::state();
    const FontChoice chosen = platform().choose_font({s.font_name, s.font_bold, s.font_italic});
    s.font_name = chosen.name;
    s.font_bold = chosen.bold;
    s.font_italic = chosen.italic;
    if (!mkanji2::write_start_settings(s.hozon_basyo, s.font_name, s.font_bold, s.font_italic))
        platform().message_box(QStringLiteral("保存できませんでした。"), error_title, MessageButtons::ok);
}

void frmhyosi::mnuend_click() { mkanji2::end_program(); }

// Every pupil's scores and weak kanji: for the teacher only.
void frmhyosi::mnukurasu_click()
{
    if (!teacher_allows())
        return;
    navigator::show_class_overview();
}

void frmhyosi::mnukagi_click() { change_teacher_lock(); }

namespace {

const QString gather_title = QStringLiteral("せいせきを あつめる");
const QString write_out_title = QStringLiteral("せいせきを かきだす");

// The other program folder, chosen by its learner list; empty after a cancel.
QString other_program_folder(bool to_write)
{
    const QString filter = QStringLiteral("ふでまるの 学習者のリスト|") + learner_list::file_name;
    const QString start = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    const QString list = to_write ? platform().save_file_name(QDir(start).filePath(learner_list::file_name), filter,
                                                              QStringLiteral("dat"))
                                  : platform().open_file_name(start, filter);
    return list.isEmpty() ? QString() : QFileInfo(list).absolutePath();
}

void tell_gathered(const records_gathering::Report &report, const QString &title, const QString &done)
{
    using records_gathering::Refusal;
    QString text;
    switch (report.refusal) {
    case Refusal::none:
        text = done.arg(report.learners).arg(report.records);
        break;
    case Refusal::not_a_program_folder:
        text = QStringLiteral("そのフォルダーは ふでまるの フォルダーではありません。\r"
                              "k3siyou.dat の ある フォルダーを えらんでね。");
        break;
    case Refusal::same_folder:
        text = QStringLiteral("この ふでまるの フォルダーです。ほかの フォルダーを えらんでね。");
        break;
    case Refusal::unreadable:
        text = QStringLiteral("「%1」が 読めないので、なにも あつめませんでした。").arg(report.detail);
        break;
    case Refusal::unusable_name:
        text = QStringLiteral("「%1」という 名前は この フォルダーでは 使えないので、なにも あつめませんでした。")
                   .arg(report.detail);
        break;
    case Refusal::failed:
        text = QStringLiteral("保存できませんでした。");
        break;
    }
    platform().message_box(text, title, MessageButtons::ok);
}

} // namespace

void frmhyosi::mnuatumeru_click()
{
    if (!teacher_allows())
        return;
    const QString folder = other_program_folder(false);
    if (folder.isEmpty())
        return;
    tell_gathered(records_gathering::gather(folder, program_folder::path()), gather_title,
                  QStringLiteral("学習者が %1人 ふえて、せいせきが %2回ぶん はいりました。"));
}

void frmhyosi::mnukakidasu_click()
{
    if (!teacher_allows())
        return;
    const QString folder = other_program_folder(true);
    if (folder.isEmpty())
        return;
    tell_gathered(records_gathering::write_out(program_folder::path(), folder), write_out_title,
                  QStringLiteral("学習者 %1人と、せいせき %2回ぶんを かきだしました。"));
}
