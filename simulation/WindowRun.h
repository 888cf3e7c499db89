#pragma once

// What the window does during one run, beside the descent's arithmetic: a
// frame at every pixel the car moves (recorded row, scene, trace, message
// pump, read-outs), a pump now and then in the steps between, pauses, and the
// real-time pace. The program's run, the tests and the benchmarks all draw
// their frames through here.
//
// A run as fast as the processor allows moves the car by a pixel every tenth
// of a millisecond or so, far more often than anyone can see or click. So a
// frame handles events only once a millisecond has passed since the last
// handling, and the scene, which nothing but the screen and the handlers
// look at, is composed only for such a frame: each frame shows the car on
// the slope afresh, so the frames in between would all be overwritten unseen.
// Every frame still records its row, extends the trace and takes its
// read-outs. Before any handling of events, and when the run ends, a frame
// whose scene was passed over is composed, so the screen and every handler
// see the scene exactly as if each frame had drawn it.

#include "simulation/PixelPoint.h"
#include "simulation/RunRecording.h"
#include "ui/WindowRuns.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>
#include <cstdint>
#include <optional>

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
    // recorded, the trace extended and the read-outs taken; when events are
    // due (see above), the car is drawn and shown, the slope restored, and
    // events handled (waiting while paused, and for the wall clock under a
    // pace).
    void Frame();
    // How many steps in which the car does not move may pass before CheckIn.
    std::int64_t QuietSteps() const { return quietSteps_; }
    // After QuietSteps steps without a move: handles events once the window
    // has gone a while without. Under a pace it also waits for the wall
    // clock, so a car that moves no pixel keeps the pace too, and brings the
    // read-outs to the screen several times a second.
    void CheckIn();
    // True once if "Start" at the nesting limit has asked this run, the
    // innermost, to begin again in place; begins new rows then.
    bool TakeRestart();

private:
    // Composes the scene of a frame that passed it over, if any: the car
    // drawn into the frame, the frame shown in the scene, the slope restored.
    void CatchUpScene();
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
    // Since the loop last called in (see QuietSteps).
    QElapsedTimer sinceCall_;
    std::int64_t quietSteps_ = 0;
    // The run's first frame handles events whenever it comes, as does the
    // first after a restart in place.
    bool pumpNextFrame_ = true;
    // Where the last frame put the car, if its scene is not composed yet.
    std::optional<PixelPoint> sceneBehind_;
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
