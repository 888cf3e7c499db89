#pragma once

// What the window does during one run, beside the descent's arithmetic: a
// frame at every pixel the car moves (recorded row, scene, trace, message
// pump, read-outs), a pump now and then in the steps between, pauses, and the
// real-time pace. The program's run, the tests and the benchmarks all draw
// their frames through here.

#include "simulation/RunRecording.h"
#include "ui/WindowRuns.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>
#include <cstdint>

class TForm1;
class PresentationPacer;

class WindowRun {
public:
    // Counts the run among the window's runs and begins its rows; the motion
    // and the trace have been reset.
    explicit WindowRun(TForm1& form);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // The simulation-speed slider's position, current at every step.
    std::int32_t SimSpeedPosition() const { return simSpeed_; }

    // The car moved by a pixel (or it is the run's first step): the row is
    // recorded, the car drawn and shown, the slope restored, the trace
    // extended, events handled (waiting while paused, and for the wall clock
    // under a pace), the read-outs written.
    void Frame();
    // How many steps in which the car does not move may pass before CheckIn.
    static std::int64_t QuietSteps();
    // After QuietSteps steps without a move: handles events once the window
    // has gone a while without. Under a pace it also waits for the wall
    // clock, so a car that moves no pixel keeps the pace too, and brings the
    // read-outs to the screen several times a second.
    void CheckIn();
    // True once if "Start" at the nesting limit has asked this run, the
    // innermost, to begin again in place; begins new rows then.
    bool TakeRestart();

private:
    // Handles waiting events, then waits while the run is paused (and, with
    // `paced`, until the wall clock has caught up with Elapsed).
    void Pump(bool paced);
    // How far (in nanoseconds of the pace's clock) the run's Elapsed is ahead
    // of the clock.
    double Ahead() const;
    // The pace's clock (see WindowRuns::ClockRate), in nanoseconds.
    double ClockNanoseconds() const;
    // Waits, handling events, until the wall clock reaches the run's Elapsed,
    // or the run is stopped or paused or another run began meanwhile. A run
    // held up far behind the clock is anchored anew instead.
    void WaitForWallClock(std::uint64_t runsBegunBefore);
    // From now on the wall clock and Elapsed advance together.
    void AnchorClock();
    bool Paced();

    WindowRuns& runs_;
    WindowRuns::Scope scope_;
    PresentationPacer& pacer_;
    std::int32_t simSpeed_;
    QMetaObject::Connection simSpeedFollower_;
    QElapsedTimer sincePump_;
    // The row of this run's frames, taken first, before a run nested in the
    // pump can move the state.
    RunRecording::RunId recording_;
    // Under a pace: the time of the pace's clock at which Elapsed was
    // `anchorElapsed_`; pauses push it on by their length, hold-ups and a
    // change of the pace anchor it anew.
    double pace_ = 0;
    QElapsedTimer clock_;
    double anchorNanoseconds_ = 0;
    double anchorElapsed_ = 0;
    QTimer wake_;
    // Since the read-outs were last brought to the screen in a paced run.
    QElapsedTimer sinceReadouts_;
};
