#include "windows/writing/stroke_order_view.h"

#include "windows/common/controls.h"
#include "windows/common/fonts.h"
#include "windows/common/layout.h"
#include "windows/writing/em_box.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace {

const QColor ground(0xC0, 0xFF, 0xC0);
const QColor faint(0xA8, 0xC8, 0xA8);
const QColor done(0x30, 0x30, 0x30);
const QColor current(0xFF, 0x00, 0x00);

// The share of a path that runs over the glyph's ink.
double on_ink(const QImage &ink, const QPolygonF &path)
{
    int on = 0, all = 0;
    for (qsizetype i = 1; i < path.size(); ++i) {
        const QLineF line(path[i - 1], path[i]);
        const int steps = std::max(1, int(line.length() / 2));
        for (int s = 0; s <= steps; ++s) {
            const QPoint p = line.pointAt(double(s) / steps).toPoint();
            ++all;
            on += ink.rect().contains(p) && qGray(ink.pixel(p)) > 96;
        }
    }
    return all ? double(on) / all : 0;
}

QRectF ink_box(const QImage &ink, const QRect &area)
{
    QRect box;
    const QRect inside = area.intersected(ink.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const uchar *line = ink.constScanLine(y);
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (line[x] > 96)
                box |= QRect(x, y, 1, 1);
    }
    return QRectF(box);
}

// The template knows a stroke's two ends only: it runs straight, or turns
// one corner (横折 ㇕, 竪折 ㇗), whichever lies on the glyph's ink.
QPolygonF walk(const QImage &ink, const QPointF &start, const QPointF &end)
{
    const QPolygonF straight{start, end};
    const QPolygonF across_then_down{start, QPointF(end.x(), start.y()), end};
    const QPolygonF down_then_across{start, QPointF(start.x(), end.y()), end};
    const double s = on_ink(ink, straight), a = on_ink(ink, across_then_down), d = on_ink(ink, down_then_across);
    // A straight stroke that hooks or bows still lies mostly on the ink, and
    // a turn has two real legs.
    const QPointF span = end - start;
    const bool legs = std::min(std::abs(span.x()), std::abs(span.y())) > 0.25 * QLineF(start, end).length();
    if (!legs || s + 0.1 >= std::max(a, d))
        return straight;
    return a >= d ? across_then_down : down_then_across;
}

void arrow_head(QPainter &painter, const QPointF &from, const QPointF &tip, double size)
{
    const QLineF back(tip, from);
    if (back.length() < 1e-6)
        return;
    QLineF left = back, right = back;
    left.setLength(size);
    right.setLength(size);
    left.setAngle(back.angle() + 28);
    right.setAngle(back.angle() - 28);
    painter.setBrush(painter.pen().color());
    painter.drawPolygon(QPolygonF{tip, left.p2(), right.p2()});
}

} // namespace

StrokeOrderView::StrokeOrderView(QWidget *parent) : QWidget(parent), play_(new QTimer(this))
{
    setObjectName(QStringLiteral("kakijun_view"));
    setAccessibleName(QStringLiteral("かきじゅん"));
    const QColor yellow(0xFF, 0xFF, 0x00);
    cmdmae = make_button(this, QStringLiteral("cmdmae"), QStringLiteral("まえ"),
                         {.face = yellow, .tooltip = QStringLiteral("ひとつ まえの せん")});
    cmdsusumu = make_button(this, QStringLiteral("cmdsusumu"), QStringLiteral("つぎ"),
                            {.face = yellow, .tooltip = QStringLiteral("つぎの せん")});
    cmdmouitido = make_button(this, QStringLiteral("cmdmouitido"), QStringLiteral("もういちど"),
                              {.face = yellow, .tooltip = QStringLiteral("さいしょから 見る")});
    connect(cmdmae, &QPushButton::clicked, this, &StrokeOrderView::cmdmae_click);
    connect(cmdsusumu, &QPushButton::clicked, this, &StrokeOrderView::cmdsusumu_click);
    connect(cmdmouitido, &QPushButton::clicked, this, &StrokeOrderView::cmdmouitido_click);
    play_->setInterval(step_time);
    connect(play_, &QTimer::timeout, this, &StrokeOrderView::play_step);
}

void StrokeOrderView::set_scale(float bairitu)
{
    // Laid out in design units of a 400 × 300 model.
    set_cont_scaled(cmdmae, bairitu, 110, 40, 15, 255);
    set_cont_scaled(cmdsusumu, bairitu, 110, 40, 145, 255);
    set_cont_scaled(cmdmouitido, bairitu, 110, 40, 275, 255);
    for (QPushButton *button : {cmdmae, cmdsusumu, cmdmouitido})
        button->setFont(make_font(gothic, 14 * bairitu, true));
}

void StrokeOrderView::show_answer(const QString &answer, const StrokeTemplates &templates, const QFont &face)
{
    answer_ = answer;
    face_ = face;
    grid_.clear();
    for (uint c : answer.toUcs4()) {
        const int index = templates.find(c);
        grid_.append(index < 0 ? std::vector<Segment>() : templates.grid_strokes(index));
    }
    lay_out();
    show_stroke(1);
    play_->start();
}

