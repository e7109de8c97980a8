/*
 * Fills a read-only table with archived records and opens the ink of the selected one. The
 * constructor builds the whole window from its own copies of the records. Table row r holds
 * archive_[r] and is never sorted, so cmdink_click can go straight from the current row back to
 * the record.
 */
#include "windows/results/frmmae.h"

#include "windows/common/controls.h"
#include "windows/common/fonts.h"
#include "windows/common/furigana_text.h"
#include "windows/common/layout.h"
#include "windows/results/frmink.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Both arguments are copied into const members, so the window does not need the caller's objects
// while it stays open. It deletes itself on closing.
frmmae::frmmae(const LearnerRecords &records, const QList<Record> &archive, QWidget *parent)
    : QDialog(parent), records_(records), archive_(archive)
{
    setObjectName(QStringLiteral("frmmae"));
    setWindowTitle(QStringLiteral("まえの せいせき"));
    setAttribute(Qt::WA_DeleteOnClose);
    const float bairitu = screen_enlargement(this);
    setFont(make_font(gothic, 9 * bairitu));
    auto *layout = new QVBoxLayout(this);

    grdmae = new QTableWidget(static_cast<int>(archive_.size()), 5, this);
    grdmae->setObjectName(QStringLiteral("grdmae"));
    use_reading_header(grdmae);
    grdmae->setAccessibleName(windowTitle());
    grdmae->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdmae->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdmae->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab moves on to the buttons instead of walking through the cells.
    grdmae->setTabKeyNavigation(false);
    grdmae->setWordWrap(false);
    grdmae->setHorizontalHeaderLabels({QStringLiteral("名前"), QStringLiteral("学習した日"), QStringLiteral("学年"),
                                       QStringLiteral("学習した内容"), QStringLiteral("得点")});
    grdmae->horizontalHeader()->setStretchLastSection(true);
    grdmae->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: #00FFFF; border: none;"
                                         " border-right: 1px solid #808080; border-bottom: 1px solid #808080; }"));
    for (int r = 0; r < archive_.size(); ++r) {
        // Numbered from 1: archive_[0] is headed 1回目. cmdink_click passes the same row + 1 to
        // ink().
        grdmae->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1) + QStringLiteral("回目")));
        for (int c = 0; c < 5; ++c) {
            auto *item = new QTableWidgetItem(archive_[r][c]);
            item->setTextAlignment(c == 4 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
            grdmae->setItem(r, c, item);
        }
    }
    // Must follow the filling loop, because the widths are measured from the cells' contents.
    grdmae->resizeColumnsToContents();
    // The newest of them next to the table's first row.
    grdmae->scrollToBottom();
    layout->addWidget(grdmae, 1);

    auto *buttons = new QHBoxLayout;
    cmdink = make_button(this, QStringLiteral("cmdink"), QStringLiteral("かいた字"), {.auto_default = false});
    cmdink->setToolTip(QStringLiteral("えらんだ回の かいた字を見ます。"));
    cmdtojiru = make_button(this, QStringLiteral("cmdtojiru"), QStringLiteral("とじる"),
                            {.face = QColor(0x00, 0xFF, 0x00), .auto_default = false});
    for (QPushButton *button : {cmdink, cmdtojiru}) {
        button->setFont(make_font(p_gothic, 9 * bairitu));
        button->setMinimumHeight(scaled(30, bairitu));
    }
    buttons->addWidget(cmdink);
    buttons->addStretch(1);
    buttons->addWidget(cmdtojiru);
    layout->addLayout(buttons);
    resize(scaled(640, bairitu), scaled(420, bairitu));
    show_furigana(this);

    connect(cmdink, &QPushButton::clicked, this, &frmmae::cmdink_click);
    connect(cmdtojiru, &QPushButton::clicked, this, &QDialog::close);
}

void frmmae::cmdink_click()
{
    const int row = grdmae->currentRow();
    // The row tests come first, because currentRow() is -1 without a current cell and must not
    // index archive_. Field 3, the learned content, marks a writing drill by beginning with "かく,".
    const bool writing = row >= 0 && row < archive_.size() && archive_[row][3].startsWith(QStringLiteral("かく,"));
    // Called in every case; without a row, or for a drill of another kind, it gets std::nullopt in
    // place of ink.
    show_ink(this, writing ? records_.ink(archive_[row], row + 1) : std::nullopt);
}
