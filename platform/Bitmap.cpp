#include "platform/Bitmap.h"

#include "platform/ResizedPicture.h"

#include <algorithm>
#include <utility>

Bitmap::Bitmap() = default;

void Bitmap::SetWidth(int width) {
    Resize(width, height_);
}

void Bitmap::SetHeight(int height) {
    Resize(width_, height);
}

int Bitmap::Width() const {
    return width_;
}

int Bitmap::Height() const {
    return height_;
}

Canvas& Bitmap::canvas() {
    return canvas_;
}

const Canvas& Bitmap::canvas() const {
    return canvas_;
}

const QImage& Bitmap::image() const {
    return image_;
}

void Bitmap::setImage(const QImage& image) {
    // Kept in one 32-bit format so the canvas can work on the pixels directly.
    image_ = image.convertToFormat(QImage::Format_RGB32);
    width_ = image_.width();
    height_ = image_.height();
    canvas_.PictureReplaced();
    if (changeListener_) {
        changeListener_(image_.rect());
    }
}

void Bitmap::OwnPixels() {
    if (image_.isNull()) {
        return;
    }
    image_ = ResizedPicture(image_, image_.size(), QImage::Format_RGB32, clWhite);
    canvas_.PictureReplaced();
}

void Bitmap::SetChangeListener(Canvas::ChangeListener listener) {
    changeListener_ = listener;
    canvas_.SetChangeListener(std::move(listener));
}

void Bitmap::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // One side may be set before the other, so a size with a zero side is
    // kept as a number with no pixels behind it.
    image_ = width_ > 0 && height_ > 0
                 ? ResizedPicture(image_, QSize(width_, height_), QImage::Format_RGB32, clWhite)
                 : QImage();
    canvas_.PictureReplaced();
    if (changeListener_) {
        changeListener_(QRect(0, 0, width_, height_));
    }
}
