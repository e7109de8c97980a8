#include "windows/results/frmkekka.h"

#include "core/platform.h"
#include "core/class_summary.h"
#include "core/program_folder.h"
#include "windows/common/controls.h"
#include "windows/common/named_action.h"
#include "windows/common/fonts.h"
#include "windows/common/furigana_text.h"
#include "windows/common/layout.h"
#include "windows/common/palette.h"
#include "windows/common/teacher_gate.h"
#include "windows/common/typed_text.h"
#include "windows/results/frmink.h"
#include "windows/results/frmmae.h"
#include "windows/results/progress_chart.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Each segment is one column: "^" centred, ">" right-aligned, "<" left; the
// rest, spaces and all, is its header and sets its width.
const QString column_setup = QStringLiteral(
    "^回　数　|^　　名　　　　前　　　|^学習した日 |^学  年  |^    学 習 し た 内 容 　　   |>得　点   ");

// The spaces of a header set its column's width; a screen reader reads the words.
QString unpadded(QString header) { return header.remove(u' ').remove(u'　'); }

// A third-grade program: a learner without a record yet is in "３年".
constexpr int start_grade = 2;
const QString grade_captions[] = {QStringLiteral("１年"), QStringLiteral("２年"), QStringLiteral("３年"),
                                  QStringLiteral("４年"), QStringLiteral("５年"), QStringLiteral("６年")};

// The last row with a label; the two rows below it stay blank.
constexpr int labelled_rows = 101;
// Room beside a header text inside its cell, in pixels.
constexpr int cell_padding = 4;

struct ColumnFormat {
    Qt::Alignment alignment;
    QString header;
};

QList<ColumnFormat> parse_column_setup(const QString &setup)
{
    QList<ColumnFormat> columns;
    for (const QString &segment : setup.split(u'|')) {
        ColumnFormat column{Qt::AlignLeft | Qt::AlignVCenter, segment};
        if (segment.startsWith(u'^'))
            column = {Qt::AlignHCenter | Qt::AlignVCenter, segment.mid(1)};
        else if (segment.startsWith(u'>'))
            column = {Qt::AlignRight | Qt::AlignVCenter, segment.mid(1)};
        else if (segment.startsWith(u'<'))
            column = {Qt::AlignLeft | Qt::AlignVCenter, segment.mid(1)};
        columns << column;
    }
    return columns;
}

// The table's corner is the header of column 0: it shows the button's text.
class CornerText : public QObject {
public:
    CornerText(QAbstractButton *corner, Qt::Alignment alignment) : QObject(corner), alignment_(alignment)
    {
        corner->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *corner = static_cast<QAbstractButton *>(watched);
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        option.text = corner->text();
        option.textAlignment = alignment_;
        option.position = QStyleOptionHeader::OnlyOneSection;
        QStylePainter painter(corner);
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }

private:
    Qt::Alignment alignment_;
};

} // namespace

