#include "platform/ShrunkWidgetProxy.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QWidget>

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
    if (picture_.size() != shown->size()) {
        picture_ = QImage(shown->size(), QImage::Format_RGB32);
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
