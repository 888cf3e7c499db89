#pragma once

#include <QApplication>
#include <QString>
#include <functional>

// The application object. It keeps an exception thrown by an event handler
// from ending the program: the exception's message is reported and event
// dispatch goes on. Two places catch, each for its own kind of handler: the
// form's handlers, which signals reach, run through RunHandler (see
// GuardedHandlers.h), which catches right around the handler; notify() catches
// what the program's own event functions throw (a widget's paint, key or timer
// event, an event posted to an object), which no signal guard sees.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Handles every event waiting, then returns. Handlers run from here may
    // call it again. In the browser it also gives the page its turn now and
    // then, so the page draws and takes input (ApplicationPumpWeb.cpp).
    static void ProcessMessages();
    // Blocks until at least one event has arrived and handles what is waiting.
    static void WaitForMessage();

    // Runs a handler; an exception it throws is reported and ends only the
    // handler, before it could unwind through the toolkit's frames.
    template <class Handler> static void RunHandler(Handler&& handler) {
        try {
            handler();
        } catch (...) {
            ReportCurrentException();
        }
    }
    // Reports the exception being handled; call it only inside a catch block.
    static void ReportCurrentException();

    using ExceptionReporter = std::function<void(const QString& message)>;
    // The default shows the message in a modal message box; an empty
    // reporter restores the default.
    static void SetExceptionReporter(ExceptionReporter reporter);

private:
    // In the browser, an input or timer event that arrives while the
    // program's own stack waits (in a pump or a dialog) is posted, to be
    // handled once that stack goes on, as the desktop would handle it inside
    // the waiting pump; true when the event was dealt with so. Always false
    // on the desktop.
    bool PostponedWhileWaiting(QObject* receiver, QEvent* event);
};
