#include "windows/common/furigana_text.h"

#include "core/furigana.h"
#include "core/shared_state.h"

#include <QAction>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

// Readings are half the size of the text they stand over.
constexpr double reading_scale = 0.5;

// Set on the controls that draw the readings.
constexpr char readings_property[] = "readings";

struct Line {
    QList<furigana::Piece> pieces;
    double width = 0;
};

double piece_width(const furigana::Piece &piece, const QFontMetricsF &text, const QFontMetricsF &reading)
{
    return std::max(text.horizontalAdvance(piece.text), reading.horizontalAdvance(piece.reading));
}

QFont reading_font(const QFont &font)
{
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * reading_scale);
    return small;
}

QList<Line> lines_of(const QString &text)
{
    QList<Line> lines;
    for (const QString &part : text.split(u'\n'))
        lines.append({furigana::pieces(part), 0});
    return lines;
}

// The room the lines take with their readings, each line's width noted.
QSizeF measure(QList<Line> &lines, const QFont &font)
{
    const QFontMetricsF text_metrics(font), reading_metrics(reading_font(font));
    double widest = 0;
    for (Line &line : lines) {
        line.width = 0;
        for (const furigana::Piece &piece : line.pieces)
            line.width += piece_width(piece, text_metrics, reading_metrics);
        widest = std::max(widest, line.width);
    }
    return {widest, lines.size() * (text_metrics.height() + reading_metrics.height())};
}

// Draws the text with its readings inside the rectangle, as the alignment
// says, made smaller where the readings would not leave it room.
void draw_with_readings(QPainter &painter, const QRect &room, const QString &text, QFont font,
                        Qt::Alignment alignment, const QColor &colour)
{
    QList<Line> lines = lines_of(text);
    for (int tries = 0; tries < 8; ++tries) {
        const QSizeF needed = measure(lines, font);
        const double over = std::max(needed.width() / room.width(), needed.height() / room.height());
        if (over <= 1 || font.pointSizeF() <= 2)
            break;
        font.setPointSizeF(font.pointSizeF() / over * 0.98);
    }
    measure(lines, font);
    const QFont small = reading_font(font);
    const QFontMetricsF text_metrics(font), reading_metrics(small);
    const double line_height = text_metrics.height() + reading_metrics.height();
    const double block = lines.size() * line_height;
    double top = room.top();
    if (alignment & Qt::AlignBottom)
        top = room.bottom() + 1 - block;
    else if (!(alignment & Qt::AlignTop))
        top = room.top() + (room.height() - block) / 2;
    painter.setPen(colour);
    for (const Line &line : lines) {
        double left = room.left();
        if (alignment & Qt::AlignRight)
            left = room.right() + 1 - line.width;
        else if (alignment & Qt::AlignHCenter)
            left = room.left() + (room.width() - line.width) / 2;
        const double baseline = top + reading_metrics.height() + text_metrics.ascent();
        for (const furigana::Piece &piece : line.pieces) {
            const double width = piece_width(piece, text_metrics, reading_metrics);
            painter.setFont(font);
            painter.drawText(QPointF(left + (width - text_metrics.horizontalAdvance(piece.text)) / 2, baseline),
                             piece.text);
            if (!piece.reading.isEmpty()) {
                painter.setFont(small);
                painter.drawText(QPointF(left + (width - reading_metrics.horizontalAdvance(piece.reading)) / 2,
                                         top + reading_metrics.ascent()),
                                 piece.reading);
            }
            left += width;
        }
        top += line_height;
    }
}

bool wants_readings(const QString &text)
{
    if (!mkanji2::state().furigana_ari)
        return false;
    const QList<furigana::Piece> pieces = furigana::pieces(text);
    return std::any_of(pieces.begin(), pieces.end(), [](const furigana::Piece &piece) { return !piece.reading.isEmpty(); });
}

void paint_label(QLabel *label)
{
    QPainter painter(label);
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    draw_with_readings(painter, room, label->text(), label->font(), label->alignment(),
                       label->palette().color(label->foregroundRole()));
}

