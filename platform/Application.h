#pragma once

#include <QApplication>
#include <QString>
#include <functional>

// The application object. It keeps an exception thrown by an event handler
// from ending the program: the exception's message is reported and event
// dispatch goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Handles every event waiting, then returns. Handlers run from here may
    // call it again.
    static void ProcessMessages();
    // Blocks until at least one event has arrived and handles what is waiting.
    static void WaitForMessage();

    using ExceptionReporter = std::function<void(const QString& message)>;
    // The default shows the message in a modal message box; an empty
    // reporter restores the default.
    static void SetExceptionReporter(ExceptionReporter reporter);
};
