/*
 * Climbs from an embedded widget through its proxy and scene to the first view's window, repeating
 * this for nested views, and without a widget starts from the active window or searches the
 * top-level ones.
 */
#include "platform/DialogWindow.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QWidget>

namespace {

// The view's window for a widget embedded in a graphics scene, else the
// widget's own window.
QWidget* ScreenWindowOf(QWidget* widget) {
    QWidget* window = widget->window();
    while (const QGraphicsProxyWidget* proxy = window->graphicsProxyWidget()) {
        const QGraphicsScene* scene = proxy->scene();
        // A scene without a view leads to no further window, so the last one reached is returned.
        if (scene == nullptr || scene->views().isEmpty()) {
            break;
        }
        window = scene->views().constFirst()->window();
    }
    return window;
}

} // namespace

QWidget* WindowForDialogs(QWidget* widget) {
    if (widget != nullptr) {
        return ScreenWindowOf(widget);
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return ScreenWindowOf(active);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The exact type Qt::Window leaves out dialogs, popups and tool windows.
        if (window->windowType() == Qt::Window && window->isVisible() &&
            window->graphicsProxyWidget() == nullptr) {
            return window;
        }
    }
    return nullptr;
}

void ReactivateAfterDialog(QWidget* window) {
    if (window != nullptr && window->isVisible()) {
        window->activateWindow();
    }
}
