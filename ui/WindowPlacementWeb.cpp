#include "platform/Application.h"
#include "ui/Unit1.h"
#include "ui/WindowPlacement.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QWidget>
#include <emscripten.h>

namespace {

// The page (web/page.html) shows its own words once the program has ended.
// JavaScript below, which clang-format would take apart.
// clang-format off
EM_JS(void, downhill_tell_page_ended, (), {
    if (Module.downhillEnded) {
        Module.downhillEnded();
    }
});
// clang-format on

} // namespace

// The page's "Menü" button: the chart's menu, for a tablet without a right
// button. Posted, so it opens where the program's stack is, also during a run.
extern "C" EMSCRIPTEN_KEEPALIVE void downhill_open_menu() {
    if (Form1 == nullptr || !Form1->isVisible()) {
        return;
    }
    QWidget* chart = Form1->PaintBox2;
    const QPoint at = chart->rect().center();
    QCoreApplication::postEvent(
        chart, new QContextMenuEvent(QContextMenuEvent::Mouse, at, chart->mapToGlobal(at)));
}

bool LayoutAlwaysFitted() {
    return true;
}

void ShowFilling(QWidget& window) {
    window.showFullScreen();
}

int RunUntilLastWindowCloses() {
    // In the browser exec() never returns: it hands the stack back to the
    // browser, which calls the program for every event from then on.
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, [] { downhill_tell_page_ended(); });
    return Application::exec();
}
