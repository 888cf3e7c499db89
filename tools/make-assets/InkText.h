#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

// Text placed by the pixels its glyphs actually touch rather than by its font
// metrics, so that it can be fitted into a box given in pixels.

// The text in black on white, cropped to the glyphs' pixels.
QImage RenderInk(const QString& text, const QFont& font);

// The rectangle of pixels in `image` that are not white (empty if none).
QRect InkBounds(const QImage& image);

// Copies `ink` into `target` centred in `box`; the ink must fit the box.
void PlaceInkCentred(QImage& target, const QImage& ink, const QRect& box);
