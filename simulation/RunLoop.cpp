// The run: one descent of the car inside the "Start" button's click handler.
// There is no timer and no thread: the loop computes steps as fast as it can
// and lets the window handle its events only inside its message pump, so every
// handler, a second "Start" among them, may run in the middle of a run.

#include "simulation/RunLoop.h"

#include "chart/ChartDrawing.h"
#include "platform/Application.h"
#include "platform/PresentationPacer.h"
#include "scene/FrameBuffers.h"
#include "scene/SceneDrawing.h"
#include "simulation/DescentLoop.h"
#include "simulation/RunRecording.h"
#include "simulation/WindowReadouts.h"
#include "ui/Unit1.h"

#include <QElapsedTimer>
#include <utility>

namespace {

int runsInProgress = 0;
// Set by a "Start" at the nesting limit; taken by the innermost run, the only
// one whose pump can have run that "Start".
bool restartInnermostRun = false;

// Keeps the window responsive while the car does not move a pixel for a long
// time (at 1 % with rolling friction it never does): every few thousand quiet
// steps the loop looks at the clock and pumps once 15 ms have passed since the
// last pump. Such a pump draws nothing and writes no read-outs, so a run
// without user actions computes exactly what it would without these pumps.
constexpr std::int32_t StepsBetweenClockChecks = 4096;
constexpr qint64 MaxMillisecondsWithoutPump = 15;

class WindowRunHost {
public:
    explicit WindowRunHost(TForm1& form)
        : simSpeed_(form.ScrollBar5->value()),
          // The slider moves only inside a pump, and each move reaches this copy
          // at once, so every step still sees the slider's current position,
          // without a call into the toolkit at each of millions of steps.
          simSpeedFollower_(QObject::connect(form.ScrollBar5, &QScrollBar::valueChanged,
                                             [this](int position) { simSpeed_ = position; })),
          // The pictures change at every pixel the car moves, hundreds of times
          // a second; the screen is shown the latest of them at a display's
          // pace, and at once when the run pauses or ends.
          pacer_(&form) {
        sincePump_.start();
    }
    // The run has ended, however it ended: the rows end with its final state.
    ~WindowRunHost() {
        QObject::disconnect(simSpeedFollower_);
        LatestRun.EndRun(recording_, SimulationState);
    }
    WindowRunHost(const WindowRunHost&) = delete;
    WindowRunHost& operator=(const WindowRunHost&) = delete;

    std::int32_t SimSpeedPosition() const { return simSpeed_; }

    // The car moved by a pixel (or it is the run's first step).
    void Redraw() {
        LatestRun.Record(recording_, SimulationState);
        if (FrameBitmap) {
            FrameBitmap->canvas().Pen.Color = clBlue;
        }
        DrawCar(SimulationState.CarX, SimulationState.CarY);
        PresentFrame();
        RestoreSlopeBackground();
        PlotSpeedPoint();
        PumpMessages(pacer_);
        ShowReadouts();
        sincePump_.restart();
    }

    void Quiet() {
        if (--untilClockCheck_ == 0) {
            untilClockCheck_ = StepsBetweenClockChecks;
            if (sincePump_.elapsed() >= MaxMillisecondsWithoutPump) {
                PumpMessages(pacer_);
                sincePump_.restart();
            }
        }
    }

    static bool KeepGoing() { return true; }

    // A restart in place begins new rows too, as a new run would.
    bool TakeRestart() {
        if (!std::exchange(restartInnermostRun, false)) {
            return false;
        }
        recording_ = LatestRun.BeginRun();
        return true;
    }

private:
    std::int32_t simSpeed_;
    QMetaObject::Connection simSpeedFollower_;
    PresentationPacer pacer_;
    QElapsedTimer sincePump_;
    std::int32_t untilClockCheck_ = StepsBetweenClockChecks;
    // Redraw takes this run's row first, before a run nested in the pump can move the state.
    RunRecording::RunId recording_ = LatestRun.BeginRun();
};

// Counts a run for as long as it is in progress, also if it is left by an exception.
class RunningScope {
public:
    RunningScope() { ++runsInProgress; }
    ~RunningScope() { --runsInProgress; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

} // namespace

int RunsInProgress() {
    return runsInProgress;
}

void PumpMessages(PresentationPacer& pacer) {
    pacer.PresentIfDue();
    Application::ProcessMessages();
    while (SimulationState.Paused) {
        pacer.Present();
        Application::WaitForMessage();
    }
}

void TForm1::Button1Click() {
    // After "ENDE" released the frame, a click still delivered starts nothing.
    if (!FrameBitmap) {
        return;
    }
    TSimulationState& s = SimulationState;
    if (runsInProgress >= MaxNestedRuns) {
        // No further level: the innermost run, whose pump got this click,
        // starts over (see MaxNestedRuns).
        ResetMotion(s);
        BeginSpeedTrace();
        restartInnermostRun = true;
        return;
    }
    {
        RunningScope running;
        ResetMotion(s);
        BeginSpeedTrace();
        WindowRunHost host(*this);
        RunDescentLoop(s, host);
        // The final read-outs include the last step's time.
        ShowReadouts();
    }
    CloseIfRequestedDuringRun();
}

namespace {
// "Pause" and "Weiter" share one place. The button that takes the clicked
// one's place takes its keyboard focus too, so the next Space toggles the
// pause again; hidden first, the clicked one would hand the focus on along
// the tab chain, to "Start".
void SwapPauseButtons(QPushButton* clicked, QPushButton* replacement) {
    replacement->show();
    if (clicked->hasFocus()) {
        replacement->setFocus(Qt::OtherFocusReason);
    }
    clicked->hide();
}
} // namespace

void TForm1::Button4Click() {
    SimulationState.Paused = true;
    SwapPauseButtons(Button4, Button5);
}

void TForm1::Button5Click() {
    SimulationState.Paused = false;
    SwapPauseButtons(Button5, Button4);
}
