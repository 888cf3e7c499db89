#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>

// Scanline flood fill on a 32-bit image, 4-connected. A pixel belongs to the
// region when `inside` holds for its value; every such pixel reachable from
// the seed becomes `fill`. Returns the bounding rectangle of the filled
// pixels (empty when the seed lies outside the image or the region).
// `inside` is tested on the original values: pixels already of the fill
// colour do not stop the fill.
enum class FillRegion {
    AnyButBoundary, // every pixel that is not `key`
    OnlyKey,        // only pixels that are `key`
};

QRect ScanlineFill(QImage& image, QPoint seed, QRgb key, FillRegion region, QRgb fill);
