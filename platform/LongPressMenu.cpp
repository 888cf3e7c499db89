/*
 * Observes a widget through an event filter and sends it a context menu event once a single-shot
 * timer runs out. A left press from a touch screen starts the timer; drifting too far, lifting the
 * finger or hiding the widget stops it. The filter lets each event through, so the widget handles
 * presses and moves as usual.
 */
#include "platform/LongPressMenu.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputDevice>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// How far a finger may drift, in logical pixels, and still rest.
constexpr int RestingDistance = 10;

class LongPressWatcher : public QObject {
public:
    explicit LongPressWatcher(QWidget& widget) : QObject(&widget), widget_(widget) {
        hold_.setSingleShot(true);
        hold_.setInterval(LongPressMilliseconds);
        connect(&hold_, &QTimer::timeout, this, [this] { AskForMenu(); });
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton &&
                press->pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen) {
                pressedAt_ = press->position().toPoint();
                hold_.start();
            }
            break;
        }
        case QEvent::MouseMove:
            // The distance is the sum of both axes: 5 across and 5 down still rests, 6 and 5 make
            // 11 and end the hold.
            if (hold_.isActive() &&
                (static_cast<QMouseEvent*>(event)->position().toPoint() - pressedAt_)
                        .manhattanLength() > RestingDistance) {
                hold_.stop();
            }
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::Hide:
            hold_.stop();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void AskForMenu() {
        QContextMenuEvent asked(QContextMenuEvent::Mouse, pressedAt_,
                                widget_.mapToGlobal(pressedAt_));
        // Delivered before the call returns, so the event can live on the stack.
        QCoreApplication::sendEvent(&widget_, &asked);
    }

    QWidget& widget_;
    QTimer hold_;
    QPoint pressedAt_;
};

} // namespace

void OpenMenuOnLongPress(QWidget& widget) {
    // The watcher is a child of the widget and is deleted with it. A second call for the same
    // widget would add a second watcher that asks too.
    new LongPressWatcher(widget);
}
