#include "simulation/WindowRun.h"

#include "chart/ChartDrawing.h"
#include "platform/Application.h"
#include "platform/PresentationPacer.h"
#include "scene/FrameBuffers.h"
#include "scene/SceneDrawing.h"
#include "simulation/LatestRun.h"
#include "simulation/SimulationState.h"
#include "simulation/WindowReadouts.h"
#include "ui/ForceDisplay.h"
#include "ui/Unit1.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace {

// Keeps the window responsive while the car does not move a pixel for a long
// time (at 1 % with rolling friction it never does): every so many quiet
// steps the run looks at the clock and pumps once 10 ms have passed since the
// last pump (under a pace, also whenever it is ahead of the clock). Such a
// pump draws nothing (under a pace it shows the read-outs), so a run without
// user actions computes exactly what it would without these pumps. Pumps then
// come at most a look and a pump's own work more than 10 ms apart, which
// leaves room below 20 ms also when the system holds the program up a few
// milliseconds.
constexpr qint64 MaxMillisecondsWithoutPump = 10;

// How many quiet steps go by between two looks at the clock. A step costs
// from 2 ns (the fastest path of an optimised build) to a hundred times that
// (a build for finding faults), so the count follows the clock: doubled or
// halved after each look until the looks come about every half millisecond.
// Every call into the run from the loop begins a new stretch of the loop's
// arithmetic, so too many looks cost time of their own.
constexpr std::int64_t FirstQuietSteps = 4096;
constexpr std::int64_t FewestQuietSteps = 256;
constexpr std::int64_t MostQuietSteps = std::int64_t{1} << 26;
constexpr qint64 NanosecondsBetweenLooks = 500'000;
// Under a pace the looks also keep the run's time in step with the clock: a
// stretch of quiet steps covers at most this much of the run's time, or a car
// standing still under "Echtzeit" would run ahead of the clock by as much as
// the fastest loop computes in half a millisecond (seconds of run time).
constexpr double MostPacedSecondsBetweenLooks = 0.004;

// How long frames go by without handling events (see WindowRun.h): far below
// what a user notices, and a display shows one picture in sixteen of these.
constexpr qint64 NanosecondsBetweenFramePumps = 1'000'000;

// Under a pace, how far a run may fall behind the wall clock and still
// catch up. Further behind, it was held up (a dialog or menu opened from a
// handler, the program stopped by the system) and goes on from where it was,
// as after a pause, instead of racing through the time it lost.
constexpr double MaxCatchUpNanoseconds = 250e6;

// Under a pace, how often the read-outs follow the clock while the car moves
// no pixel: a pupil with a stopwatch sees the time go on.
constexpr qint64 MillisecondsBetweenPacedReadouts = 50;

} // namespace

WindowRun::WindowRun(TForm1& form)
    : runs_(form.Runs()), scope_(runs_), pacer_(runs_.Pacer()), simSpeed_(form.ScrollBar5->value()),
      // The slider moves only inside a pump, and each move reaches this copy
      // at once, so every step still sees the slider's current position,
      // without a call into the toolkit at each of millions of steps.
      simSpeedFollower_(QObject::connect(form.ScrollBar5, &QScrollBar::valueChanged,
                                         [this](int position) { simSpeed_ = position; })),
      recording_(LatestRun.BeginRun()) {
    // What the screen alone shows is brought up to date only when it is shown.
    pacer_.SetBeforePresent([] {
        WriteHeldReadouts();
        RefreshForceArrows();
    });
    ForceArrowsRunBegins();
    quietSteps_ = FirstQuietSteps;
    sincePump_.start();
    sinceCall_.start();
    clock_.start();
    sinceReadouts_.start();
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    AnchorClock();
}

// The run has ended, however it ended: the scene shows its last frame, and
// its rows end with its final state.
WindowRun::~WindowRun() {
    CatchUpScene();
    QObject::disconnect(simSpeedFollower_);
    LatestRun.EndRun(recording_, SimulationState);
    ForceArrowsRunEnds();
}

