// Whole runs in the window: what they draw and write, pausing, and nesting.

#include "chart/TraceGeometry.h"
#include "simulation/RunLoop.h"
#include "tests/support/Pixels.h"
#include "tests/support/RunningWindow.h"

#include <QAbstractButton>
#include <algorithm>
#include <cmath>

namespace {

const QColor Blue(0, 0, 255);

class Run : public RunningWindow {
protected:
    static bool BlueNear(const QImage& image, PixelPoint p) {
        return CountColor(image, QRect(p.X - 1, p.Y - 1, 3, 3), Blue) > 0;
    }
};

TEST_F(Run, DefaultDescent) {
    const TSimulationState expected = Unattended(SimulationState);
    Start();
    const TSimulationState& s = SimulationState;
    // The window's pumps change nothing in the arithmetic.
    EXPECT_EQ(s.Speed, expected.Speed);
    EXPECT_EQ(s.Elapsed, expected.Elapsed);
    EXPECT_EQ(s.Distance, expected.Distance);
    EXPECT_EQ(window->Edit1->text(), "55,7 m/s = 200,4 km/h");
    EXPECT_EQ(window->Edit2->text(), "35,9 s");
    EXPECT_EQ(window->Edit7->text(), "1000,0 m");
    // The trace from the corner of the axes to the end at factors 2.
    EXPECT_TRUE(BlueNear(ChartPixels(), {37, 397}));
    EXPECT_TRUE(BlueNear(ChartPixels(), TracePoint(s.Elapsed, s.Speed, 2, 2)));
    EXPECT_EQ(TracePoint(s.Elapsed, s.Speed, 2, 2), (PixelPoint{410, 116}));
    // The car has left the top and the frame holds the slope alone.
    EXPECT_FALSE(CarNear(ScenePixels(), {963, 144}));
    EXPECT_EQ(FrameBitmap->image(), window->Image1->Picture().image());
}

TEST_F(Run, PauseBeforeStartWaitsAtTheFirstFrame) {
    window->Button4->click();
    EXPECT_TRUE(SimulationState.Paused);
    EXPECT_TRUE(window->Button4->isHidden());
    EXPECT_FALSE(window->Button5->isHidden());

    double distanceWhilePaused = -1;
    double elapsedWhilePaused = -1;
    int pumpsWhilePaused = 0;
    EveryPump([&] {
        // The first step has moved the car, but its time is not yet advanced.
        distanceWhilePaused = SimulationState.Distance;
        elapsedWhilePaused = SimulationState.Elapsed;
        if (++pumpsWhilePaused < 5) {
            return false;
        }
        window->Button5->click();
        return true;
    });
    const TSimulationState expected = Unattended(SimulationState);
    Start();
    EXPECT_EQ(elapsedWhilePaused, 0.0);
    EXPECT_GT(distanceWhilePaused, 0.0);
    EXPECT_FALSE(SimulationState.Paused);
    EXPECT_FALSE(window->Button4->isHidden());
    EXPECT_EQ(SimulationState.Elapsed, expected.Elapsed);
    EXPECT_EQ(window->Edit2->text(), "35,9 s");
}

TEST_F(Run, SecondStartNestsARunAndTheFirstEndsOneStepLater) {
    const TSimulationState full = Unattended(SimulationState);
    double innerStartedAt = 0;
    WhenRunning([] { return After(5); },
                [&] {
                    innerStartedAt = SimulationState.Elapsed;
                    Start();
                });
    Start();
    EXPECT_GT(innerStartedAt, 5.0);
    // The inner run went all the way from the top; the outer one ended at its
    // next end test, one time step later.
    TSimulationState oneMore = full;
    AdvanceTime(oneMore);
    EXPECT_EQ(SimulationState.Distance, full.Distance);
    EXPECT_EQ(SimulationState.Elapsed, oneMore.Elapsed);
    EXPECT_EQ(window->Edit2->text(), "35,9 s");
    // The second trace starts again at the origin, over the first.
    EXPECT_TRUE(BlueNear(ChartPixels(), {37, 397}));
    EXPECT_TRUE(BlueNear(ChartPixels(), TracePoint(full.Elapsed, full.Speed, 2, 2)));
}

// An autoclicker on "Start" during a run that never ends by itself (at 1 % the
// rolling friction holds the car): nesting stops at the limit, and each further
// "Start" begins the innermost run afresh.
TEST_F(Run, ThousandsOfStartsInAStalledRunNestOnlyToTheLimit) {
    window->ScrollBar1->setValue(1);
    window->CheckBox2->click();
    const auto queueClick = [](QAbstractButton* button) {
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
    };
    int deepest = 0;
    EveryPump([&] {
        deepest = std::max(deepest, window->Runs().InProgress());
        return false;
    });
    int starts = 0;
    // Counted as the press comes, before the handler, which may nest a run.
    QObject::connect(window->Button1, &QAbstractButton::pressed, window.get(), [&] { ++starts; });
    constexpr int QueuedStarts = 3000;
    WhenRunning([] { return true; },
                [&] {
                    for (int click = 0; click < QueuedStarts; ++click) {
                        queueClick(window->Button1);
                    }
                });
    double elapsedBeforeRestart = 0;
    WhenRunning([&] { return starts > QueuedStarts && SimulationState.Elapsed > 0.5; },
                [&] {
                    // Without rolling friction the car rolls, but only in a run
                    // begun after the switch.
                    window->CheckBox2->click();
                    elapsedBeforeRestart = SimulationState.Elapsed;
                    queueClick(window->Button1);
                });
    double elapsedWhenMoving = 0;
    double distanceWhenMoving = 0;
    QImage chartWhenMoving;
    WhenRunning([] { return SimulationState.Distance > 1e-4; },
                [&] {
                    elapsedWhenMoving = SimulationState.Elapsed;
                    distanceWhenMoving = SimulationState.Distance;
                    chartWhenMoving = ChartPixels();
                    queueClick(window->Button6);
                    queueClick(window->Button2);
                });
    Start();
    EXPECT_EQ(deepest, MaxNestedRuns);
    // The restart reset the motion: the car rolled from rest at time 0, with
    // nothing but the downhill pull (when the pump saw it move depends on the
    // machine's speed, so the time itself is not fixed).
    ASSERT_GT(elapsedWhenMoving, 0.0);
    EXPECT_GT(elapsedBeforeRestart, 0.5);
    const double pull = 9.81 * std::sin(std::atan(0.01));
    EXPECT_NEAR(distanceWhenMoving, 0.5 * pull * elapsedWhenMoving * elapsedWhenMoving,
                1e-3 * distanceWhenMoving);
    EXPECT_TRUE(BlueNear(chartWhenMoving, {37, 397}));
    // "Löschen" and "ENDE" ended every run and closed the window.
    EXPECT_EQ(window->Runs().InProgress(), 0);
    EXPECT_EQ(FrameBitmap, nullptr);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Run, RollingFrictionSwitchedDuringARunCountsFromTheNextRun) {
    const TSimulationState withoutFriction = Unattended(SimulationState);
    WhenRunning([] { return After(1); }, [this] { window->CheckBox2->click(); });
    Start();
    EXPECT_EQ(SimulationState.RollFriction, 1);
    EXPECT_EQ(SimulationState.Elapsed, withoutFriction.Elapsed);
    EXPECT_EQ(SimulationState.Speed, withoutFriction.Speed);
}

TEST_F(Run, SimulationSpeedCountsFromTheNextStep) {
    double timeStepAfterMove = 0;
    double movedAt = -1;
    EveryPump([&] {
        if (!After(1)) {
            return false;
        }
        if (movedAt < 0) {
            window->ScrollBar5->setValue(1);
            movedAt = SimulationState.Elapsed;
            return false;
        }
        // A coarse clock (Windows') can pump twice without a step between.
        if (SimulationState.Elapsed == movedAt) {
            return false;
        }
        timeStepAfterMove = SimulationState.TimeStep;
        window->Button6->click();
        return true;
    });
    Start();
    EXPECT_EQ(timeStepAfterMove, TimeStepFor(1)); // 5e-8 s instead of 1e-6 s
}

TEST_F(Run, GradientChangedDuringARun) {
    // Far enough down that the moving car and the one at the new top don't overlap.
    QImage handlerFrame;
    int phase = 0;
    bool bothCars = false;
    bool oneCarAfter = false;
    EveryPump([&] {
        const QImage scene = ScenePixels();
        const QPoint runCar(SimulationState.CarX, SimulationState.CarY);
        switch (phase) {
        case 0:
            if (SimulationState.Distance < 300) {
                return false;
            }
            window->ScrollBar1->setValue(30);
            handlerFrame = ScenePixels();
            EXPECT_TRUE(CarNear(handlerFrame, {933, 19}));
            phase = 1;
            return false;
        case 1: // the run's next frame: its car, and the one the handler left at the top
            if (scene == handlerFrame) {
                return false;
            }
            bothCars = CarNear(scene, {933, 19}) && CarNear(scene, runCar);
            handlerFrame = scene;
            phase = 2;
            return false;
        default: // the frames after it: the run's car only
            if (scene == handlerFrame) {
                return false;
            }
            oneCarAfter = !CarNear(scene, {933, 19}) && CarNear(scene, runCar);
            return true;
        }
    });
    Start();
    EXPECT_TRUE(bothCars);
    EXPECT_TRUE(oneCarAfter);
    EXPECT_GE(SimulationState.Distance, 1000.0);
}

} // namespace
