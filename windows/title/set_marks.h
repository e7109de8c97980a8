#pragma once
// How each set in the title screen's list went for the chosen learner: a
// badge before the set's name with its best points (a gold star for all
// right), and a "つぎは これ" tag over the first set not yet done. The entry's
// text stays the set's name; the marks ride along in its data.

#include <QStyledItemDelegate>

class QListWidgetItem;

namespace set_marks {

// An entry's best points in the mode (an int), when the set was done.
constexpr int best_role = Qt::UserRole + 1;
// True on the first set not yet done.
constexpr int next_role = Qt::UserRole + 2;

inline const QString next_text = QStringLiteral("つぎは これ");

// Marks the entry (nothing for best: not done), or clears its marks.
void mark(QListWidgetItem *item, std::optional<int> best, bool next);
void clear(QListWidgetItem *item);

// Paints the marks; with none shown at all the list looks as without it.
class Delegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Whether the badge column is there at all (a learner is chosen).
    void set_shown(bool shown) { shown_ = shown; }
    bool shown() const { return shown_; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool shown_ = false;
};

} // namespace set_marks
