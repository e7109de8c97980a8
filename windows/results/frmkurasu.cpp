/*
 * Shows a teacher how every learner is doing in two tables, one of figures per learner and one of
 * best results per set, with the kanji the whole class misses below. Records are read from the
 * files into records_, summed up for the chosen period into figures_, and both tables, the label
 * and the help line are filled from that. The CSV, PDF and print buttons work from figures_ too,
 * so they follow the chosen period but not the sorting on the screen. Each cell keeps its
 * learner's position in figures_, so the tables must be refilled whenever figures_ changes. A
 * double click opens that learner's results and then reads the files again.
 */
#include "windows/results/frmkurasu.h"

#include "core/class_export.h"
#include "core/class_name.h"
#include "core/platform.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "windows/common/controls.h"
#include "windows/common/fonts.h"
#include "windows/common/layout.h"
#include "windows/common/navigator.h"
#include "windows/common/palette.h"
#include "windows/results/class_report.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Sorts by the number it carries, not by its text; an empty cell below every number.
class NumberItem : public QTableWidgetItem {
public:
    // The number goes under Qt::UserRole, apart from the text shown, so "100" sorts above "90"
    // although it comes first as text.
    NumberItem(const QString &text, double value) : QTableWidgetItem(text) { setData(Qt::UserRole, value); }
    bool operator<(const QTableWidgetItem &other) const override
    {
        // Both sides must carry a number under Qt::UserRole; a plain item would count as 0 here.
        // Each column is therefore filled with one kind of item throughout.
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

// Below any points, average or count, which start at 0, so that "nothing yet" sorts lower than a
// real 0.
constexpr double no_value = -1;
// Where a row keeps its place in figures(), whatever the order on the screen.
constexpr int learner_role = Qt::UserRole + 1;

// Also the title given to the print job and the start of the suggested file name, so it must stay
// free of characters a file name can't hold.
const QString window_title = QStringLiteral("クラスのようす");
const QString help_text = QStringLiteral("行をダブルクリックすると、その人のせいせきを開きます。"
                                         "見出しをクリックすると、ならびかえます。");
// A results file or log that could not be read whole: its figures may be short.
const QString unreadable_note = QStringLiteral("赤い名前の人は、記録のファイルに読めないところがあります。");
// A per-problem log that was not as the program writes it: read repaired, and
// kept as it was beside it.
const QString repaired_note = QStringLiteral("オレンジの名前の人は、問題ごとの記録がこわれていたので、なおして読んでいます。"
                                             "もとのファイルは kiroku フォルダにのこします。");
const QColor repaired_colour(0xC0, 0x58, 0x00);

// Kanji and misses that break onto a new line only between two of them.
QString unbroken_counts(const QList<class_summary::KanjiCount> &counts)
{
    if (counts.isEmpty())
        return QStringLiteral("まだありません");
    // Each entry is built apart and glued together inside; the wide space that joins the entries
    // is then the place where the label may wrap.
    QStringList entries;
    for (const class_summary::KanjiCount &count : counts) {
        QString entry = class_export::kanji_counts({count});
        // A word joiner between the characters of one entry keeps them together.
        QString joined;
        // No joiner goes in after a high surrogate: a kanji outside the basic plane takes two
        // QChars, and a joiner between them would break the character. None follows the last
        // character either, so the line can still break after the entry.
        for (qsizetype i = 0; i < entry.size(); ++i) {
            joined += entry[i];
            if (i + 1 < entry.size() && !entry[i].isHighSurrogate())
                joined += QChar(0x2060);
        }
        entries << joined;
    }
    return entries.join(QStringLiteral("　"));
}

// What both tables share: read-only, whole rows selected one at a time, no row numbers. The parent
// owns the grid. Sorting is left off here; the fill functions switch it on once the rows are in.
QTableWidget *make_grid(QWidget *parent, const QString &name, const QString &accessible_name)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setAccessibleName(accessible_name);
    // Tab moves on to the next control instead of walking through every cell.
    grid->setTabKeyNavigation(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    // Section -1 means no column is chosen, so the first fill keeps the order of figures_ until a
    // heading is clicked.
    grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #00FFFF; border: none;"
                       " border-right: 1px solid #808080; border-bottom: 1px solid #808080; padding: 2px; }"));
    return grid;
}

