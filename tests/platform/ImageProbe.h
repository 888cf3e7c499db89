#pragma once

// Small helpers for looking at the pixels of a test image.

#include <QColor>
#include <QImage>
#include <QRect>
#include <functional>

inline QRgb Rgb(const QColor& color) {
    return color.rgb() | 0xFF000000u;
}

inline bool Is(const QImage& image, int x, int y, const QColor& color) {
    return image.pixel(x, y) == Rgb(color);
}

// Bounding box of the pixels for which `pick` holds (empty if none).
inline QRect BoundsWhere(const QImage& image, const std::function<bool(QRgb)>& pick) {
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (pick(image.pixel(x, y))) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

inline int CountWhere(const QImage& image, const std::function<bool(int x, int y, QRgb)>& pick) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += pick(x, y, image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}
