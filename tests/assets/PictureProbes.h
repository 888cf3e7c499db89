#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

// Small readers of picture pixels for the picture tests.

// The picture from the program's resources; fails the test if it is missing.
QImage LoadResourcePicture(const QString& path);

// A pixel is "ink" when it is clearly darker than the light greys of the
// pictures (grid RGB 192, rules RGB 160 and 227).
bool IsInk(QRgb pixel);

// Number of ink pixels in `area`.
int CountInk(const QImage& image, const QRect& area);

// The smallest rectangle holding every ink pixel in `area` (empty if none).
QRect InkBounds(const QImage& image, const QRect& area);

// The smallest rectangle holding every pixel in `area` that is not white,
// however faint (empty if none).
QRect PaintedBounds(const QImage& image, const QRect& area);

// The first pixel in `area` whose colour is not `colour`, as "(x, y) is #rrggbb",
// or an empty string when the whole area has that colour.
QString FirstPixelNotOf(const QImage& image, const QRect& area, QColor colour);
