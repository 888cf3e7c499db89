/*
 * Leaves the allocation to QImage; an empty size gives a null image.
 */
#include "platform/FreshPicture.h"

QImage FreshPicture(QSize size, QImage::Format format) {
    return QImage(size, format);
}
