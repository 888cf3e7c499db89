// What reaches the screen during a run: the pictures are drawn at every pixel
// the car moves, but shown at a display's pace; whenever the run rests (a
// pause) or ends, the screen shows exactly what the window holds.

#include "tests/support/RunningWindow.h"

namespace {

using Presentation = RunningWindow;

TEST_F(Presentation, ScreenIsCurrentWhilePausedAndAfterTheRun) {
    QImage screenWhilePaused;
    QImage paintedWhilePaused;
    LookWhilePaused([] { return After(12); },
                    [&] {
                        screenWhilePaused = ScreenOf(*window);
                        paintedWhilePaused = AsPainted(*window);
                    });
    Start();
    ASSERT_FALSE(screenWhilePaused.isNull());
    EXPECT_EQ(screenWhilePaused, paintedWhilePaused);
    EXPECT_EQ(ScreenOf(*window), AsPainted(*window));
}

TEST_F(Presentation, ScreenIsCurrentAfterAStop) {
    WhenRunning([] { return After(7); }, [this] { window->Button6->click(); });
    Start();
    EXPECT_EQ(ScreenOf(*window), AsPainted(*window));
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
                                            screenWhilePaused = ScreenOf(*window);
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
