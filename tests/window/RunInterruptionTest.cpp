// What the user can do in the middle of a run: reset, change the track, end
// the program, rescale the chart, open the info sheet; and that the window
// answers even when the car does not move.

#include "chart/TraceGeometry.h"
#include "platform/Application.h"
#include "scene/SlopeGeometry.h"
#include "tests/support/Pixels.h"
#include "tests/support/ProcessorTime.h"
#include "tests/support/RunningWindow.h"

#include <stdexcept>

namespace {

const QColor Blue(0, 0, 255);
const QColor Black(0, 0, 0);

using Interruption = RunningWindow;

TEST_F(Interruption, ResetDuringARunEndsIt) {
    WhenRunning([] { return After(10); }, [this] { window->Button6->click(); });
    Start();
    const TSimulationState& s = SimulationState;
    EXPECT_LT(s.Distance, 1000.0);
    // The scene and the chart show the reset; the read-outs the stopped run.
    EXPECT_TRUE(CarNear(ScenePixels(), {963, 144}));
    EXPECT_EQ(CountColor(ChartPixels(), ChartPixels().rect(), Blue), 0);
    // The run's time when the reset was handled: events are handled within a
    // millisecond, which in the fastest loop is a second or two of run time.
    const double shown = ShownNumber(window->Edit2->text());
    EXPECT_TRUE(shown >= 10.0 && shown < 20.0) << window->Edit2->text().toStdString();
    EXPECT_FALSE(window->Edit1->text().isEmpty());
}

TEST_F(Interruption, ResetWhilePausedShowsAtOnceAndEndsOnResume) {
    QString timeWhilePaused;
    bool weiterShown = false;
    double pausedAt = 0;
    WhenRunning([] { return After(3); },
                [&] {
                    window->Button4->click();
                    pausedAt = SimulationState.Elapsed;
                    window->Button6->click();
                    // Still paused: the reset texts stand until "Weiter".
                    timeWhilePaused = window->Edit2->text();
                    weiterShown = !window->Button5->isHidden();
                    QTimer::singleShot(20, window.get(), [this] { window->Button5->click(); });
                });
    Start();
    EXPECT_EQ(timeWhilePaused, "0 s         ");
    EXPECT_TRUE(weiterShown);
    // The read-outs show the run as the pause found it, and it went no further.
    EXPECT_GT(pausedAt, 3.0);
    EXPECT_NEAR(ShownNumber(window->Edit2->text()), pausedAt, 0.051)
        << window->Edit2->text().toStdString();
    EXPECT_LT(SimulationState.Elapsed - pausedAt, 0.01);
}

TEST_F(Interruption, TrackLengthChosenDuringARunEndsIt) {
    WhenRunning([] { return After(5); }, [this] { window->RadioButton2->click(); });
    Start();
    EXPECT_EQ(SimulationState.TrackKm, 2);
    EXPECT_LT(SimulationState.Distance, 1000.0);
}

TEST_F(Interruption, ExitDuringARunEndsRunAndWindowWithoutDrawing) {
    QImage sceneAtExit;
    WhenRunning([] { return After(5); },
                [&] {
                    window->Button2->click();
                    sceneAtExit = ScenePixels();
                });
    Start();
    EXPECT_EQ(FrameBitmap, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_LT(SimulationState.Distance, 1000.0);
    EXPECT_EQ(ScenePixels(), sceneAtExit);
    // A "Start" still delivered after "ENDE" returns at once.
    const double distance = SimulationState.Distance;
    window->Button1->click();
    EXPECT_EQ(SimulationState.Distance, distance);
}

TEST_F(Interruption, ExitWhilePausedEndsTheRun) {
    WhenRunning([] { return After(2); },
                [this] {
                    window->Button4->click();
                    QTimer::singleShot(20, window.get(), [this] { window->Button2->click(); });
                });
    Start();
    EXPECT_FALSE(SimulationState.Paused);
    EXPECT_EQ(FrameBitmap, nullptr);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Interruption, CloseBoxDuringARunActsLikeExit) {
    bool closedAtOnce = true;
    WhenRunning([] { return After(2); },
                [&] {
                    window->Button4->click(); // paused, too
                    closedAtOnce = window->close();
                });
    Start();
    EXPECT_FALSE(closedAtOnce); // the window waited for the run to return
    EXPECT_LT(SimulationState.Distance, 1000.0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(FrameBitmap, nullptr);
}

TEST_F(Interruption, CloseBoxWithoutARunClosesAtOnce) {
    EXPECT_TRUE(window->close());
    EXPECT_EQ(FrameBitmap, nullptr);
}

// After the chart is erased mid-run, the trace goes on in black from the top
// speed number's right end, at the new factor.
void ExpectBlackContinuation(const QImage& chart, const Canvas& canvas) {
    EXPECT_EQ(CountColor(chart, chart.rect(), Blue), 0);
    const int fromX = 9 + canvas.TextWidth("250");
    EXPECT_EQ(chart.pixelColor(fromX, 41).rgb(), Black.rgb());
    // The black line crosses the empty band right of the speed numbers.
    EXPECT_GT(CountColor(chart, QRect(fromX + 2, 42, 20, 150), Black), 0);
}

TEST_F(Interruption, ScaleChangedDuringARun) {
    WhenRunning([] { return After(5); },
                [this] { Arrow(window->UpDown1, Qt::RightArrow)->click(); });
    Start();
    EXPECT_EQ(SimulationState.TimeScale, 3);
    ExpectBlackContinuation(ChartPixels(), window->PaintBox2->canvas());
    const PixelPoint end = TracePoint(SimulationState.Elapsed, SimulationState.Speed, 3, 2);
    EXPECT_GT(CountColor(ChartPixels(), QRect(end.X - 1, end.Y - 1, 3, 3), Black), 0);
}

TEST_F(Interruption, InfoSheetOpenedAndClosedDuringARun) {
    WhenRunning([] { return After(3); }, [this] { window->Button3->click(); });
    WhenRunning([] { return After(8); },
                [this] {
                    EXPECT_TRUE(window->Panel5->isVisible());
                    window->Button7->click();
                });
    Start();
    EXPECT_FALSE(window->Panel5->isVisible());
    EXPECT_GE(SimulationState.Distance, 1000.0);
    ExpectBlackContinuation(ChartPixels(), window->PaintBox2->canvas());
}

TEST_F(Interruption, StalledRunStaysResponsive) {
    // At 1 % the rolling friction cancels the downhill force: the car never
    // moves a pixel, so only the loop's clock-driven pumps serve the window.
    window->ScrollBar1->setValue(1);
    window->CheckBox2->click();
    bool infoShown = false;
    QTimer::singleShot(100, window.get(), [&] {
        window->Button3->click();
        infoShown = window->Panel5->isVisible();
        QTimer::singleShot(100, window.get(), [this] { window->Button6->click(); });
    });
    Start();
    EXPECT_TRUE(infoShown);
    EXPECT_LT(SimulationState.Distance, 1e-6);
    EXPECT_GT(SimulationState.Elapsed, 0.0);
}

TEST_F(Interruption, PausedRunWaitsWithoutSpinning) {
    window->ScrollBar1->setValue(1);
    window->CheckBox2->click();
    double cpuAtStart = 0;
    double cpuAtEnd = 0;
    QTimer::singleShot(50, window.get(), [&] {
        window->Button4->click();
        cpuAtStart = ProcessorSeconds();
        QTimer::singleShot(500, window.get(), [&] {
            cpuAtEnd = ProcessorSeconds();
            window->Button2->click();
        });
    });
    Start();
    ASSERT_GT(cpuAtEnd, 0);
    // Waiting half a second paused uses a small fraction of it in processor time.
    EXPECT_LT(cpuAtEnd - cpuAtStart, 0.2);
}

TEST_F(Interruption, ExceptionInAHandlerEndsOnlyThatHandler) {
    QString reported;
    Application::SetExceptionReporter([&](const QString& message) { reported = message; });
    WhenRunning([] { return After(2); },
                [this] {
                    QTimer::singleShot(0, window.get(),
                                       [] { throw std::runtime_error("handler failed"); });
                });
    const TSimulationState expected = Unattended(SimulationState);
    Start();
    Application::SetExceptionReporter({});
    EXPECT_EQ(reported, "handler failed");
    EXPECT_EQ(SimulationState.Elapsed, expected.Elapsed);
}

} // namespace
