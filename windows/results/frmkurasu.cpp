#include "windows/results/frmkurasu.h"

#include "core/class_export.h"
#include "core/platform.h"
#include "core/program_folder.h"
#include "core/text_file.h"
#include "windows/common/controls.h"
#include "windows/common/fonts.h"
#include "windows/common/layout.h"
#include "windows/common/navigator.h"
#include "windows/common/palette.h"
#include "windows/results/class_report.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Sorts by the number it carries, not by its text; an empty cell below every number.
class NumberItem : public QTableWidgetItem {
public:
    NumberItem(const QString &text, double value) : QTableWidgetItem(text) { setData(Qt::UserRole, value); }
    bool operator<(const QTableWidgetItem &other) const override
    {
        return data(Qt::UserRole).toDouble() < other.data(Qt::UserRole).toDouble();
    }
};

constexpr double no_value = -1;

const QString help_text = QStringLiteral("行をダブルクリックすると、その人のせいせきを開きます。"
                                         "見出しをクリックすると、ならびかえます。");
// A results file or log that could not be read whole: its figures may be short.
const QString unreadable_note = QStringLiteral("赤い名前の人は、記録のファイルに読めないところがあります。");

} // namespace

frmkurasu::frmkurasu(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmkurasu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("クラスのようす"));
    create_controls();
    bairitu = screen_enlargement(this);
    set_form();
    centre_on_screen(this);
    read_figures();
}

void frmkurasu::create_controls()
{
    auto *layout = new QVBoxLayout(this);
    lblsetumei = new QLabel(help_text, this);
    lblsetumei->setObjectName(QStringLiteral("lblsetumei"));
    layout->addWidget(lblsetumei);

    grdkurasu = new QTableWidget(0, column_count, this);
    grdkurasu->setObjectName(QStringLiteral("grdkurasu"));
    grdkurasu->setAccessibleName(windowTitle());
    grdkurasu->setTabKeyNavigation(false);
    grdkurasu->setHorizontalHeaderLabels(class_export::column_headers());
    grdkurasu->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdkurasu->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdkurasu->setSelectionMode(QAbstractItemView::SingleSelection);
    grdkurasu->verticalHeader()->hide();
    grdkurasu->horizontalHeader()->setStretchLastSection(true);
    grdkurasu->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grdkurasu->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #00FFFF; border: none;"
                       " border-right: 1px solid #808080; border-bottom: 1px solid #808080; padding: 2px; }"));
    layout->addWidget(grdkurasu, 1);

    lblkurasu = new QLabel(this);
    lblkurasu->setObjectName(QStringLiteral("lblkurasu"));
    lblkurasu->setWordWrap(true);
    layout->addWidget(lblkurasu);

    auto *buttons = new QHBoxLayout;
    cmdcsv = make_button(this, QStringLiteral("cmdcsv"), QStringLiteral("CSV に書き出す"),
                         {.face = QColor(0x00, 0xFF, 0xFF), .auto_default = false});
    cmdpdf = make_button(this, QStringLiteral("cmdpdf"), QStringLiteral("PDF で保存"),
                         {.face = QColor(0xFF, 0xFF, 0x00), .auto_default = false});
    cmdok = make_button(this, QStringLiteral("cmdok"), QStringLiteral("とじる"),
                        {.face = QColor(0x00, 0xFF, 0x00), .auto_default = false});
    buttons->addWidget(cmdcsv);
    buttons->addWidget(cmdpdf);
    buttons->addStretch(1);
    buttons->addWidget(cmdok);
    layout->addLayout(buttons);

    connect(grdkurasu, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { grdkurasu_dblclick(row); });
    connect(cmdcsv, &QPushButton::clicked, this, &frmkurasu::cmdcsv_click);
    connect(cmdpdf, &QPushButton::clicked, this, &frmkurasu::cmdpdf_click);
    connect(cmdok, &QPushButton::clicked, this, &frmkurasu::close);
}

