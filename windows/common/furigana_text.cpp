#include "windows/common/furigana_text.h"

#include "core/furigana.h"
#include "core/shared_state.h"

#include <QAction>
#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableView>
#include <QToolTip>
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
    // Per piece: the room it takes on the line, and how far its reading
    // reaches left over the piece before it.
    QList<double> widths;
    QList<double> overhangs;
    double width = 0;
};

bool is_kanji(QChar c) { return furigana::needs_reading(c) || furigana::learnt(c); }

// How far a reading may reach over the character beside it: over kana or a
// space, by up to half that character (so two readings never meet over it)
// and one reading character; never over a kanji, which would look as if it
// were read too.
double allowance(const furigana::Piece *beside, bool its_last, const QFontMetricsF &text,
                 const QFontMetricsF &reading)
{
    if (!beside || !beside->reading.isEmpty() || beside->text.isEmpty())
        return 0;
    const QChar c = its_last ? beside->text.back() : beside->text.front();
    if (is_kanji(c))
        return 0;
    return std::min(text.horizontalAdvance(c) / 2, reading.horizontalAdvance(QChar(0x3042)));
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
        lines.append({furigana::pieces(part)});
    return lines;
}

// The room the lines take with their readings, each piece's place noted. A
// reading wider than its kanji reaches over the kana beside it where it may,
// so that the kanji do not stand apart from the rest of the word.
QSizeF measure(QList<Line> &lines, const QFont &font)
{
    const QFontMetricsF text_metrics(font), reading_metrics(reading_font(font));
    double widest = 0;
    for (Line &line : lines) {
        line.width = 0;
        line.widths.clear();
        line.overhangs.clear();
        for (qsizetype i = 0; i < line.pieces.size(); ++i) {
            const furigana::Piece &piece = line.pieces[i];
            const double text = text_metrics.horizontalAdvance(piece.text);
            const double excess = piece.reading.isEmpty() ? 0 : reading_metrics.horizontalAdvance(piece.reading) - text;
            double left = 0;
            double right = 0;
            if (excess > 0) {
                const double may_left = allowance(i > 0 ? &line.pieces[i - 1] : nullptr, true, text_metrics, reading_metrics);
                const double may_right = allowance(i + 1 < line.pieces.size() ? &line.pieces[i + 1] : nullptr, false,
                                                   text_metrics, reading_metrics);
                // Centred over its kanji: half the excess on each side at most.
                left = std::min(may_left, excess / 2);
                right = std::min(may_right, excess / 2);
            }
            const double width = text + std::max(0.0, excess) - left - right;
            line.widths.append(width);
            line.overhangs.append(left);
            line.width += width;
        }
        widest = std::max(widest, line.width);
    }
    return {widest, lines.size() * (text_metrics.height() + reading_metrics.height())};
}

// Where the measured line's pieces stand, from 0: the text and its reading
// centred over one another, the reading reaching over the neighbours.
QList<PlacedPiece> place(const Line &line, const QFontMetricsF &text_metrics, const QFontMetricsF &reading_metrics)
{
    QList<PlacedPiece> out;
    double left = 0;
    for (qsizetype i = 0; i < line.pieces.size(); ++i) {
        const furigana::Piece &piece = line.pieces[i];
        const double text = text_metrics.horizontalAdvance(piece.text);
        const double reading = reading_metrics.horizontalAdvance(piece.reading);
        const double span_left = left - line.overhangs[i];
        const double span = piece.reading.isEmpty() ? text : std::max(text, reading);
        out.append({piece, span_left + (span - text) / 2, span_left + (span - reading) / 2});
        left += line.widths[i];
    }
    return out;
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
        for (const PlacedPiece &placed : place(line, text_metrics, reading_metrics)) {
            painter.setFont(font);
            painter.drawText(QPointF(left + placed.text_left, baseline), placed.piece.text);
            if (!placed.piece.reading.isEmpty()) {
                painter.setFont(small);
                painter.drawText(QPointF(left + placed.reading_left, top + reading_metrics.ascent()),
                                 placed.piece.reading);
            }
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

// A menu bar shows no tooltips of its items by itself, so the readings given
// there would never be seen.
class BarTooltips : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *bar = static_cast<QMenuBar *>(watched);
        const auto *help = static_cast<QHelpEvent *>(event);
        QAction *action = bar->actionAt(help->pos());
        if (!action || action->toolTip() == QString(action->text()).remove(u'&'))
            return false;
        QToolTip::showText(help->globalPos(), action->toolTip(), bar, bar->actionGeometry(action));
        return true;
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

PlacedLine place_readings(const QString &line, const QFont &font)
{
    QList<Line> lines{{furigana::pieces(line)}};
    measure(lines, font);
    return {place(lines[0], QFontMetricsF(font), QFontMetricsF(reading_font(font))), lines[0].width};
}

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
    for (QMenuBar *bar : window->findChildren<QMenuBar *>())
        bar->installEventFilter(new BarTooltips(bar));
    // Also the items on the bar itself, which stand in no menu.
    for (QAction *action : window->findChildren<QAction *>())
        give_tooltip(action);
    if (furigana::with_readings(window->windowTitle()) != window->windowTitle())
        window->setToolTip(furigana::with_readings(window->windowTitle()));
}
