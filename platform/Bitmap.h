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
    // Gives the picture pixels of its own, in fresh memory (FreshPicture), where
    // it shares them with the image it was set from. A picture carried in the
    // executable and drawn on later would otherwise be copied at the first
    // drawing, a page at a time.
    void OwnPixels();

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