frmkekka::frmkekka(const LearnerRecords &records, const Recording *just_recorded, QWidget *parent)
    : QDialog(parent), records_(records)
{
    setObjectName(QStringLiteral("frmkekka"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ふでまる　３ねん　せいせきだよ"));
    create_controls();
    create_menus();

    program_folder::make_current();
    bairitu = screen_enlargement(this);
    resize(scaled(640, bairitu), scaled(480, bairitu));
    centre_on_screen(this);
    set_form();
    set_grid_head();
    if (just_recorded)
        show_recording(*just_recorded);
    else
        read_seiseki();
    lblnamae->setText(QStringLiteral("あなたの名前をかいてね。"));
    if (!records_.is_everyone())
        txtnamae->setText(records_.name());
    show_furigana(this);
}

void frmkekka::create_controls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    layout->addWidget(client_);

    Grid1 = new QTableWidget(grid_rows - 1, grid_columns - 1, client_);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    use_reading_header(Grid1);
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setWordWrap(false);
    for (QHeaderView *header : {Grid1->horizontalHeader(), Grid1->verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setHighlightSections(false);
    }
    Grid1->setStyleSheet(QStringLiteral(
        "QHeaderView::section, QTableCornerButton::section { background-color: #00FFFF;"
        " border: none; border-right: 1px solid #808080; border-bottom: 1px solid #808080;"
        " padding: 0px; }"));

    lblnamae = new QLabel(client_);
    lblnamae->setObjectName(QStringLiteral("lblnamae"));
    txtnamae = new QLineEdit(client_);
    txtnamae->setObjectName(QStringLiteral("txtnamae"));
    // Only what a quoted record carries back unchanged, as in the problem editor.
    txtnamae->setValidator(new TypedText(txtnamae));
    txtnamae->setAccessibleName(QStringLiteral("名前"));
    Grid1->setAccessibleName(QStringLiteral("せいせき"));
    // Tab goes on to the buttons; the arrows move between the cells.
    Grid1->setTabKeyNavigation(false);

    op1[0] = make_button(client_, QStringLiteral("op1_0"), QStringLiteral("１年生"), {.auto_default = false});
    cmdkesu = make_button(client_, QStringLiteral("cmdkesu"), QStringLiteral("けす"), {.auto_default = false});
    set_face_colour(cmdkesu, QColor(0xFF, 0xFF, 0x00));
    cmdok = make_button(client_, QStringLiteral("cmdok"), QStringLiteral("OK"), {.auto_default = false});
    set_face_colour(cmdok, QColor(0x00, 0xFF, 0x00));
    cmdok->setDefault(true);
    cmdink = make_button(client_, QStringLiteral("cmdink"), QStringLiteral("かいた字"), {.auto_default = false});
    cmdink->setToolTip(QStringLiteral("えらんだ回の かいた字を見ます。"));
    cmdmae = make_button(client_, QStringLiteral("cmdmae"), QStringLiteral("まえの せいせき"), {.auto_default = false});
    cmdmae->setToolTip(QStringLiteral("１００回より まえの せいせきを見ます。"));

    picgraph = new ProgressChart(client_);
    picgraph->setObjectName(QStringLiteral("picgraph"));
    picgraph->setAccessibleName(QStringLiteral("せいせきの グラフ"));
    lblmatigai = new QLabel(client_);
    lblmatigai->setObjectName(QStringLiteral("lblmatigai"));
    lblmatigai->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblmatigai->setWordWrap(true);
    // The kanji the pupil is to learn to read.
    keep_as_drill_text(lblmatigai);

    connect(cmdok, &QPushButton::clicked, this, &frmkekka::cmdok_click);
    connect(cmdkesu, &QPushButton::clicked, this, &frmkekka::cmdkesu_click);
    connect(cmdink, &QPushButton::clicked, this, &frmkekka::cmdink_click);
    connect(cmdmae, &QPushButton::clicked, this, &frmkekka::cmdmae_click);
}

void frmkekka::create_menus()
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("menubar"));
    layout()->setMenuBar(bar);
    QMenu *mnuerabu = bar->addMenu(QStringLiteral("えらぶ(&F)"));
    mnuerabu->setObjectName(QStringLiteral("mnuerabu"));
    mnukesu = make_action(this, "mnukesu", QStringLiteral("せいせきをけす(&K)"));
    mnukesu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    mnuowaru = make_action(this, "mnuowaru", QStringLiteral("おわる(&X)"));
    mnuowaru->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    mnuerabu->addAction(mnukesu);
    mnuerabu->addAction(mnuowaru);
    // A menu bar item with no items of its own: clicking it shows the help.
    mnutukaikata = make_action(this, "mnutukaikata", QStringLiteral("つかいかた(&H)"));
    bar->addAction(mnutukaikata);
    // The shortcuts work wherever the focus is in this window.
    addAction(mnukesu);
    addAction(mnuowaru);

    enlarge_menus(bar);

    connect(mnukesu, &QAction::triggered, this, &frmkekka::cmdkesu_click);
    connect(mnuowaru, &QAction::triggered, this, &frmkekka::cmdok_click);
    connect(mnutukaikata, &QAction::triggered, this, &frmkekka::mnutukaikata_click);
}

