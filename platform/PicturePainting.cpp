#include "platform/PicturePainting.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

void PaintPicture(QWidget& widget, const QPaintEvent& event, const QImage& picture) {
    QPainter painter(&widget);
    const bool shrunk = painter.deviceTransform().m11() < 1.0;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, shrunk);
    painter.setClipRegion(event.region());
    painter.drawImage(QPoint(0, 0), picture);
}

QRect RepaintRectFor(const QRect& changed) {
    return changed.adjusted(-1, -1, 1, 1);
}
