#include "platform/ShrunkWidgetProxy.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QWidget>
#include <cmath>

ShrunkWidgetProxy::ShrunkWidgetProxy() {
    // The area to paint comes with every paint.
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
}

void ShrunkWidgetProxy::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                              QWidget* /*widget*/) {
    QWidget* shown = widget();
    if (shown == nullptr) {
        return;
    }
    // Whole logical pixels, one more on each side: the shrunk picture's
    // screen pixels at the edge of the area are mixed from them.
    QRect exposed = option->exposedRect.toAlignedRect().adjusted(-1, -1, 1, 1) & shown->rect();
    // Shown larger than its own size (grown to fill a big screen, or on a
    // screen of more than one pixel per logical pixel), the widget is painted
    // at whole image pixels per logical pixel enough for every screen pixel,
    // so text and lines stay sharp.
    const qreal onScreen = painter->deviceTransform().m11();
    const qreal detail = onScreen > 1.0 ? std::ceil(onScreen) : 1.0;
    if (picture_.deviceIndependentSize() != QSizeF(shown->size()) ||
        picture_.devicePixelRatio() != detail) {
        picture_ = QImage(shown->size() * detail, QImage::Format_RGB32);
        picture_.setDevicePixelRatio(detail);
        exposed = shown->rect();
    }
    if (exposed.isEmpty()) {
        return;
    }
    shown->render(&picture_, exposed.topLeft(), QRegion(exposed));
    // The whole picture, limited by the painter's clip to what is drawn
    // again: a part of it would blend its edges into the screen pixels the
    // part's border crosses.
    painter->drawImage(QPointF(0, 0), picture_);
}
