/*
 * Builds the ten-row problem table and paints part of each question in red. make() sets up the
 * table, installs the delegate on the question column and passes each row through show_row(),
 * which can be called again later to refill a row. show_row() turns the mark's position in the
 * stored question into a position in the text shown and leaves it on the question's item under two
 * roles. The delegate reads those roles back at paint time, so the text and the roles must change
 * together.
 */
#include "windows/editor/frmmondai_list.h"

#include "core/problem_set_file.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace problem_list {

namespace {

const QColor marked_colour(0xFF, 0x00, 0x00);
const QColor marked_on_selection(0xFF, 0xC8, 0xC8);
const QColor unfit_colour(0xFF, 0xD0, 0xD0);

// Paints a question in three runs, the marked one red.
class MarkedQuestion : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // With the text blanked, the style draws only the cell's background and selection; the
        // runs below then draw the words on top.
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString text = plain.text;
        plain.text.clear();
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, view);
        const int start = index.data(mark_start_role).toInt();
        const int length = index.data(mark_length_role).toInt();
        const QRect area = option.rect.adjusted(4, 0, -2, 0);
        const bool selected = option.state & QStyle::State_Selected;
        const QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        painter->save();
        painter->setFont(option.font);
        const QFontMetrics metrics(option.font);
        int x = area.left();
        const auto run = [&](const QString &part, const QColor &colour) {
            painter->setPen(colour);
            painter->drawText(QRect(x, area.top(), area.right() - x, area.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, part);
            // Each run begins where the previous one ended.
            x += metrics.horizontalAdvance(part);
        };
        // For an unmarked row start and length are both 0, so the first two runs are empty and the
        // third draws the whole text in the normal ink.
        run(text.left(start), ink);
        run(text.mid(start, length), selected ? marked_on_selection : marked_colour);
        run(text.mid(start + length), ink);
        painter->restore();
    }
};

QTableWidgetItem *item_at(QTableWidget *list, int row, int column)
{
    // A cell that was never filled has no item; the table owns the one set here.
    QTableWidgetItem *item = list->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        list->setItem(row, column, item);
    }
    return item;
}

} // namespace

QTableWidget *make(QWidget *parent)
{
    auto *list = new QTableWidget(10, 3, parent);
    list->setObjectName(QStringLiteral("lstmondai"));
    list->setAccessibleName(QStringLiteral("問題の一覧"));
    list->setToolTip(QStringLiteral("問題をクリックすると、その問題を直せます。"));
    list->setAccessibleDescription(list->toolTip());
    // Reached by a click; the keys stay with the boxes and buttons.
    list->setFocusPolicy(Qt::NoFocus);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    list->horizontalHeader()->setSectionResizeMode(number_column, QHeaderView::ResizeToContents);
    list->horizontalHeader()->setSectionResizeMode(question_column, QHeaderView::Stretch);
    list->horizontalHeader()->setSectionResizeMode(answer_column, QHeaderView::ResizeToContents);
    // The view does not take ownership of a delegate, so the list is made its parent.
    list->setItemDelegateForColumn(question_column, new MarkedQuestion(list));
    for (int row = 0; row < 10; ++row)
        show_row(list, row, false, QString(), QString(), 0, 0);
    return list;
}

void show_row(QTableWidget *list, int slot, bool in_set, const QString &question, const QString &answer,
              int ichi, int mojisu)
{
    // A line break (CR LF, two characters) is shown as one "／".
    QString shown;
    int start = 0;
    int end = 0;
    const bool fits = in_set && mark_fits(question, ichi, mojisu);
    // ichi counts from 1. For "A\r\nBC" with ichi 4 and mojisu 2, first is 3 and last is 4; the
    // text shown is "A／BC", giving start 2 and end 4.
    const qsizetype first = ichi - 1;
    const qsizetype last = ichi - 1 + mojisu - 1;
    for (qsizetype i = 0; i < question.size(); ++i) {
        const bool line_break = question.mid(i, 2) == QStringLiteral("\r\n");
        const qsizetype through = line_break ? i + 1 : i;
        // start is taken before the character is appended and end after it, so a mark touching
        // either half of a line break covers the whole "／".
        if (first >= i && first <= through)
            start = static_cast<int>(shown.size());
        shown += line_break ? QStringLiteral("／") : QString(question[i]);
        if (last >= i && last <= through)
            end = static_cast<int>(shown.size());
        // Skips the LF of a pair already shown.
        i = through;
    }
    const bool marked = fits && mojisu > 0;
    // Flagged once question and answer are there: the drills could not use it.
    const bool faulty = in_set && !question.isEmpty() && !answer.isEmpty() && !fits;
    const Qt::ItemFlags flags = in_set ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    // The mark shows on the number too, where the selection hides the pink.
    const QString number = QString::number(slot + 1) + (faulty ? QStringLiteral("！") : QString());
    const QString texts[] = {number, in_set ? shown : QString(), in_set ? answer : QString()};
    for (int column = number_column; column <= answer_column; ++column) {
        QTableWidgetItem *item = item_at(list, slot, column);
        item->setText(texts[column]);
        item->setFlags(flags);
        item->setToolTip(faulty ? unfit_tip : QString());
        // Items are reused, so the empty brush and tip clear what an earlier call left.
        item->setBackground(faulty ? QBrush(unfit_colour) : QBrush());
    }
    QTableWidgetItem *item = item_at(list, slot, question_column);
    item->setData(mark_start_role, marked ? start : 0);
    item->setData(mark_length_role, marked ? end - start : 0);
}

} // namespace problem_list
