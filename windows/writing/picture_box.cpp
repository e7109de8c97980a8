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
    if (size() == picture_.size())
        return;
    end_painting();
    // A new size keeps what was drawn, on fresh background around it.
    QImage resized(size(), QImage::Format_RGB32);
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
    screen.drawImage(dirty, picture_, dirty);
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    fit_to_size();
    QWidget::resizeEvent(event);
}
