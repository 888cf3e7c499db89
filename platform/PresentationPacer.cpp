#include "platform/PresentationPacer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <utility>

// Qt collects every change of a window's widgets into one repaint, asked for
// by an UpdateRequest event to the window; handling it paints the changed
// widgets and pushes the result to the window system. Holding that event back
// holds back the push, and sending it later paints everything that changed in
// between, once.
namespace {

// The window that is on the screen: the widget's own, or, for a widget shown
// inside a graphics view (scaled down, say), the view's.
QWidget* ShownWindowOf(QWidget* widget) {
    QWidget* window = widget->window();
    const QGraphicsProxyWidget* proxy = window->graphicsProxyWidget();
    if (proxy != nullptr && proxy->scene() != nullptr && !proxy->scene()->views().isEmpty()) {
        return proxy->scene()->views().constFirst()->window();
    }
    return window;
}

} // namespace

PresentationPacer::PresentationPacer(QWidget* widget) : window_(ShownWindowOf(widget)) {
    window_->installEventFilter(this);
    sincePresent_.start();
}

PresentationPacer::~PresentationPacer() {
    Present();
    if (!window_.isNull()) {
        window_->removeEventFilter(this);
    }
}

void PresentationPacer::PresentIfDue() {
    if (held_ && sincePresent_.nsecsElapsed() >= FrameIntervalNanoseconds) {
        Present();
    }
}

void PresentationPacer::Present() {
    // Also when nothing was held back: a repaint let through may still wait
    // in the event queue.
    if (window_.isNull()) {
        return;
    }
    if (beforePresent_) {
        beforePresent_();
    }
    held_ = false;
    presenting_ = true;
    QEvent update(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window_, &update);
    presenting_ = false;
    sincePresent_.restart();
}

bool PresentationPacer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || event->type() != QEvent::UpdateRequest || presenting_) {
        return false;
    }
    if (sincePresent_.nsecsElapsed() < FrameIntervalNanoseconds) {
        held_ = true;
        return true;
    }
    if (beforePresent_) {
        beforePresent_(); // its own repaints join this one
    }
    held_ = false;
    sincePresent_.restart();
    return false;
}

void PresentationPacer::SetBeforePresent(std::function<void()> beforePresent) {
    beforePresent_ = std::move(beforePresent);
}
