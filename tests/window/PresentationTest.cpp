// What reaches the screen during a run: the pictures are drawn as the car
// moves, but shown at a display's pace; whenever the run rests (a pause) or
// ends, the screen shows exactly what the window holds.

#include "scene/SceneDrawing.h"
#include "tests/support/RunningWindow.h"

#include <string>

namespace {

class Presentation : public RunningWindow {
protected:
    // The scene as a frame at the latest anchor leaves it: the slope with the
    // car there and nothing else. Drawn on the frame as a run draws it, and
    // taken off again.
    static QImage LatestFrame() {
        FrameBitmap->canvas().Pen.Color = clBlue;
        DrawCar(SimulationState.CarX, SimulationState.CarY);
        QImage scene = FrameBitmap->image().convertToFormat(QImage::Format_RGB32);
        RestoreSlopeBackground();
        return scene;
    }
    QImage SceneShown() const { return ScenePixels().copy(FrameBitmap->image().rect()); }

    // A look at the scene while events are handled; the first that finds
    // another picture than the latest frame's is told by its time and anchor.
    void LookAtTheScene() {
        ++looks;
        if (firstStale.empty() && SceneShown() != LatestFrame()) {
            const TSimulationState& s = SimulationState;
            firstStale = QString("at %1 s, car at (%2, %3)")
                             .arg(s.Elapsed, 0, 'g', 17)
                             .arg(s.CarX)
                             .arg(s.CarY)
                             .toStdString();
        }
    }
    int looks = 0;
    std::string firstStale;
};

// The scene of a frame between two handlings of events is never seen, so it
// may be left out; but whenever a handler runs, and once the run has ended,
// the scene shows the car where the latest frame put it.
TEST_F(Presentation, SceneShowsTheLatestFrameWheneverEventsAreHandledAndAtTheEnd) {
    EveryPump([&] {
        if (window->Runs().InProgress() == 0) {
            return true;
        }
        // Once the first frames have taken the car at the top out of the frame.
        if (After(0.5)) {
            LookAtTheScene();
        }
        return false;
    });
    Start();
    EXPECT_GT(looks, 10);
    EXPECT_EQ(firstStale, "");
    EXPECT_EQ(SceneShown(), LatestFrame());
}

// A car creeping off at 1 % and the slowest simulation speed moves a pixel
// only every few dozen milliseconds, so events are handled mostly between
// frames, some just after a frame that came too soon to be drawn itself. And
// "Löschen" leaves its scene, with the car at the top, to the run's end.
TEST_F(Presentation, SceneShowsTheLatestFrameBetweenFramesAndWhatTheResetDrewAtTheEnd) {
    window->ScrollBar1->setValue(1);
    window->ScrollBar5->setValue(1);
    QImage reset;
    EveryPump([&] {
        if (!After(7)) { // past the second frame
            return false;
        }
        LookAtTheScene();
        if (looks < 150) {
            return false;
        }
        window->Button6->click();
        reset = SceneShown();
        return true;
    });
    Start();
    EXPECT_EQ(firstStale, "");
    ASSERT_FALSE(reset.isNull());
    EXPECT_EQ(SceneShown(), reset);
}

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