void WindowRun::Frame() {
    LatestRun.Record(recording_, SimulationState);
    // The scene is composed by the next handling of events (see WindowRun.h).
    sceneBehind_ = PixelPoint{SimulationState.CarX, SimulationState.CarY};
    PlotSpeedPoint();
    const bool paced = Paced();
    if (paced || pumpNextFrame_ || sincePump_.nsecsElapsed() >= NanosecondsBetweenFramePumps) {
        pumpNextFrame_ = false;
        Pump(paced);
    }
    HoldReadouts();
    if (paced) {
        // The read-outs reach the screen with the frame whose time they show.
        pacer_.Present();
        sinceReadouts_.restart();
    }
    sinceCall_.restart();
}

void WindowRun::CatchUpScene() {
    if (!sceneBehind_) {
        return;
    }
    const PixelPoint car = *std::exchange(sceneBehind_, std::nullopt);
    if (FrameBitmap) {
        FrameBitmap->canvas().Pen.Color = clBlue;
    }
    DrawCar(car.X, car.Y);
    PresentFrame();
    RestoreSlopeBackground();
}

void WindowRun::CheckIn() {
    // The time since the last call is that of QuietSteps() quiet steps.
    const qint64 stepping = sinceCall_.nsecsElapsed();
    if (stepping < NanosecondsBetweenLooks / 2) {
        quietSteps_ = std::min(quietSteps_ * 2, MostQuietSteps);
    } else if (stepping > NanosecondsBetweenLooks * 2) {
        quietSteps_ = std::max(quietSteps_ / 2, FewestQuietSteps);
    }
    const bool paced = Paced();
    if (paced && SimulationState.TimeStep > 0) {
        const auto pacedSteps =
            static_cast<std::int64_t>(MostPacedSecondsBetweenLooks / SimulationState.TimeStep);
        quietSteps_ = std::min(quietSteps_, std::max(pacedSteps, FewestQuietSteps));
    }
    if ((paced && Ahead() > 0) || sincePump_.elapsed() >= MaxMillisecondsWithoutPump) {
        Pump(paced);
    }
    if (paced && sinceReadouts_.elapsed() >= MillisecondsBetweenPacedReadouts) {
        // Only the read-outs change: the scene and the chart have no new pixel.
        CatchUpScene();
        HoldReadouts();
        pacer_.Present();
        sinceReadouts_.restart();
    }
    sinceCall_.restart();
}

bool WindowRun::TakeRestart() {
    if (!runs_.TakeRestart()) {
        return false;
    }
    recording_ = LatestRun.BeginRun();
    ForceArrowsRunRestarts();
    AnchorClock();
    pumpNextFrame_ = true;
    return true;
}

void WindowRun::Pump(bool paced) {
    const std::uint64_t runsBegunBefore = runs_.Begun();
    // The handlers and the screen see the scene of the latest frame.
    CatchUpScene();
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
        anchorNanoseconds_ += double(paused.nsecsElapsed()) * runs_.ClockRate();
    }
    if (runs_.Begun() != runsBegunBefore) {
        // A run nested in this pump has reset the motion and ended: this run
        // goes on from the state that one left, at the wall clock's now.
        AnchorClock();
    }
    sincePump_.restart();
}

void WindowRun::WaitForWallClock(std::uint64_t runsBegunBefore) {
    const TSimulationState& s = SimulationState;
    for (;;) {
        if (s.Stopped || s.Paused || runs_.Begun() != runsBegunBefore || !Paced()) {
            break;
        }
        // In wall-clock nanoseconds: a hold-up is measured in real time.
        const double ahead = Ahead() / runs_.ClockRate();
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

double WindowRun::ClockNanoseconds() const {
    return double(clock_.nsecsElapsed()) * runs_.ClockRate();
}

double WindowRun::Ahead() const {
    return (SimulationState.Elapsed - anchorElapsed_) * 1e9 / pace_ -
           (ClockNanoseconds() - anchorNanoseconds_);
}

void WindowRun::AnchorClock() {
    anchorNanoseconds_ = ClockNanoseconds();
    anchorElapsed_ = SimulationState.Elapsed;
}

bool WindowRun::Paced() {
    // Chosen during the run, a pace counts from then on.
    const double pace = runs_.Pace();
    if (pace > 0 && pace != pace_) {
        AnchorClock();
    }
    pace_ = pace;
    return pace > 0;
}
