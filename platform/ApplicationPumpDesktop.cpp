// The message pump on the desktop: Qt's own event loop does everything.

#include "platform/Application.h"

#include <QEventLoop>

void Application::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Events that the handlers above posted are waiting too; deliver them
    // before returning.
    QCoreApplication::sendPostedEvents();
}

void Application::WaitForMessage() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

bool Application::PostponedWhileWaiting(QObject* /*receiver*/, QEvent* /*event*/) {
    return false;
}