// The learner's name cell, alike in both tabs.
QTableWidgetItem *name_item(const class_summary::Learner &learner)
{
    // A plain item, not a NumberItem, so the name column sorts by its text.
    auto *item = new QTableWidgetItem(learner.name);
    QStringList notes;
    if (learner.unreadable)
        notes << unreadable_note;
    if (learner.repaired)
        notes << repaired_note;
    // Red says more than orange: the figures may be short.
    if (learner.unreadable || learner.repaired)
        item->setForeground(learner.unreadable ? QColor(0xFF, 0x00, 0x00) : repaired_colour);
    // Both notes can apply to one learner and then stand on two lines, although the name has just
    // one colour. Without notes the tooltip is empty and doesn't appear.
    item->setToolTip(notes.join(u'\n'));
    return item;
}

// Puts the item into the grid, which then owns it, after marking it with the learner's index in
// figures_. Sorting moves the mark along with the item, so a row on the screen still leads to its
// learner. The row for everyone together gets a pale yellow ground.
void set_row(QTableWidget *grid, int row, int column, QTableWidgetItem *item, int learner, bool everyone)
{
    item->setData(learner_role, learner);
    if (everyone)
        item->setBackground(QColor(0xFF, 0xFF, 0xC0));
    grid->setItem(row, column, item);
}

} // namespace

// The order matters: the controls must exist before set_form gives them fonts and sizes, and
// bairitu must be known by then. The records come last, so that columns are measured in the final
// fonts. The window deletes itself on closing, so it has to be created with new and not be used
// after that.
frmkurasu::frmkurasu(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmkurasu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(window_title);
    create_controls();
    bairitu = screen_enlargement(this);
    set_form();
    centre_on_screen(this);
    read_records();
}

void frmkurasu::create_controls()
{
    auto *layout = new QVBoxLayout(this);
    lblsetumei = new QLabel(help_text, this);
    lblsetumei->setObjectName(QStringLiteral("lblsetumei"));
    lblsetumei->setWordWrap(true);
    layout->addWidget(lblsetumei);

    auto *period = new QHBoxLayout;
    lblkikan = make_label(this, QStringLiteral("lblkikan"), QStringLiteral("きかん"));
    cmbkikan = new QComboBox(this);
    cmbkikan->setObjectName(QStringLiteral("cmbkikan"));
    cmbkikan->setAccessibleName(lblkikan->text());
    cmbkikan->addItems(class_export::period_names());
    // Set while nothing is connected yet. Filling the box and choosing an entry both change its
    // index, which would otherwise start fill_tables before the tables exist. The entries must
    // stand in the order of class_summary::Period, because fill_tables casts the index to it.
    cmbkikan->setCurrentIndex(int(class_summary::Period::all));
    lblkikan->setBuddy(cmbkikan);
    period->addWidget(lblkikan);
    period->addWidget(cmbkikan);
    period->addStretch(1);
    layout->addLayout(period);

    tabkurasu = new QTabWidget(this);
    tabkurasu->setObjectName(QStringLiteral("tabkurasu"));
    tabkurasu->setAccessibleName(window_title);
    grdkurasu = make_grid(tabkurasu, QStringLiteral("grdkurasu"), window_title);
    grdkurasu->setColumnCount(column_count);
    grdkurasu->setHorizontalHeaderLabels(class_export::two_line_headers());
    tabkurasu->addTab(grdkurasu, QStringLiteral("ひとりずつのようす"));
    tabsetto = new QWidget(tabkurasu);
    tabsetto->setObjectName(QStringLiteral("tabsetto"));
    auto *sets = new QVBoxLayout(tabsetto);
    sets->setContentsMargins(0, 0, 0, 0);
    grdsetto = make_grid(tabsetto, QStringLiteral("grdsetto"), QStringLiteral("セットのようす"));
    sets->addWidget(grdsetto);
    tabkurasu->addTab(tabsetto, QStringLiteral("セットのようす"));
    layout->addWidget(tabkurasu, 1);

    lblkurasu = new QLabel(this);
    lblkurasu->setObjectName(QStringLiteral("lblkurasu"));
    lblkurasu->setWordWrap(true);
    layout->addWidget(lblkurasu);

    auto *buttons = new QHBoxLayout;
    cmdcsv = make_button(this, QStringLiteral("cmdcsv"), QStringLiteral("CSV に書き出す"),
                         {.face = QColor(0x00, 0xFF, 0xFF), .auto_default = false});
    cmdpdf = make_button(this, QStringLiteral("cmdpdf"), QStringLiteral("PDF で保存"),
                         {.face = QColor(0xFF, 0xFF, 0x00), .auto_default = false});
    cmdinsatu = make_button(this, QStringLiteral("cmdinsatu"), QStringLiteral("いんさつ"),
                            {.face = QColor(0xFF, 0xFF, 0x00), .auto_default = false});
    cmdkurasumei = make_button(this, QStringLiteral("cmdkurasumei"), QStringLiteral("クラスの名前"),
                               {.auto_default = false});
    cmdok = make_button(this, QStringLiteral("cmdok"), QStringLiteral("とじる"),
                        {.face = QColor(0x00, 0xFF, 0x00), .auto_default = false});
    for (QPushButton *button : {cmdcsv, cmdpdf, cmdinsatu, cmdkurasumei})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(cmdok);
    layout->addLayout(buttons);

    // Both tables share one handler; the captured grid tells it which of them the row belongs to.
    for (QTableWidget *grid : {grdkurasu, grdsetto})
        connect(grid, &QTableWidget::cellDoubleClicked, this,
                [this, grid](int row, int) { grdkurasu_dblclick(grid, row); });
    connect(cmbkikan, &QComboBox::currentIndexChanged, this, &frmkurasu::cmbkikan_change);
    // The sets table is measured on the first look after a fill; coming back to the tab later
    // costs nothing, as size_sets clears the mark.
    connect(tabkurasu, &QTabWidget::currentChanged, this, [this] {
        if (tabkurasu->currentWidget() == tabsetto && sets_unsized_)
            size_sets();
    });
    connect(cmdcsv, &QPushButton::clicked, this, &frmkurasu::cmdcsv_click);
    connect(cmdpdf, &QPushButton::clicked, this, &frmkurasu::cmdpdf_click);
    connect(cmdinsatu, &QPushButton::clicked, this, &frmkurasu::cmdinsatu_click);
    connect(cmdkurasumei, &QPushButton::clicked, this, &frmkurasu::cmdkurasumei_click);
    connect(cmdok, &QPushButton::clicked, this, &frmkurasu::close);
}

