// What reaches the screen during a run: the pictures are drawn at every pixel
// the car moves, but shown at a display's pace; whenever the run rests (a
// pause) or ends, the screen shows exactly what the window holds.

#include "RunHarness.h"

#include <QScreen>

namespace {

using Presentation = RunningWindow;

// The window as the screen shows it, and as its widgets would paint it now.
QImage OnScreen(QWidget& window) {
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}
QImage AsPainted(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(Presentation, ScreenIsCurrentWhilePausedAndAfterTheRun) {
    QImage screenWhilePaused;
    QImage paintedWhilePaused;
    WhenRunning([] { return After(12); },
                [&] {
                    window->Button4->click();
                    // Runs inside the paused run's wait.
                    QTimer::singleShot(30, window.get(), [&] {
                        screenWhilePaused = OnScreen(*window);
                        paintedWhilePaused = AsPainted(*window);
                        window->Button5->click();
                    });
                });
    Start();
    ASSERT_FALSE(screenWhilePaused.isNull());
    EXPECT_EQ(screenWhilePaused, paintedWhilePaused);
    EXPECT_EQ(OnScreen(*window), AsPainted(*window));
}

TEST_F(Presentation, ScreenIsCurrentAfterAStop) {
    WhenRunning([] { return After(7); }, [this] { window->Button6->click(); });
    Start();
    EXPECT_EQ(OnScreen(*window), AsPainted(*window));
}

} // namespace