// The layout places the controls; the design gives the sizes for an 800×600 screen.
void frmkurasu::set_form()
{
    setFont(make_font(p_gothic, 11 * bairitu));
    lblkurasu->setFont(make_font(p_gothic, 14 * bairitu));
    // A header paints with its viewport's font.
    QHeaderView *header = grdkurasu->horizontalHeader();
    header->setFont(enlarged_font(header->font(), bairitu));
    header->viewport()->setFont(header->font());
    for (QPushButton *button : {cmdcsv, cmdpdf, cmdok})
        button->setMinimumHeight(scaled(40, bairitu));
    resize(scaled(760, bairitu), scaled(560, bairitu));
}

void frmkurasu::read_figures()
{
    figures_ = class_summary::read_class(program_folder::path());
    fill_table();
    lblkurasu->setText(QStringLiteral("クラスでよくまちがえる漢字：")
                       + (figures_.most_missed.isEmpty() ? QStringLiteral("まだありません")
                                                         : class_export::kanji_counts(figures_.most_missed)));
}

void frmkurasu::fill_table()
{
    // Filled unsorted, then sorted as the teacher last chose (at first, the list's order).
    grdkurasu->setSortingEnabled(false);
    grdkurasu->setRowCount(static_cast<int>(figures_.learners.size()));
    for (int r = 0; r < figures_.learners.size(); ++r) {
        const class_summary::Learner &learner = figures_.learners[r];
        const QStringList cells = class_export::row_cells(learner);
        const double values[] = {0,
                                 double(learner.drills),
                                 double(learner.reading.last.value_or(-1)),
                                 learner.reading.average.value_or(no_value),
                                 double(learner.writing.last.value_or(-1)),
                                 learner.writing.average.value_or(no_value),
                                 learner.most_missed.isEmpty() ? 0.0 : double(learner.most_missed.first().misses)};
        for (int c = 0; c < column_count; ++c) {
            QTableWidgetItem *item = c == name_column || c == missed_column
                                         ? new QTableWidgetItem(cells[c])
                                         : new NumberItem(cells[c], values[c]);
            // The row's place in figures(), whatever the order on the screen.
            item->setData(Qt::UserRole + 1, r);
            if (c != name_column && c != missed_column)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (learner.everyone)
                item->setBackground(QColor(0xFF, 0xFF, 0xC0));
            if (learner.unreadable && c == name_column) {
                item->setForeground(QColor(0xFF, 0x00, 0x00));
                item->setToolTip(unreadable_note);
            }
            grdkurasu->setItem(r, c, item);
        }
    }
    const bool any_unreadable = std::any_of(figures_.learners.begin(), figures_.learners.end(),
                                            [](const class_summary::Learner &l) { return l.unreadable; });
    lblsetumei->setText(any_unreadable ? help_text + QStringLiteral("\n") + unreadable_note : help_text);
    grdkurasu->resizeColumnsToContents();
    grdkurasu->setSortingEnabled(true);
}

void frmkurasu::grdkurasu_dblclick(int row)
{
    const QTableWidgetItem *item = grdkurasu->item(row, name_column);
    if (!item)
        return;
    const class_summary::Learner &learner = figures_.learners[item->data(Qt::UserRole + 1).toInt()];
    const QString folder = program_folder::path();
    navigator::show_results(learner.everyone ? LearnerRecords::everyone(folder)
                                             : LearnerRecords::of_learner(folder, learner.name));
    // The results may have been erased there.
    read_figures();
}

QString frmkurasu::ask_save_path(const QString &file_name, const QString &filter, const QString &suffix)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return platform().save_file_name(QDir(documents).filePath(file_name), filter, suffix);
}

void frmkurasu::tell_saved(bool saved)
{
    if (!saved)
        platform().message_box(QStringLiteral("保存できませんでした。"), QStringLiteral("エラー"), MessageButtons::ok);
}

void frmkurasu::cmdcsv_click()
{
    const QString path = ask_save_path(QStringLiteral("クラスのようす.csv"), QStringLiteral("CSV ファイル|*.csv"),
                                       QStringLiteral("csv"));
    if (!path.isEmpty())
        tell_saved(text_file::write_bytes(path, class_export::csv_bytes(figures_)));
}

void frmkurasu::cmdpdf_click()
{
    const QString path = ask_save_path(QStringLiteral("クラスのようす.pdf"), QStringLiteral("PDF ファイル|*.pdf"),
                                       QStringLiteral("pdf"));
    if (!path.isEmpty())
        tell_saved(write_class_report(path, figures_, platform().now()));
}
