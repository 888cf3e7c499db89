#include "platform/Application.h"
#include "ui/WindowPlacement.h"

#include <QWidget>

QSize FrameAllowance() {
    return {16, 48};
}

bool LayoutAlwaysFitted() {
    return false;
}

void ShowFilling(QWidget& window) {
    window.showMaximized();
}

void ShowAt(QWidget& window, const QRect& geometry) {
    window.setGeometry(geometry);
    window.show();
}

int RunUntilLastWindowCloses() {
    return Application::exec();
}
