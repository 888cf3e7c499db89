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

// A run started inside another has its own pacer; the outer one, suspended
// with its run, must not hold back what the inner run shows while it waits.
TEST_F(Presentation, ScreenIsCurrentWhileANestedRunIsPaused) {
    QImage screenWhilePaused;
    QImage paintedWhilePaused;
    WhenRunning([] { return After(3); },
                [&] {
                    WhenRunning([] { return After(2); },
                                [&] {
                                    window->Button4->click();
                                    // The first timer wakes the wait, which presents;
                                    // "Info" follows within one frame interval.
                                    QTimer::singleShot(30, window.get(), [&] {
                                        QTimer::singleShot(5, window.get(),
                                                           [&] { window->Button3->click(); });
                                        QTimer::singleShot(100, window.get(), [&] {
                                            screenWhilePaused = OnScreen(*window);
                                            paintedWhilePaused = AsPainted(*window);
                                            window->Button7->click();
                                            window->Button5->click();
                                        });
                                    });
                                });
                    window->Button1->click();
                });
    Start();
    ASSERT_FALSE(screenWhilePaused.isNull());
    EXPECT_EQ(screenWhilePaused, paintedWhilePaused);
}

} // namespace