// The layout places the controls; the design gives the sizes for an 800×600 screen.
void frmkurasu::set_form()
{
    setFont(make_font(p_gothic, 11 * bairitu));
    lblkurasu->setFont(make_font(p_gothic, 14 * bairitu));
    for (QTableWidget *grid : {grdkurasu, grdsetto}) {
        // A header paints with its viewport's font.
        QHeaderView *header = grid->horizontalHeader();
        // Enlarged from the header's current font, so this may run just once per window: a second
        // call would enlarge the headers again.
        header->setFont(enlarged_font(header->font(), bairitu));
        header->viewport()->setFont(header->font());
        // Rows as tall as their text at this size, with room above and below.
        grid->verticalHeader()->setMinimumSectionSize(1);
        // One and a half times the text height in whole pixels: a font 21 pixels high gives 21 * 3
        // / 2 = 31.
        grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(grid->font()).height() * 3 / 2);
    }
    for (QPushButton *button : {cmdcsv, cmdpdf, cmdinsatu, cmdkurasumei, cmdok})
        button->setMinimumHeight(scaled(40, bairitu));
    resize(scaled(760, bairitu), scaled(560, bairitu));
}

// Reads the files anew and refills everything. A change of period doesn't come through here:
// fill_tables is enough for that, working on the records_ already in memory.
void frmkurasu::read_records()
{
    const QString problem_folder = program_folder::enter_problem_folder(mkanji2::state().hozon_basyo);
    records_ = class_summary::read_class(program_folder::path(), problem_folder);
    fill_tables();
}

void frmkurasu::cmbkikan_change() { fill_tables(); }

// Recomputes figures_ and at once refills both tables, since the indexes kept in the old cells
// would point at the wrong learners. Today's date comes from platform(), as a period is counted
// from it.
void frmkurasu::fill_tables()
{
    figures_ = class_summary::summarise_class(records_, class_summary::Period(cmbkikan->currentIndex()),
                                              platform().now().date());
    fill_learners();
    fill_sets();
    lblkurasu->setText(QStringLiteral("クラスでよみをまちがえる漢字：") + unbroken_counts(figures_.reading_missed)
                       + QStringLiteral("\n") + QStringLiteral("クラスでかきをまちがえる漢字：")
                       + unbroken_counts(figures_.writing_missed));
    // Takes a pointer to a bool member of Learner, so one search serves both marks.
    const auto any = [this](bool class_summary::Learner::*mark) {
        return std::any_of(figures_.learners.begin(), figures_.learners.end(),
                           [mark](const class_summary::Learner &l) { return l.*mark; });
    };
    // Built from help_text afresh each time, so a note disappears again when no learner shown
    // needs it.
    QStringList help{help_text};
    if (any(&class_summary::Learner::unreadable))
        help << unreadable_note;
    if (any(&class_summary::Learner::repaired))
        help << repaired_note;
    lblsetumei->setText(help.join(u'\n'));
}

