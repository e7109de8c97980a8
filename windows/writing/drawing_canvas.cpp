#include "windows/writing/drawing_canvas.h"

#include "windows/writing/em_box.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTabletEvent>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

DrawingCanvas::DrawingCanvas(const QColor &background, QWidget *parent)
    : PictureBox(background, parent)
{
    // Classroom tablets: a finger draws as the left button does.
    setAttribute(Qt::WA_AcceptTouchEvents);
}

void DrawingCanvas::press(Qt::MouseButtons buttons, const QPointF &position)
{
    if (buttons != Qt::LeftButton)
        return;
    // Before anything is drawn, so that undo takes the whole stroke back.
    if (backup_)
        backup_->copy_from(picture());
    backup_record_ = record_;
    current_point_ = position;
    stroke_open_ = false;
    cleared_while_held_ = false;
    clear_mark();
}

void DrawingCanvas::move(Qt::MouseButtons buttons, const QPointF &position)
{
    // The stroke ends when the left button is no longer held alone.
    if (buttons != Qt::LeftButton) {
        stroke_open_ = false;
        return;
    }
    if (cleared_while_held_) {
        current_point_ = position;
        cleared_while_held_ = false;
    }
    if (pen_colour_ == background()) {
        record_.erased = true;
        stroke_open_ = false;
    } else {
        if (!stroke_open_)
            record_.strokes.append({current_point_});
        record_.strokes.last().append(position);
        stroke_open_ = true;
    }
    line_to(position);
}

void DrawingCanvas::line_to(const QPointF &position)
{
    QPainter &into = painter();
    into.setRenderHint(QPainter::Antialiasing);
    // Round ends join the many short segments of a stroke without gaps.
    into.setPen(QPen(pen_colour_, pen_width_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    into.drawLine(current_point_, position);
    const int reach = pen_width_ / 2 + 2;
    show_changed(QRectF(current_point_, position).normalized().toAlignedRect().adjusted(-reach, -reach,
                                                                                         reach, reach));
    current_point_ = position;
}

void DrawingCanvas::undo()
{
    if (backup_)
        copy_from(backup_->picture());
    record_ = backup_record_;
    stroke_open_ = false;
    clear_mark();
}

void DrawingCanvas::clear_all()
{
    clear();
    current_point_ = QPointF(0, 0);
    record_ = Record();
    stroke_open_ = false;
    cleared_while_held_ = true;
    clear_mark();
}

void DrawingCanvas::clear_keeping_undo()
{
    if (backup_)
        backup_->copy_from(picture());
    backup_record_ = record_;
    clear_all();
}

void DrawingCanvas::print(const QString &text)
{
    QPainter &into = painter();
    into.setPen(pen_colour_);
    into.setFont(font());
    const double above = space_above_em_box(font());
    into.drawText(QRectF(QPointF(0, -above), QSizeF(size())), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                  text);
    show_changed(rect());
}

void DrawingCanvas::set_guides(int characters)
{
    guides_ = std::max(0, characters);
    update();
}

QList<QRectF> DrawingCanvas::guide_boxes() const
{
    QList<QRectF> boxes;
    if (guides_ == 0)
        return boxes;
    // One em of the canvas font each, from the top-left as print puts them;
    // smaller where a long answer would run off the board.
    const double em = std::min({QFontMetricsF(font()).horizontalAdvance(QChar(0x3000)), double(width()) / guides_,
                                double(height())});
    for (int i = 0; i < guides_; ++i)
        boxes.append(QRectF(i * em, 0, em, em));
    return boxes;
}

void DrawingCanvas::mark_stroke(const QList<QPointF> &stroke, const QColor &colour)
{
    mark_ = stroke;
    mark_colour_ = colour;
    update();
}

void DrawingCanvas::clear_mark()
{
    if (mark_.isEmpty())
        return;
    mark_.clear();
    update();
}

void DrawingCanvas::paintEvent(QPaintEvent *event)
{
    PictureBox::paintEvent(event);
    QPainter screen(this);
    screen.setClipRect(event->rect());
    screen.setRenderHint(QPainter::Antialiasing);
    // Faint on the board, as the lines of a practice sheet, and under the
    // ink: lightening leaves white chalk white.
    QPen dotted(background().lighter(150), std::max(2, pen_width() / 5), Qt::DotLine);
    screen.setPen(dotted);
    screen.setCompositionMode(QPainter::CompositionMode_Lighten);
    for (const QRectF &box : guide_boxes()) {
        screen.drawRect(box.adjusted(1, 1, -1, -1));
        screen.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
        screen.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
    }
    screen.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!mark_.isEmpty()) {
        screen.setPen(QPen(mark_colour_, pen_width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        screen.drawPolyline(mark_.constData(), int(mark_.size()));
    }
}

void DrawingCanvas::mousePressEvent(QMouseEvent *event) { press(event->buttons(), event->position()); }

void DrawingCanvas::mouseMoveEvent(QMouseEvent *event) { move(event->buttons(), event->position()); }

void DrawingCanvas::tabletEvent(QTabletEvent *event)
{
    // The pen tip is the left button; a barrel button held with it is another.
    switch (event->type()) {
    case QEvent::TabletPress:
        press(event->buttons(), event->position());
        break;
    case QEvent::TabletMove:
        move(event->buttons(), event->position());
        break;
    default:
        break;
    }
    // Taken here, so no mouse event is made from it as well.
    event->accept();
}

bool DrawingCanvas::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        touch(static_cast<QTouchEvent *>(event));
        return true;
    default:
        return PictureBox::event(event);
    }
}

void DrawingCanvas::touch(QTouchEvent *event)
{
    event->accept();
    if (event->type() == QEvent::TouchCancel) {
        drawing_finger_ = -1;
        return;
    }
    // Only a finger that touches down alone draws; fingers that join it, and
    // any that stay after it lifts, draw nothing.
    if (event->type() == QEvent::TouchBegin && event->points().size() == 1) {
        const QEventPoint &finger = event->points().constFirst();
        drawing_finger_ = finger.id();
        press(Qt::LeftButton, finger.position());
        return;
    }
    for (const QEventPoint &point : event->points()) {
        if (point.id() != drawing_finger_)
            continue;
        if (point.state() == QEventPoint::State::Released)
            drawing_finger_ = -1;
        else if (point.state() == QEventPoint::State::Updated)
            move(Qt::LeftButton, point.position());
    }
    if (event->type() == QEvent::TouchEnd)
        drawing_finger_ = -1;
}
