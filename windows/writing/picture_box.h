#pragma once
// A picture box that keeps its drawing: an off-screen picture of the size of
// its drawing area, which the widget paints from. Everything drawn goes into
// the picture first, so the drawing survives being covered.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <memory>

class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(const QColor &background, QWidget *parent = nullptr);
    ~PictureBox() override;

    // The whole picture, as it stands, one pixel to each screen pixel.
    const QImage &picture() const;
    // The same at one pixel per layout pixel, whatever the desktop's scale
    // factor: what the writing check and the saved ink are made for.
    QImage layout_picture() const;
    QColor background() const { return background_; }

    // Fills the whole picture with the background colour.
    void clear();
    // Takes over another picture pixel for pixel from (0, 0).
    void copy_from(const QImage &source);
    // Shrinks (or stretches) the whole of source into target.
    void stretch_into(const QRect &target, const QImage &source);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // A painter on the picture. It stays open from one drawing to the next
    // (a stroke draws a thousand short lines), and closes whenever the
    // picture is handed out or replaced as a whole.
    QPainter &painter();
    // Shows a changed part of the picture at the next repaint.
    void show_changed(const QRect &area);

private:
    // The picture follows the widget's size, also while the widget is hidden
    // (a hidden widget is told of no resize).
    void fit_to_size() const;
    void end_painting() const;

    QColor background_;
    mutable QImage picture_;
    mutable std::unique_ptr<QPainter> painter_;
    QRect pending_;
};
