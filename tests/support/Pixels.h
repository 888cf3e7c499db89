#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// Pixels of a given colour inside a rectangle (clipped to the image).
inline int CountColor(const QImage& image, const QRect& area, const QColor& color) {
    const QRect r = area.intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            count += image.pixelColor(x, y).rgb() == color.rgb() ? 1 : 0;
        }
    }
    return count;
}

inline QRgb Rgb(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).rgb();
}

// A blue car glyph around an anchor: its outline spans about 48 x 28 px.
inline bool CarNear(const QImage& image, QPoint anchor) {
    return CountColor(image, QRect(anchor.x() - 32, anchor.y() - 26, 60, 32), QColor(0, 0, 255)) >
           40;
}
