#pragma once

// Readers of pixels for the tests: of the pictures in the resources, of test
// images, and of what the window paints.

#include "platform/PictureFile.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

// The colour as an opaque pixel value.
inline QRgb Rgb(const QColor& color) {
    return color.rgb() | 0xFF000000u;
}

inline QRgb Rgb(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).rgb();
}

inline bool Is(const QImage& image, int x, int y, const QColor& color) {
    return image.pixel(x, y) == Rgb(color);
}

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

// The first pixel in `area` whose colour is not `colour`, as "(x, y) is #rrggbb",
// or an empty string when the whole area has that colour.
inline QString FirstPixelNotOf(const QImage& image, const QRect& area, QColor colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor actual = image.pixelColor(x, y);
            if (actual.rgb() != colour.rgb()) {
                return QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(actual.name());
            }
        }
    }
    return {};
}

// The picture from the program's resources; fails the test if it is missing.
// Read as the window reads it (platform/PictureFile.h).
inline QImage LoadResourcePicture(const QString& path) {
    QImage image = ReadPicture(path);
    EXPECT_FALSE(image.isNull()) << "cannot load " << path.toStdString();
    return image.convertToFormat(QImage::Format_RGB32);
}

// A pixel is "ink" when it is clearly darker than the light greys of the
// pictures (grid RGB 192, rules RGB 160 and 227).
inline bool IsInk(QRgb pixel) {
    return qGray(pixel) < 128;
}

// Number of ink pixels in `area`.
inline int CountInk(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += IsInk(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// The smallest rectangle holding every ink pixel in `area` (empty if none).
inline QRect InkBounds(const QImage& image, const QRect& area) {
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (IsInk(image.pixel(x, y))) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// The smallest rectangle holding every pixel in `area` that is not white,
// however faint (empty if none).
inline QRect PaintedBounds(const QImage& image, const QRect& area) {
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// A blue car glyph around an anchor: its outline spans about 48 x 28 px.
inline bool CarNear(const QImage& image, QPoint anchor) {
    return CountColor(image, QRect(anchor.x() - 32, anchor.y() - 26, 60, 32), QColor(0, 0, 255)) >
           40;
}
