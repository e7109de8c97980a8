#include "windows/writing/picture_box.h"

#include <QPaintEvent>
#include <QResizeEvent>

PictureBox::PictureBox(const QColor &background, QWidget *parent)
    : QWidget(parent), background_(background)
{
    // Only newly uncovered parts need painting: the picture holds the rest.
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureBox::~PictureBox() { end_painting(); }

const QImage &PictureBox::picture() const
{
    // Whoever takes a copy must not see later drawing in it.
    end_painting();
    fit_to_size();
    return picture_;
}

QImage PictureBox::layout_picture() const
{
    const QImage &shown = picture();
    if (shown.devicePixelRatio() == 1.0)
        return shown;
    QImage picture = shown.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(1.0);
    return picture;
}

QPainter &PictureBox::painter()
{
    fit_to_size();
    if (!painter_)
        painter_ = std::make_unique<QPainter>(&picture_);
    return *painter_;
}

void PictureBox::end_painting() const { painter_.reset(); }

void PictureBox::fit_to_size() const
{
    // One picture pixel to each screen pixel, so that the ink stays sharp on a scaled desktop.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (pixels == picture_.size() && ratio == picture_.devicePixelRatio())
        return;
    end_painting();
    // A new size keeps what was drawn, on fresh background around it.
    QImage resized(pixels, QImage::Format_RGB32);
    resized.setDevicePixelRatio(ratio);
    resized.fill(background_);
    if (!picture_.isNull()) {
        QPainter copy(&resized);
        copy.drawImage(0, 0, picture_);
    }
    picture_ = resized;
}

void PictureBox::clear()
{
    end_painting();
    fit_to_size();
    picture_.fill(background_);
    update();
}

void PictureBox::copy_from(const QImage &source)
{
    end_painting();
    fit_to_size();
    if (source.size() == picture_.size()) {
        picture_ = source; // shared until either side draws
    } else {
        QPainter copy(&picture_);
        copy.setCompositionMode(QPainter::CompositionMode_Source);
        copy.drawImage(0, 0, source);
    }
    update();
}

void PictureBox::stretch_into(const QRect &target, const QImage &source)
{
    QPainter &into = painter();
    into.save();
    into.setRenderHint(QPainter::SmoothPixmapTransform);
    into.drawImage(target, source);
    into.restore();
    show_changed(target);
}

void PictureBox::show_changed(const QRect &area)
{
    // Until the next repaint the changed parts add up to one growing
    // rectangle, which the repaint bookkeeping merges at no cost; a thousand
    // separate small ones it would merge one by one.
    const QRect grown = pending_ | area;
    if (grown == pending_)
        return;
    pending_ = grown;
    update(pending_);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    pending_ = QRect();
    fit_to_size();
    QPainter screen(this);
    const QRect dirty = event->rect();
    const qreal ratio = picture_.devicePixelRatio();
    screen.drawImage(QRectF(dirty), picture_, QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    fit_to_size();
    QWidget::resizeEvent(event);
}
