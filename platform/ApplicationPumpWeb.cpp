// The message pump in the browser (Qt for WebAssembly, linked with asyncify).
//
// The page draws nothing and takes no click until the program returns to the
// browser. A run and a modal dialog wait inside the program's stack, so the
// pump gives the browser its turn by suspending that stack through Qt's own
// wait for events (asyncify unwinds it and rewinds it later), and a message on
// a MessageChannel wakes it again as soon as the browser has drawn and handled
// its input: a zero-delay timer would be held back to 4 ms after a few in a row.
//
// While the stack is suspended, the browser calls into the program for every
// input event and every timer. A handler run from there would run beside the
// suspended stack, and one that waits itself (a second "Start", a menu, a
// dialog) could not suspend: emscripten suspends one stack at a time. So such
// events are posted instead, and handled once the stack goes on, exactly where
// the desktop's pump would have handled them.
//
// A keyboard shortcut is always posted: its handler may open a dialog, and a
// handler suspended inside Qt's shortcut map leaves the map in the middle of
// its work while the dialog's own keys pass through it (after a save begun by
// Ctrl+S, no shortcut worked any more).

#include "platform/Application.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <emscripten.h>
#include <memory>

namespace {

// How long the program may compute between two turns of the browser: about
// two frames of a 60 Hz display, so the page follows a run smoothly while the
// turns (a millisecond or so each) cost little of its time.
constexpr qint64 MillisecondsBetweenTurns = 30;

// True while a stack of the program is suspended: asyncify keeps its data from
// the unwinding until the rewinding has finished.
// JavaScript below, which clang-format would take apart.
// clang-format off
EM_JS(bool, downhill_stack_suspended, (), {
    return typeof Asyncify !== "undefined" && Asyncify.currData !== null;
});

// Posts a message that ends the browser's turn once it has come.
EM_JS(void, downhill_end_turn_soon, (), {
    if (!Module.downhillTurnChannel) {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => Module._downhill_browser_turn_ended();
        Module.downhillTurnChannel = channel;
    }
    Module.downhillTurnChannel.port2.postMessage(0);
});
// clang-format on

QElapsedTimer& SinceTurn() {
    static QElapsedTimer since;
    return since;
}

// An event held back, delivered as it arrived once its turn comes.
class PostponedEvent : public QEvent {
public:
    explicit PostponedEvent(QEvent* event) : QEvent(Type()), event_(event) {}

    static QEvent::Type Type() {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }
    QEvent* Held() const { return event_.get(); }

private:
    std::unique_ptr<QEvent> event_;
};

bool ComesFromTheUserOrATimer(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Timer:
        return true;
    default:
        return false;
    }
}

} // namespace

// Called by the page's message: any posted event ends Qt's wait.
extern "C" EMSCRIPTEN_KEEPALIVE void downhill_browser_turn_ended() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QCoreApplication::postEvent(application, new QEvent(QEvent::User));
    }
}

void Application::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    if (SinceTurn().isValid() && SinceTurn().elapsed() < MillisecondsBetweenTurns) {
        return;
    }
    downhill_end_turn_soon();
    WaitForMessage();
}

void Application::WaitForMessage() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    SinceTurn().start();
}

bool Application::PostponedWhileWaiting(QObject* receiver, QEvent* event) {
    if (event->type() == PostponedEvent::Type()) {
        QApplication::notify(receiver, static_cast<PostponedEvent*>(event)->Held());
        return true;
    }
    const bool postpone = event->type() == QEvent::Shortcut ||
                          (ComesFromTheUserOrATimer(event->type()) && downhill_stack_suspended());
    if (!postpone) {
        return false;
    }
    QCoreApplication::postEvent(receiver, new PostponedEvent(event->clone()));
    return true;
}
