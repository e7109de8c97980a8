#pragma once
// The writing canvas: a kept picture the pupil draws on with the left mouse
// button, a finger or a stylus, one short segment at a time, with a pen or an
// eraser, a one-step undo kept in a backup picture, and printed text.

#include "windows/writing/picture_box.h"

#include <QFont>
#include <QList>
#include <QPointF>

class QTouchEvent;

class DrawingCanvas : public PictureBox {
    Q_OBJECT

public:
    explicit DrawingCanvas(const QColor &background, QWidget *parent = nullptr);

    // Where each stroke saves the picture it starts from.
    void set_backup(PictureBox *backup) { backup_ = backup; }

    QColor pen_colour() const { return pen_colour_; }
    void set_pen_colour(const QColor &colour) { pen_colour_ = colour; }
    int pen_width() const { return pen_width_; }
    void set_pen_width(int width) { pen_width_ = width; }
    QPointF current_point() const { return current_point_; }

    // The strokes on the picture as drawn, each its points; the writing
    // check reads them. They follow the picture: undo brings back those of
    // the backup, clearing empties them.
    const QList<QList<QPointF>> &strokes() const { return record_.strokes; }
    // The eraser has touched the picture since it was last cleared: the
    // strokes no longer tell what is on it.
    bool erased() const { return record_.erased; }

    // A button state and a position in canvas pixels, as a mouse reports them.
    void press(Qt::MouseButtons buttons, const QPointF &position);
    void move(Qt::MouseButtons buttons, const QPointF &position);

    // A straight line from the current point in the pen, shown at once.
    void line_to(const QPointF &position);
    // The backup picture back onto the canvas.
    void undo();
    // Background all over; the current point goes back to (0, 0) (a stroke
    // still being drawn goes on from the pen, not from there).
    void clear_all();
    // The same, after saving the picture for undo.
    void clear_keeping_undo();
    // Text in the pen colour and the canvas font, its top-left corner at (0, 0).
    void print(const QString &text);

    // Drawn over the picture on the screen only, never into it: nothing of
    // them reaches the saved answers, the ink or the writing check.
    // A dotted box with a cross for each character, where print puts them.
    void set_guides(int characters);
    QList<QRectF> guide_boxes() const;
    // One stroke again in a colour of its own; gone with the next stroke,
    // undo or clearing.
    void mark_stroke(const QList<QPointF> &stroke, const QColor &colour);
    void clear_mark();
    bool has_mark() const { return !mark_.isEmpty(); }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void tabletEvent(QTabletEvent *event) override;

private:
    void touch(QTouchEvent *event);

    struct Record {
        QList<QList<QPointF>> strokes;
        bool erased = false;
    };
    Record record_;
    Record backup_record_;
    // The record's last stroke is still being drawn; otherwise the next line
    // begins a new one.
    bool stroke_open_ = false;
    // Cleared since the last press: a button still held goes on from where
    // the pen is, not with a line from (0, 0).
    bool cleared_while_held_ = false;

    PictureBox *backup_ = nullptr;
    QColor pen_colour_ = Qt::white;
    int pen_width_ = 1;
    QPointF current_point_;
    // The finger that draws; the others draw nothing. -1: none.
    int drawing_finger_ = -1;
    int guides_ = 0;
    QList<QPointF> mark_;
    QColor mark_colour_;
};
