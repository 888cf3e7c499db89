/*
 * Scans rectangles of a picture pixel by pixel, row by row, and reports ink, painted bounds or the
 * first wrong colour. The scans share no state and expect an area inside the image; an empty area
 * yields zero, an empty rectangle or an empty text.
 */
#include "PictureProbes.h"

#include <gtest/gtest.h>

QImage LoadResourcePicture(const QString& path) {
    QImage image(path);
    // A failed load is recorded but does not stop the caller, which then gets a null image.
    EXPECT_FALSE(image.isNull()) << "cannot load " << path.toStdString();
    return image.convertToFormat(QImage::Format_RGB32);
}

bool IsInk(QRgb pixel) {
    return qGray(pixel) < 128;
}

int CountInk(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += IsInk(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

QRect InkBounds(const QImage& image, const QRect& area) {
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (IsInk(image.pixel(x, y))) {
                // Uniting with the initial null rectangle gives the pixel's own square, so the
                // first hit needs no special case.
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

QRect PaintedBounds(const QImage& image, const QRect& area) {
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

QString FirstPixelNotOf(const QImage& image, const QRect& area, QColor colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor actual = image.pixelColor(x, y);
            // QColor::rgb() gives an opaque value on both sides, so alpha plays no part.
            if (actual.rgb() != colour.rgb()) {
                return QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(actual.name());
            }
        }
    }
    return {};
}