// Sorting must be off while cells go in: with it on, setting a cell in the sorted column can move
// the row at once, and the rest of that learner's cells would land in someone else's row.
void frmkurasu::fill_learners()
{
    // Filled unsorted, then sorted as the teacher last chose (at first, the list's order).
    grdkurasu->setSortingEnabled(false);
    grdkurasu->clearContents();
    grdkurasu->setRowCount(static_cast<int>(figures_.learners.size()));
    for (int r = 0; r < figures_.learners.size(); ++r) {
        const class_summary::Learner &learner = figures_.learners[r];
        const QStringList cells = class_export::row_cells(learner);
        const auto first_misses = [](const QList<class_summary::KanjiCount> &counts) {
            return counts.isEmpty() ? 0.0 : double(counts.first().misses);
        };
        // Sort values in column order, one per column; a new column needs its entry here too. The
        // first is a filler, as the name sorts by text. Days count as Julian day numbers, so a
        // later day is larger. The kanji columns sort by the misses of the first kanji listed, or
        // 0 for an empty list.
        const double values[] = {0,
                                 double(learner.drills),
                                 learner.last_day.isValid() ? double(learner.last_day.toJulianDay()) : no_value,
                                 double(learner.reading.last.value_or(-1)),
                                 learner.reading.average.value_or(no_value),
                                 double(learner.writing.last.value_or(-1)),
                                 learner.writing.average.value_or(no_value),
                                 first_misses(learner.reading_missed),
                                 first_misses(learner.writing_missed)};
        for (int c = 0; c < column_count; ++c) {
            const bool number = c != name_column;
            QTableWidgetItem *item = c == name_column ? name_item(learner) : new NumberItem(cells[c], values[c]);
            if (number && c < reading_missed_column)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else if (c >= reading_missed_column)
                item->setToolTip(cells[c]); // whole, where the column is too narrow

            set_row(grdkurasu, r, c, item, r, learner.everyone);
        }
    }
    // The two kanji columns share what the figures leave, so that none hides
    // off to the right: only the others are measured.
    for (int c = 0; c < reading_missed_column; ++c)
        grdkurasu->resizeColumnToContents(c);
    for (int c : {reading_missed_column, writing_missed_column})
        grdkurasu->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    grdkurasu->setSortingEnabled(true);
}

void frmkurasu::fill_sets()
{
    grdsetto->setSortingEnabled(false);
    // Unlike clearContents in the other table, this drops the headings as well, because the list
    // of sets can differ from one fill to the next.
    grdsetto->clear();
    // One more than the sets, for the names in column 0; set s therefore stands in column s + 1.
    grdsetto->setColumnCount(static_cast<int>(figures_.sets.size()) + 1);
    grdsetto->setHorizontalHeaderLabels(QStringList{QStringLiteral("名前")} + figures_.sets);
    grdsetto->setRowCount(static_cast<int>(figures_.learners.size()));
    for (int r = 0; r < figures_.learners.size(); ++r) {
        const class_summary::Learner &learner = figures_.learners[r];
        set_row(grdsetto, r, 0, name_item(learner), r, learner.everyone);
        for (int s = 0; s < figures_.sets.size(); ++s) {
            // A set the learner has no entry for comes back as an empty SetBest. The value below
            // then becomes -1 * 1000 - 1 = -1001. Reading 80 with writing 70 gives 80070, and
            // reading 80 without writing 79999, still above reading 79 with writing 100, which is
            // 79100.
            const class_summary::SetBest best = learner.sets.value(figures_.sets[s]);
            // By the reading points, then the writing; a set not done below every other.
            const double value = best.reading.value_or(-1) * 1000.0 + best.writing.value_or(-1);
            auto *item = new NumberItem(class_export::set_cell(best), value);
            item->setTextAlignment(Qt::AlignCenter);
            set_row(grdsetto, r, s + 1, item, r, learner.everyone);
        }
    }
    grdsetto->setSortingEnabled(true);
    // Measuring every cell takes longer than filling them: done when the tab
    // is first looked at (the window opens on the other).
    sets_unsized_ = true;
    // With this tab already in front, for instance after a change of period, no currentChanged
    // will come, so the columns are measured now.
    if (tabkurasu->currentWidget() == tabsetto)
        size_sets();
}

void frmkurasu::size_sets()
{
    grdsetto->resizeColumnsToContents();
    sets_unsized_ = false;
}