QRectF StrokeOrderView::model_area() const
{
    // Above the buttons.
    return QRectF(0, 0, width(), std::max(1, cmdmae->y() - 4));
}

void StrokeOrderView::lay_out()
{
    paths_.clear();
    boxes_.clear();
    const int k = int(grid_.size());
    if (k == 0)
        return;
    const QRectF area = model_area();
    em_ = std::min(area.height(), area.width() / k) * 0.94;
    const double left = area.left() + (area.width() - em_ * k) / 2;
    const double top = area.top() + (area.height() - em_) / 2;
    for (int i = 0; i < k; ++i)
        boxes_.append(QRectF(left + i * em_, top, em_, em_));

    // The glyphs' ink, to walk each stroke along.
    QImage ink(size(), QImage::Format_Grayscale8);
    ink.fill(Qt::black);
    QPainter painter(&ink);
    QFont font = face_;
    font.setPixelSize(std::max(1, int(em_)));
    painter.setFont(font);
    painter.setPen(Qt::white);
    const std::u32string characters = answer_.toStdU32String();
    const double above = space_above_em_box(font);
    for (int i = 0; i < k; ++i) {
        const QRectF line(boxes_[i].left(), boxes_[i].top() - above, em_ * 2, em_ * 2);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, QString::fromUcs4(&characters[i], 1));
    }
    painter.end();
    for (int i = 0; i < k; ++i) {
        if (grid_[i].empty())
            continue;
        // The template's ends onto the glyph's ink, which reaches past them
        // by about half a line.
        QRectF ends;
        for (const Segment &s : grid_[i])
            ends |= QRectF(s.start, s.end).normalized().adjusted(-0.01, -0.01, 0.01, 0.01);
        const QRectF glyph = ink_box(ink, boxes_[i].toAlignedRect());
        const double inset = em_ / 32;
        const QRectF onto = glyph.isEmpty() ? boxes_[i] : glyph.adjusted(inset, inset, -inset, -inset);
        auto on_glyph = [&](const QPointF &p) {
            auto place = [](double v, double from, double from_size, double to, double to_size) {
                return from_size < 1 ? to + to_size / 2 : to + (v - from) / from_size * to_size;
            };
            return QPointF(place(p.x(), ends.left(), ends.width(), onto.left(), onto.width()),
                           place(p.y(), ends.top(), ends.height(), onto.top(), onto.height()));
        };
        for (const Segment &s : grid_[i])
            paths_.append(walk(ink, on_glyph(s.start), on_glyph(s.end)));
    }
}

void StrokeOrderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    lay_out();
}

void StrokeOrderView::show_stroke(int stroke)
{
    shown_ = std::clamp(stroke, paths_.isEmpty() ? 0 : 1, int(paths_.size()));
    cmdmae->setEnabled(shown_ > 1);
    cmdsusumu->setEnabled(shown_ < paths_.size());
    update();
}

void StrokeOrderView::play_step()
{
    if (shown_ >= paths_.size()) {
        play_->stop();
        return;
    }
    show_stroke(shown_ + 1);
}

void StrokeOrderView::cmdmae_click()
{
    play_->stop();
    show_stroke(shown_ - 1);
}

void StrokeOrderView::cmdsusumu_click()
{
    play_->stop();
    show_stroke(shown_ + 1);
}

void StrokeOrderView::cmdmouitido_click()
{
    show_stroke(1);
    play_->start();
}

void StrokeOrderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), ground);
    if (boxes_.isEmpty())
        return;
    // The whole model faint underneath.
    QFont font = face_;
    font.setPixelSize(std::max(1, int(em_)));
    painter.setFont(font);
    painter.setPen(faint);
    const std::u32string characters = answer_.toStdU32String();
    const double above = space_above_em_box(font);
    for (int i = 0; i < int(boxes_.size()); ++i) {
        const QRectF line(boxes_[i].left(), boxes_[i].top() - above, em_ * 2, em_ * 2);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, QString::fromUcs4(&characters[i], 1));
    }
    const double width = std::max(2.0, em_ / 16);
    for (int s = 0; s < shown_; ++s) {
        const bool now = s == shown_ - 1;
        painter.setPen(QPen(now ? current : done, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(paths_[s]);
        if (now)
            arrow_head(painter, paths_[s][paths_[s].size() - 2], paths_[s].last(), width * 2.4);
    }
    if (shown_ == 0)
        return;
    // The number in a yellow disc at the stroke's start.
    const QPointF start = paths_[shown_ - 1].first();
    const double r = std::max(8.0, em_ / 11);
    painter.setPen(QPen(current, 1.5));
    painter.setBrush(QColor(0xFF, 0xFF, 0x00));
    painter.drawEllipse(start, r, r);
    QFont number = make_font(gothic, 10);
    number.setPixelSize(std::max(6, int(r * 1.3)));
    number.setBold(true);
    painter.setFont(number);
    painter.setPen(QColor(0x00, 0x00, 0xFF));
    painter.drawText(QRectF(start - QPointF(r, r), QSizeF(2 * r, 2 * r)), Qt::AlignCenter,
                     QString::number(shown_));
}
