/*
 * Maximizes the desktop window and runs its event loop.
 */
#include "platform/Application.h"
#include "ui/WindowPlacement.h"

#include <QWidget>

bool LayoutAlwaysFitted() {
    return false;
}

void ShowFilling(QWidget& window) {
    window.showMaximized();
}

int RunUntilLastWindowCloses() {
    // Returns before main destroys the window.
    return Application::exec();
}