void frmkekka::set_form()
{
    setFont(make_font(gothic, 9 * bairitu));
    Grid1->setFont(make_font(gothic, 9 * bairitu));
    // A header paints with its viewport's font.
    for (QHeaderView *header : {Grid1->horizontalHeader(), Grid1->verticalHeader()}) {
        header->setFont(Grid1->font());
        header->viewport()->setFont(Grid1->font());
    }
    for (QWidget *control : std::initializer_list<QWidget *>{lblnamae, txtnamae, cmdkesu, cmdok, cmdink, cmdmae, lblmatigai})
        control->setFont(make_font(p_gothic, 9 * bairitu));
    picgraph->setFont(make_font(p_gothic, 7 * bairitu));
    set_cont_scaled(Grid1, bairitu, 580, 260, 30, 80);
    set_cont_scaled(lblnamae, bairitu, 200, 20, 50, 20);
    set_cont_scaled(txtnamae, bairitu, 150, 20, 300, 20);
    set_cont_scaled(cmdkesu, bairitu, 100, 40, 250, 350);
    set_cont_scaled(cmdok, bairitu, 100, 40, 400, 350);
    set_cont_scaled(cmdink, bairitu, 100, 30, 250, 400);
    set_cont_scaled(cmdmae, bairitu, 100, 30, 400, 400);
    set_cont_scaled(op1[0], bairitu, 50, 20, 50, 50);
    set_cont_scaled(picgraph, bairitu, 215, 105, 20, 348);
    set_cont_scaled(lblmatigai, bairitu, 120, 105, 510, 348);
    auto *grades = new QButtonGroup(this);
    grades->setExclusive(true);
    for (int i = 0; i < static_cast<int>(op1.size()); ++i) {
        if (i > 0) {
            op1[i] = make_button(client_, QStringLiteral("op1_%1").arg(i), QString(),
                                 {.auto_default = false});
            set_cont_scaled(op1[i], bairitu, 50, 20, 50 + 50 * i, 50);
            op1[i]->show();
        }
        op1[i]->setCheckable(true);
        op1[i]->setFont(make_font(p_gothic, 9 * bairitu));
        set_face_colour(op1[i], QColor(0xFF, 0x00, 0xFF));
        op1[i]->setText(grade_captions[i]);
        grades->addButton(op1[i], i);
        connect(op1[i], &QPushButton::clicked, this, [this, i] { op1_click(i); });
    }
    select_grade(start_grade);
    // The name, the grade, the table, then what to do.
    QWidget *order[] = {txtnamae, op1[0], op1[1], op1[2], op1[3], op1[4], op1[5], Grid1, cmdkesu, cmdok, cmdink, cmdmae};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmkekka::set_grid_head()
{
    const QList<ColumnFormat> columns = parse_column_setup(column_setup);
    const QFontMetrics metrics(Grid1->font());
    for (int c = 0; c < grid_columns && c < columns.size(); ++c) {
        column_alignment_[c] = columns[c].alignment;
        const int width = metrics.horizontalAdvance(columns[c].header) + scaled(cell_padding, bairitu);
        if (c == 0) {
            auto *corner = Grid1->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
            if (corner) {
                corner->setObjectName(QStringLiteral("Grid1_corner"));
                corner->setFont(Grid1->font());
                new CornerText(corner, columns[c].alignment);
            }
            Grid1->verticalHeader()->setFixedWidth(width);
        } else {
            Grid1->horizontalHeader()->resizeSection(c - 1, width);
        }
        set_cell(0, c, columns[c].header);
    }
    const int row_height = metrics.height() + 4;
    Grid1->verticalHeader()->setDefaultSectionSize(row_height);
    Grid1->horizontalHeader()->setFixedHeight(row_height + reading_room(Grid1->font()));
    for (int r = 1; r < grid_rows; ++r)
        set_cell(r, 0, r <= labelled_rows ? QString::number(r) + QStringLiteral("回目") : QString());
}

QString frmkekka::cell(int row, int column) const
{
    const QTableWidgetItem *item = nullptr;
    if (row == 0 && column == 0) {
        const auto *corner = Grid1->findChild<QAbstractButton *>(QStringLiteral("Grid1_corner"));
        return corner ? corner->text() : QString();
    }
    if (row == 0)
        item = Grid1->horizontalHeaderItem(column - 1);
    else if (column == 0)
        item = Grid1->verticalHeaderItem(row - 1);
    else
        item = Grid1->item(row - 1, column - 1);
    return item ? item->text() : QString();
}

void frmkekka::set_cell(int row, int column, const QString &text)
{
    if (row == 0 && column == 0) {
        if (auto *corner = Grid1->findChild<QAbstractButton *>(QStringLiteral("Grid1_corner"))) {
            corner->setText(text);
            corner->setAccessibleName(unpadded(text));
        }
        return;
    }
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(column_alignment_[column]);
    if (row == 0) {
        item->setData(Qt::AccessibleTextRole, unpadded(text));
        Grid1->setHorizontalHeaderItem(column - 1, item);
    } else if (column == 0) {
        Grid1->setVerticalHeaderItem(row - 1, item);
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        Grid1->setItem(row - 1, column - 1, item);
    }
}

void frmkekka::read_seiseki()
{
    records_.adopt_older_ink();
    on_file_ = records_.read();
    show_records(on_file_.table);
    cmdmae->setEnabled(!on_file_.archive.isEmpty());
    if (kiroku_su > 0)
        take_name_and_grade(cell(kiroku_su, 1), cell(kiroku_su, 3));
}

void frmkekka::show_recording(const Recording &recording)
{
    hiduke = recording.record[1];
    // The name box and the grade as the table stood before the drill; the
    // new record has that grade already.
    if (recording.had_previous)
        take_name_and_grade(recording.previous_name, recording.record[2]);
    on_file_ = recording.history;
    unsaved_.reset();
    QList<Record> shown = on_file_.table;
    if (!recording.saved()) {
        unsaved_ = recording;
        shown << recording.record;
    }
    cmdmae->setEnabled(!on_file_.archive.isEmpty());
    show_records(shown);
    if (!records_.is_everyone())
        txtnamae->setText(records_.name());
    if (isVisible())
        show_progress();
}

void frmkekka::show_records(const QList<Record> &records)
{
    const int shown = kiroku_su;
    kiroku_su = static_cast<qint16>(records.size());
    for (int r = 1; r <= std::max<int>(shown, kiroku_su); ++r)
        for (int c = 1; c < grid_columns; ++c)
            set_cell(r, c, r <= kiroku_su ? records[r - 1][c - 1] : QString());
}

void frmkekka::take_name_and_grade(const QString &name, const QString &grade)
{
    txtnamae->setText(name);
    gakunen = grade;
    int index = start_grade;
    for (int i = 0; i < static_cast<int>(op1.size()); ++i)
        if (op1[i]->text() == gakunen)
            index = i;
    select_grade(index);
}

bool frmkekka::write_seiseki()
{
    const QString name = txtnamae->text();
    // Whether this window has anything of its own to save.
    const bool changed = unsaved_ || (!on_file_.table.isEmpty()
                                      && (on_file_.table.last()[0] != name || on_file_.table.last()[2] != gakunen));
    const RecordsChange outcome = records_.save_name_and_grade(on_file_, name, gakunen,
                                                               unsaved_ ? &*unsaved_ : nullptr);
    if (outcome == RecordsChange::failed) {
        tell_not_saved();
        return false;
    }
    if (outcome == RecordsChange::changed_elsewhere) {
        // Nothing of this window is written over a change made elsewhere.
        if (!changed)
            return true;
        platform().message_box(QStringLiteral("ほかのところで成績がかわったので、名前と学年は保存できませんでした。"
                                              "\r今の成績を見てね。"),
                               QStringLiteral("成績について"), MessageButtons::ok);
        reload();
        return false;
    }
    if (unsaved_) {
        // The drill that could not be recorded at first is in now, with its log and ink.
        const Recording saved = *std::exchange(unsaved_, std::nullopt);
        if (!saved.logged || !saved.ink_kept)
            tell_not_saved();
        emit drill_saved();
    }
    return true;
}

void frmkekka::reload()
{
    unsaved_.reset();
    read_seiseki();
    if (!records_.is_everyone())
        txtnamae->setText(records_.name());
    show_progress();
}

void frmkekka::tell_not_saved()
{
    platform().message_box(QStringLiteral("保存できませんでした。"), QStringLiteral("エラー"), MessageButtons::ok);
}

void frmkekka::select_grade(int index)
{
    // Choosing the grade that is already chosen changes nothing.
    if (op1[index]->isChecked())
        return;
    op1[index]->setChecked(true);
    op1_click(index);
}

void frmkekka::op1_click(int index) { gakunen = op1[index]->text(); }

void frmkekka::show_progress()
{
    QList<Record> records = on_file_.all();
    if (unsaved_)
        records << unsaved_->record;
    const auto log = problem_log::tally(records_.log_path());
    const class_summary::Learner learner = class_summary::summarise(
        class_summary::make_records(records_.name(), records_.is_everyone(), records,
                                    log.value_or(problem_log::Tally{})),
        class_summary::Period::all, QDate());
    picgraph->set_points(learner.progress);
    QStringList missed;
    for (const class_summary::KanjiCount &kanji : learner.most_missed)
        missed << QStringLiteral("%1（%2回）").arg(kanji.kanji).arg(kanji.misses);
    lblmatigai->setText(QStringLiteral("よくまちがえる字\n")
                        + (missed.isEmpty() ? QStringLiteral("まだありません") : missed.join(u'\n')));
}

void frmkekka::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only when the window is shown: a window loaded and never shown does without.
    show_progress();
}

