/*
 * Shows one picture that is given either directly or as the name of a file. Painting and both
 * accessors reach it through Loaded, which reads a file still pending. Changes the bitmap reports
 * come back through its listener as repaints of the area around them.
 */
#include "platform/ImageHolder.h"

#include "platform/FocusFrame.h"
#include "platform/PictureFile.h"
#include "platform/PicturePainting.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

ImageHolder::ImageHolder(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_.SetChangeListener([this](const QRect& changed) { update(RepaintRectFor(changed)); });
}

Bitmap& ImageHolder::Picture() {
    return Loaded();
}

QPixmap ImageHolder::pixmap() const {
    return QPixmap::fromImage(Loaded().image());
}

void ImageHolder::setPicture(const QPixmap& picture) {
    // A file named earlier but not yet read would otherwise replace this picture at the next use.
    pending_ = false;
    picture_.setImage(picture.toImage());
}

void ImageHolder::setPictureFile(const QString& file) {
    file_ = file;
    pending_ = true;
}

Bitmap& ImageHolder::Loaded() const {
    if (pending_) {
        // Cleared first, so a file that gives a null image is not read again at each paint.
        pending_ = false;
        picture_.setImage(ReadPicture(file_));
    }
    return picture_;
}

void ImageHolder::paintEvent(QPaintEvent* event) {
    const QImage& picture = Loaded().image();
    if (picture.isNull()) {
        return;
    }
    PaintPicture(*this, *event, picture);
    // A picture that carries text of its own (the explanation sheet) is a
    // Tab stop, so the keyboard and a screen reader reach it.
    if (hasFocus()) {
        QPainter painter(this);
        DrawFocusFrame(painter, rect(), *this, PictureFocusFrameWidth);
    }
}
