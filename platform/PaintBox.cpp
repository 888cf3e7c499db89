#include "platform/PaintBox.h"

#include "platform/ResizedPicture.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    // One pixel more on each side: at a fractional scale factor the changed
    // pixels' edges fall inside screen pixels, which would otherwise keep a
    // sliver of the old picture (a trail behind the moving car).
    canvas_.SetChangeListener(
        [this](const QRect& changed) { update(changed.adjusted(-1, -1, 1, 1)); });
    MatchBackingToSize();
}

Canvas& PaintBox::canvas() {
    // The form sets the widget's size, font and colours after constructing
    // it, so the canvas takes them on first use rather than at construction.
    MatchBackingToSize();
    if (!canvasStyleTaken_) {
        canvasStyleTaken_ = true;
        canvas_.Font = font();
        canvas_.FontColor = clWindowText;
        const QWidget* below = parentWidget() != nullptr ? parentWidget() : this;
        canvas_.Brush.Color = below->palette().color(below->backgroundRole());
    }
    return canvas_;
}

void PaintBox::Refresh() {
    MatchBackingToSize();
    backing_.fill(Qt::transparent);
    canvas_.PictureReplaced();
    repaint();
}

const QImage& PaintBox::backing() const {
    return backing_;
}

void PaintBox::paintEvent(QPaintEvent* event) {
    MatchBackingToSize();
    QPainter painter(this);
    // The drawing is kept at the widget's own size in logical pixels and
    // scaled to the screen's pixels here, as one picture: the painter clips it
    // to the region asked for, so neighbouring repaints meet without seams. At
    // scale factors of 1 and above every drawn pixel becomes a block of screen
    // pixels (sharp at whole factors; at fractional ones some rows and columns
    // are a screen pixel wider than others). Below 1 screen pixels are averaged
    // instead, so thin lines thin out rather than drop out.
    const bool shrunk = painter.deviceTransform().m11() < 1.0;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, shrunk);
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), backing_);
}

void PaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    MatchBackingToSize();
}

void PaintBox::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        canvas_.Font = font();
    }
}

void PaintBox::MatchBackingToSize() {
    if (backing_.size() == size()) {
        return;
    }
    // The drawing so far stays where it was; new area is transparent.
    backing_ =
        ResizedPicture(backing_, size(), QImage::Format_ARGB32_Premultiplied, Qt::transparent);
    canvas_.PictureReplaced();
}