void frmkekka::keyPressEvent(QKeyEvent *event)
{
    // The window has no cancel button: Esc closes nothing.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmkekka::cmdok_click()
{
    if (kiroku_su > 0) {
        // Only the newest record takes the name box and the grade.
        set_cell(kiroku_su, 1, txtnamae->text());
        set_cell(kiroku_su, 3, gakunen);
    }
    // A failed save keeps the window up with all it holds.
    if (!write_seiseki())
        return;
    hide();
    close();
}

void frmkekka::cmdkesu_click()
{
    if (!teacher_allows())
        return;
    if (platform().message_box(QStringLiteral("成績を消していいですか。"), QStringLiteral("えんぴつひろば"),
                               MessageButtons::yes_no)
        != MessageAnswer::yes)
        return;
    const Erasure erasure = records_.erase(on_file_);
    if (erasure.records == RecordsChange::changed_elsewhere) {
        platform().message_box(QStringLiteral("ほかのところで成績がふえたので、消しませんでした。"
                                              "\r今の成績をたしかめてから、もういちど消してね。"),
                               QStringLiteral("えんぴつひろば"), MessageButtons::ok);
        reload();
        return;
    }
    // Which part could not be erased; the parts after it were left alone.
    if (!erasure.ink) {
        platform().message_box(QStringLiteral("かいた字の ファイルを けせなかったので、成績は けしていません。"),
                               QStringLiteral("エラー"), MessageButtons::ok);
        return;
    }
    if (erasure.records == RecordsChange::failed) {
        tell_not_saved();
        return;
    }
    if (!erasure.log)
        platform().message_box(QStringLiteral("成績は けしましたが、問題ごとの 記録を けせませんでした。"),
                               QStringLiteral("エラー"), MessageButtons::ok);
    unsaved_.reset();
    kiroku_su = 0;
    close();
}

void frmkekka::cmdink_click()
{
    // A writing drill's row: the learned content begins with "かく,".
    const int row = Grid1->currentRow() + 1;
    const bool writing = row >= 1 && row <= kiroku_su && cell(row, 4).startsWith(QStringLiteral("かく,"));
    std::optional<QImage> picture;
    if (writing && row <= on_file_.table.size())
        picture = records_.ink(on_file_.table[row - 1], on_file_.archive.size() + row);
    else if (writing && unsaved_ && !unsaved_->ink.isNull())
        picture = unsaved_->ink;
    show_ink(this, picture);
}

void frmkekka::cmdmae_click() { (new frmmae(records_, on_file_.archive, this))->open(); }

void frmkekka::mnutukaikata_click()
{
    platform().message_box(QStringLiteral("成績は１００回まで記録できます\r成績を部分的に消すことはできません。"),
                           QStringLiteral("成績について"), MessageButtons::ok);
}
