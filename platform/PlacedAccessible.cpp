/*
 * Finds where a widget appears on the screen, also when its window is embedded in a graphics view,
 * and answers text queries of assistive tools. ScreenRectOf maps through the scene and the
 * viewport if ViewShowing finds a view, and otherwise takes the widget's own global position. The
 * text methods serve ranges of Text() and report neither a selection nor attributes.
 */
#include "platform/PlacedAccessible.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QTransform>
#include <QWidget>
#include <cmath>

QGraphicsView* ViewShowing(const QWidget& window) {
    const QGraphicsProxyWidget* proxy = window.graphicsProxyWidget();
    if (proxy == nullptr || proxy->scene() == nullptr || proxy->scene()->views().isEmpty()) {
        return nullptr;
    }
    // With several views on the scene, positions follow the first.
    return proxy->scene()->views().constFirst();
}

QRect ScreenRectOf(const QWidget& widget) {
    if (!widget.isVisible()) {
        return {};
    }
    const QWidget* window = widget.window();
    const QGraphicsView* view = ViewShowing(*window);
    if (view == nullptr) {
        return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
    }
    const QRectF inForm(widget.mapTo(window, QPoint(0, 0)), widget.size());
    // Qt applies the left factor first: form to scene, then scene to viewport.
    const QTransform toViewport =
        window->graphicsProxyWidget()->sceneTransform() * view->viewportTransform();
    const QRectF onViewport = toViewport.mapRect(inForm);
    // Edges rounded one by one, so neighbouring controls stay neighbours.
    const QPoint topLeft(int(std::lround(onViewport.left())), int(std::lround(onViewport.top())));
    const QPoint bottomRight(int(std::lround(onViewport.right())),
                             int(std::lround(onViewport.bottom())));
    // QRect counts its bottom right pixel as inside, so edges at 10 and 30 become 10 to 29, a
    // width of 20.
    return QRect(topLeft, bottomRight - QPoint(1, 1))
        .translated(view->viewport()->mapToGlobal(QPoint(0, 0)));
}

void* PlacedTextAccessible::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                              : PlacedWidgetAccessible::interface_cast(type);
}

void PlacedTextAccessible::selection(int /*index*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString PlacedTextAccessible::text(int startOffset, int endOffset) const {
    // The end is exclusive: offsets 2 and 5 give three characters.
    return Text().mid(startOffset, endOffset - startOffset);
}

QString PlacedTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = offset;
    return {};
}
