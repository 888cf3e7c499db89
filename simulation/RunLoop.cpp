// The run: one descent of the car inside the "Start" button's click handler.
// There is no thread: the loop computes steps as fast as it can (or, under a
// pace such as "Echtzeit", waits for the wall clock) and lets the window
// handle its events only inside its message pump, so every handler, a second
// "Start" among them, may run in the middle of a run. What the window does at
// each step is WindowRun's (WindowRun.h).

#include "simulation/RunLoop.h"

#include "chart/ChartDrawing.h"
#include "scene/FrameBuffers.h"
#include "simulation/DescentLoop.h"
#include "simulation/RunTableRow.h"
#include "simulation/WindowReadouts.h"
#include "simulation/WindowRun.h"
#include "ui/Unit1.h"

namespace {

// The descent loop's view of a window run.
class WindowRunHost {
public:
    explicit WindowRunHost(WindowRun& run) : run_(run) {}

    std::int32_t SimSpeedPosition() const { return run_.SimSpeedPosition(); }
    void CarMoved() { run_.Frame(); }
    std::int64_t QuietSteps() const { return run_.QuietSteps(); }
    void CheckIn() { run_.CheckIn(); }
    static bool KeepGoing() { return true; }
    // A restart in place begins new rows too, as a new run would.
    bool TakeRestart() { return run_.TakeRestart(); }

private:
    WindowRun& run_;
};

} // namespace

void TForm1::Button1Click() {
    // After "ENDE" released the frame, a click still delivered starts nothing.
    if (!FrameBitmap) {
        return;
    }
    TSimulationState& s = SimulationState;
    if (Runs().InProgress() >= MaxNestedRuns) {
        // No further level: the innermost run, whose pump got this click,
        // starts over (see MaxNestedRuns).
        ResetMotion(s);
        BeginSpeedTrace();
        Runs().RestartInnermost();
        return;
    }
    RunTableRow::InnermostRestarted(s);
    ResetMotion(s);
    BeginSpeedTrace();
    RunTableRow row(*this);
    // Its end brings the screen up to date and, after the last run, closes
    // the window if that was asked for meanwhile.
    WindowRun run(*this);
    WindowRunHost host(run);
    row.Ended(s, RunDescentLoop(s, host));
    // The final read-outs include the last step's time.
    ShowReadouts();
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
