/*
 * Fills a new picture, then draws the old one at its top left.
 */
#include "platform/ResizedPicture.h"

#include "platform/FreshPicture.h"

#include <QPainter>

QImage ResizedPicture(const QImage& picture, QSize size, QImage::Format format,
                      const QColor& fill) {
    QImage resized = FreshPicture(size, format);
    resized.fill(fill);
    if (!picture.isNull()) {
        QPainter painter(&resized);
        // Replaces the fill outright, so translucent old pixels are not blended.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, picture);
    }
    return resized;
}
