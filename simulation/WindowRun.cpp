#include "simulation/WindowRun.h"

#include "chart/ChartDrawing.h"
#include "platform/Application.h"
#include "platform/PresentationPacer.h"
#include "scene/FrameBuffers.h"
#include "scene/SceneDrawing.h"
#include "simulation/LatestRun.h"
#include "simulation/SimulationState.h"
#include "simulation/WindowReadouts.h"
#include "ui/Unit1.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// Keeps the window responsive while the car does not move a pixel for a long
// time (at 1 % with rolling friction it never does): every few thousand quiet
// steps the run looks at the clock and pumps once 15 ms have passed since the
// last pump. Such a pump draws nothing and writes no read-outs, so a run
// without user actions computes exactly what it would without these pumps.
constexpr std::int64_t StepsBetweenClockChecks = 4096;
constexpr qint64 MaxMillisecondsWithoutPump = 15;

// Under "Echtzeit", how far a run may fall behind the wall clock and still
// catch up. Further behind, it was held up (a dialog or menu opened from a
// handler, the program stopped by the system) and goes on from where it was,
// as after a pause, instead of racing through the time it lost.
constexpr double MaxCatchUpNanoseconds = 250e6;

} // namespace

WindowRun::WindowRun(TForm1& form)
    : runs_(form.Runs()), scope_(runs_), pacer_(runs_.Pacer()), simSpeed_(form.ScrollBar5->value()),
      // The slider moves only inside a pump, and each move reaches this copy
      // at once, so every step still sees the slider's current position,
      // without a call into the toolkit at each of millions of steps.
      simSpeedFollower_(QObject::connect(form.ScrollBar5, &QScrollBar::valueChanged,
                                         [this](int position) { simSpeed_ = position; })),
      recording_(LatestRun.BeginRun()) {
    pacer_.SetBeforePresent(WriteHeldReadouts);
    sincePump_.start();
    clock_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    AnchorClock();
}

// The run has ended, however it ended: its rows end with its final state.
WindowRun::~WindowRun() {
    QObject::disconnect(simSpeedFollower_);
    LatestRun.EndRun(recording_, SimulationState);
}

void WindowRun::Frame() {
    LatestRun.Record(recording_, SimulationState);
    if (FrameBitmap) {
        FrameBitmap->canvas().Pen.Color = clBlue;
    }
    DrawCar(SimulationState.CarX, SimulationState.CarY);
    PresentFrame();
    RestoreSlopeBackground();
    PlotSpeedPoint();
    const bool paced = Paced();
    Pump(paced);
    HoldReadouts();
    if (paced) {
        // The read-outs reach the screen with the frame whose time they show.
        pacer_.Present();
    }
    sincePump_.restart();
}

std::int64_t WindowRun::QuietSteps() {
    return StepsBetweenClockChecks;
}

void WindowRun::CheckIn() {
    if (sincePump_.elapsed() >= MaxMillisecondsWithoutPump) {
        Pump(false);
        sincePump_.restart();
    }
}

bool WindowRun::TakeRestart() {
    if (!runs_.TakeRestart()) {
        return false;
    }
    recording_ = LatestRun.BeginRun();
    AnchorClock();
    return true;
}

void WindowRun::Pump(bool paced) {
    const std::uint64_t runsBegunBefore = runs_.Begun();
    pacer_.PresentIfDue();
    Application::ProcessMessages();
    for (;;) {
        if (paced) {
            WaitForWallClock(runsBegunBefore);
        }
        if (!SimulationState.Paused) {
            break;
        }
        QElapsedTimer paused;
        paused.start();
        while (SimulationState.Paused) {
            pacer_.Present();
            Application::WaitForMessage();
        }
        // Time spent paused does not count.
        anchorNanoseconds_ += paused.nsecsElapsed();
    }
    if (runs_.Begun() != runsBegunBefore) {
        // A run nested in this pump has reset the motion and ended: this run
        // goes on from the state that one left, at the wall clock's now.
        AnchorClock();
    }
}

void WindowRun::WaitForWallClock(std::uint64_t runsBegunBefore) {
    const TSimulationState& s = SimulationState;
    for (;;) {
        if (s.Stopped || s.Paused || runs_.Begun() != runsBegunBefore || !Paced()) {
            break;
        }
        const double ahead =
            (s.Elapsed - anchorElapsed_) * 1e9 - double(clock_.nsecsElapsed() - anchorNanoseconds_);
        if (ahead < -MaxCatchUpNanoseconds) {
            AnchorClock();
            break;
        }
        if (!(ahead > 0)) {
            break;
        }
        // The screen shows this frame while the run waits for its time.
        pacer_.Present();
        // Woken at the latest every so often, so that no interval can overflow.
        const double milliseconds = std::min(std::ceil(ahead / 1e6), 1000.0);
        wake_.start(std::chrono::milliseconds(static_cast<int>(milliseconds)));
        Application::WaitForMessage();
    }
    wake_.stop();
}

void WindowRun::AnchorClock() {
    anchorNanoseconds_ = clock_.nsecsElapsed();
    anchorElapsed_ = SimulationState.Elapsed;
}

bool WindowRun::Paced() {
    // Switched on during the run, the pace counts from then on.
    const bool on = runs_.RealTimePace();
    if (on && !paced_) {
        AnchorClock();
    }
    paced_ = on;
    return on;
}
