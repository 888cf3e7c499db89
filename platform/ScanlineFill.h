#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

// Scanline flood fill on a 32-bit image, 4-connected. Every pixel reachable
// from the seed without crossing a pixel of the `border` colour becomes
// `fill`. Returns the bounding rectangle of the filled pixels (empty when the
// seed lies outside the image or on the border). The border is looked for in
// the original values: pixels already of the fill colour do not stop the fill.
QRect ScanlineFill(QImage& image, QPoint seed, QRgb border, QRgb fill);
