#pragma once

#include "platform/Canvas.h"

#include <QImage>

// A 32-bit RGB picture with a canvas to draw on it. Not copyable, so the
// canvas always belongs to the image it draws on.
class Bitmap {
public:
    Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Changing a side keeps the pixels that remain inside; new ones are white.
    void SetWidth(int width);
    void SetHeight(int height);
    int Width() const;
    int Height() const;

    Canvas& canvas();
    const Canvas& canvas() const;

    const QImage& image() const;
    // Replaces the picture, size included.
    void setImage(const QImage& image);

    // Told whenever the picture changes, by drawing or by replacement, so a
    // widget showing it can repaint.
    void SetChangeListener(Canvas::ChangeListener listener);

private:
    void Resize(int width, int height);

    int width_ = 0;
    int height_ = 0;
    QImage image_;
    Canvas canvas_{image_};
    Canvas::ChangeListener changeListener_;
};