// The row is the one on the screen, after sorting, so the learner is found through the index kept
// in the name cell and not by the row itself. Both tables have their names in the same column,
// which lets one lookup serve both.
void frmkurasu::grdkurasu_dblclick(QTableWidget *grid, int row)
{
    const QTableWidgetItem *item = grid->item(row, name_column);
    if (!item)
        return;
    // Refers into figures_, which read_records replaces below, so it must not be used after that
    // call.
    const class_summary::Learner &learner = figures_.learners[item->data(learner_role).toInt()];
    const QString folder = program_folder::path();
    navigator::show_results(learner.everyone ? LearnerRecords::everyone(folder)
                                             : LearnerRecords::of_learner(folder, learner.name));
    // The results may have been erased there.
    read_records();
}

// Suggests a name made of the window title, today's date as year-month-day and the suffix, in the
// documents folder or, failing that, the home folder. The callers take an empty result as "don't
// save" and then write nothing and show no message.
QString frmkurasu::ask_save_path(const QString &suffix, const QString &filter)
{
    // The dialog would open in the current folder (the program's own) when
    // the documents folder is not there yet.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir().mkpath(documents))
        documents = QDir::homePath();
    const QString file_name = window_title + u'_' + platform().now().date().toString(Qt::ISODate) + u'.' + suffix;
    return platform().save_file_name(QDir(documents).filePath(file_name), filter, suffix);
}

void frmkurasu::tell_saved(bool saved, const QString &path)
{
    if (!saved)
        platform().message_box(QStringLiteral("保存できませんでした。"), QStringLiteral("エラー"), MessageButtons::ok);
    else
        platform().message_box(QStringLiteral("ここに保存しました。\r") + QDir::toNativeSeparators(path), window_title,
                               MessageButtons::ok);
}

// Writes figures_ as they stand, for the chosen period. No class name is asked for here, unlike
// for the PDF and the printout.
void frmkurasu::cmdcsv_click()
{
    const QString path = ask_save_path(QStringLiteral("csv"), QStringLiteral("CSV ファイル|*.csv"));
    if (!path.isEmpty())
        tell_saved(text_file::write_bytes(path, class_export::csv_bytes(figures_)), path);
}

// The class name is settled before the path. Giving up the name still leads on to the file dialog,
// with an empty name; giving up the path writes no file, but a name typed just before stays
// stored.
void frmkurasu::cmdpdf_click()
{
    const QString name = class_name_for_paper();
    const QString path = ask_save_path(QStringLiteral("pdf"), QStringLiteral("PDF ファイル|*.pdf"));
    if (!path.isEmpty())
        tell_saved(write_class_report(path, figures_, platform().now(), name), path);
}

// The time is taken once, before printing starts, and passed to the report. Just a failed print is
// told; any other outcome ends without a message.
void frmkurasu::cmdinsatu_click()
{
    const QString name = class_name_for_paper();
    const QDateTime printed = platform().now();
    const PrintOutcome outcome = platform().print(window_title, [&](QPagedPaintDevice &printer) {
        return paint_class_report(printer, figures_, printed, name);
    });
    if (outcome == PrintOutcome::failed)
        platform().message_box(QStringLiteral("いんさつできませんでした。"), QStringLiteral("エラー"),
                               MessageButtons::ok);
}

// Gives nothing when the question is cancelled, and otherwise the name without spaces at its ends.
// A name that could not be stored is still returned after the message, so the paper at hand
// carries it.
std::optional<QString> frmkurasu::ask_class_name(const QString &preset)
{
    const auto typed = platform().ask_text(
        QStringLiteral("いんさつする ようすに のせる、クラスの名前を入れてください。\r（れい：３年１組）"), window_title,
        preset);
    if (!typed)
        return std::nullopt;
    const QString name = typed->trimmed();
    if (!class_name::store(name))
        platform().message_box(QStringLiteral("保存できませんでした。"), QStringLiteral("エラー"), MessageButtons::ok);
    return name;
}

// Asks only while no name is stored. Cancelling gives an empty name and stores nothing, so the
// next PDF or printout asks again.
QString frmkurasu::class_name_for_paper()
{
    if (const auto stored = class_name::stored())
        return *stored;
    return ask_class_name(QString()).value_or(QString());
}

// Asks even when a name is stored, with that name filled in to be changed. The answer can be
// dropped, since ask_class_name has already stored it or told of the failure.
void frmkurasu::cmdkurasumei_click() { ask_class_name(class_name::stored().value_or(QString())); }
