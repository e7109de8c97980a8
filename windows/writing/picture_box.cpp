#include "windows/writing/picture_box.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

PictureBox::PictureBox(const QColor &background, QWidget *parent)
    : QWidget(parent), background_(background)
{
    // Only newly uncovered parts need painting: the picture holds the rest.
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QImage &PictureBox::picture() const
{
    fit_to_size();
    return picture_;
}

QImage &PictureBox::picture_for_drawing()
{
    fit_to_size();
    return picture_;
}

void PictureBox::fit_to_size() const
{
    if (size() == picture_.size())
        return;
    // A new size keeps what was drawn, on fresh background around it.
    QImage resized(size(), QImage::Format_RGB32);
    resized.fill(background_);
    if (!picture_.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, picture_);
    }
    picture_ = resized;
}

void PictureBox::clear()
{
    fit_to_size();
    picture_.fill(background_);
    update();
}

void PictureBox::copy_from(const QImage &source)
{
    fit_to_size();
    if (source.size() == picture_.size()) {
        picture_ = source; // shared until either side draws
    } else {
        QPainter painter(&picture_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, source);
    }
    update();
}

void PictureBox::stretch_into(const QRect &target, const QImage &source)
{
    fit_to_size();
    QPainter painter(&picture_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, source);
    update(target);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    fit_to_size();
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.drawImage(dirty, picture_, dirty);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    fit_to_size();
    QWidget::resizeEvent(event);
}