void paint_button(QPushButton *button)
{
    QStylePainter painter(button);
    QStyleOptionButton option;
    option.initFrom(button);
    option.features = button->isDefault() ? QStyleOptionButton::DefaultButton : QStyleOptionButton::None;
    if (button->isDown())
        option.state |= QStyle::State_Sunken;
    if (button->isChecked())
        option.state |= QStyle::State_On;
    if (!button->isDown() && !button->isChecked())
        option.state |= QStyle::State_Raised;
    // The face and the ring as ever; the caption drawn here, with its readings.
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    draw_with_readings(painter, room, button->text(), button->font(), Qt::AlignCenter,
                       button->palette().color(button->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                               QPalette::ButtonText));
}

// A table's column headers with the readings over their kanji, as on the labels.
class ReadingHeader : public QHeaderView {
public:
    explicit ReadingHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
    {
        // As a table's own header is.
        setSectionsClickable(true);
        setHighlightSections(true);
        setProperty(readings_property, true);
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        const QString text = header_text(logicalIndex);
        if (!wants_readings(text)) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        QStyleOptionHeader option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, logicalIndex);
        option.rect = rect;
        option.text.clear();
        painter->save();
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        painter->restore();
        const QRect room = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
        draw_with_readings(*painter, room, text, painter->font(), option.textAlignment,
                           option.palette.color(QPalette::ButtonText));
    }

    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        const QString text = header_text(logicalIndex);
        if (!wants_readings(text))
            return size;
        QList<Line> lines = lines_of(text);
        const QSizeF with = measure(lines, font());
        const QSizeF without = QFontMetricsF(font()).size(0, text);
        return size + QSize(static_cast<int>(std::ceil(with.width() - without.width())),
                            static_cast<int>(std::ceil(with.height() - without.height())));
    }

private:
    QString header_text(int section) const
    {
        return model() ? model()->headerData(section, orientation()).toString() : QString();
    }
};

class ReadingPainter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (auto *label = qobject_cast<QLabel *>(watched)) {
            if (label->textFormat() == Qt::RichText || !wants_readings(label->text()))
                return false;
            paint_label(label);
            return true;
        }
        if (auto *button = qobject_cast<QPushButton *>(watched)) {
            if (!wants_readings(button->text()))
                return false;
            paint_button(button);
            return true;
        }
        return false;
    }
};

void give_tooltip(QAction *action)
{
    const QString text = QString(action->text()).remove(u'&');
    if (furigana::with_readings(text) != text)
        action->setToolTip(furigana::with_readings(text));
}

} // namespace

void use_reading_header(QTableView *table) { table->setHorizontalHeader(new ReadingHeader(table)); }

int reading_room(const QFont &font)
{
    return mkanji2::state().furigana_ari ? static_cast<int>(std::ceil(QFontMetricsF(reading_font(font)).height())) : 0;
}

bool shows_readings(const QWidget *control) { return control->property(readings_property).toBool(); }

void keep_as_drill_text(QWidget *control) { control->setProperty("drill_text", true); }

bool is_drill_text(const QWidget *control) { return control->property("drill_text").toBool(); }

void show_furigana(QWidget *window)
{
    auto *painter = new ReadingPainter(window);
    for (QWidget *control : window->findChildren<QWidget *>())
        if ((qobject_cast<QLabel *>(control) || qobject_cast<QPushButton *>(control)) && !is_drill_text(control)) {
            control->installEventFilter(painter);
            control->setProperty(readings_property, true);
        }
    for (QMenu *menu : window->findChildren<QMenu *>())
        menu->setToolTipsVisible(true);
    // Also the items on the bar itself, which stand in no menu.
    for (QAction *action : window->findChildren<QAction *>())
        give_tooltip(action);
    if (furigana::with_readings(window->windowTitle()) != window->windowTitle())
        window->setToolTip(furigana::with_readings(window->windowTitle()));
}
