#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// A picture of a new size and format that keeps the old pixels where they
// were; the new area is filled with `fill`.
QImage ResizedPicture(const QImage& picture, QSize size, QImage::Format format, const QColor& fill);
