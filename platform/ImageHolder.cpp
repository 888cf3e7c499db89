#include "platform/ImageHolder.h"

#include "platform/PicturePainting.h"

#include <QPaintEvent>

ImageHolder::ImageHolder(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_.SetChangeListener([this](const QRect& changed) { update(RepaintRectFor(changed)); });
}

Bitmap& ImageHolder::Picture() {
    return picture_;
}

QPixmap ImageHolder::pixmap() const {
    return QPixmap::fromImage(picture_.image());
}

void ImageHolder::setPicture(const QPixmap& picture) {
    picture_.setImage(picture.toImage());
}

void ImageHolder::paintEvent(QPaintEvent* event) {
    if (picture_.image().isNull()) {
        return;
    }
    PaintPicture(*this, *event, picture_.image());
}
