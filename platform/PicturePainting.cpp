#include "platform/PicturePainting.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

void PaintPicture(QWidget& widget, const QPaintEvent& event, const QImage& picture) {
    QPainter painter(&widget);
    const bool shrunk = painter.deviceTransform().m11() < 1.0;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, shrunk);
    painter.setClipRegion(event.region());
    // Only the part asked for is drawn, with a pixel to spare on each side so
    // that pixels cut by the scaled part's edge lie outside the clip.
    const QRectF part = event.region().boundingRect().adjusted(-1, -1, 1, 1) & picture.rect();
    painter.drawImage(part, picture, part);
}

QRect RepaintRectFor(const QRect& changed) {
    return changed.adjusted(-1, -1, 1, 1);
}
