#include "platform/PaintBox.h"

#include "platform/PicturePainting.h"
#include "platform/ResizedPicture.h"

#include <QEvent>
#include <QPaintEvent>

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    canvas_.SetChangeListener([this](const QRect& changed) { update(RepaintRectFor(changed)); });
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
    PaintPicture(*this, *event, backing_);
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
