#pragma once

// The loop of one descent, shared by the window's "Start" and by the command
// line, so both take exactly the same steps in the same order. The caller has
// already reset the motion (and started the chart trace); the loop computes the
// run's rolling friction, then per step:
//
//   MotionStep -> car anchor -> (anchor moved, or first step) host.Redraw()
//                                otherwise                   host.Quiet()
//   -> previous anchor := (CarX, CarY) -> time advance -> end test
//
// The host supplies what differs between window and command line:
//   std::int32_t SimSpeedPosition();  read afresh at every step
//   void Redraw();                    the car moved by a pixel: draw, pump, read-outs
//   void Quiet();                     a step without redraw; must be cheap
//   bool KeepGoing();                 a further condition beside the end test
// and may supply
//   bool TakeRestart();               asked after each Redraw() and Quiet(): true
//                                     when the motion was reset meanwhile and the
//                                     run starts over in place
// Each call has its own rolling friction and previous anchor, so a descent
// started from inside host.Redraw() (a nested run) leaves this one intact.

#include "scene/SlopeGeometry.h"
#include "simulation/MotionStep.h"

#include <concepts>
#include <cstdint>

template <class Host>
concept DescentHost = requires(Host& host) {
    { host.SimSpeedPosition() } -> std::convertible_to<std::int32_t>;
    host.Redraw();
    host.Quiet();
    { host.KeepGoing() } -> std::convertible_to<bool>;
};

template <class Host>
concept RestartableHost = requires(Host& host) {
    { host.TakeRestart() } -> std::convertible_to<bool>;
};

template <DescentHost Host> void RunDescentLoop(TSimulationState& s, Host& host) {
    AlphaTrig trig;
    TrackScale track;
    double rollDecel = RollDecel(s, trig.For(s.Alpha));
    bool havePrevious = false;
    PixelPoint previous;
    do {
        trig.For(s.Alpha);
        MotionStep(s, host.SimSpeedPosition(), rollDecel, trig);
        const PixelPoint anchor = CarAnchor(s.Distance, track.For(s.TrackKm), trig);
        s.CarX = anchor.X;
        s.CarY = anchor.Y;
        if (!havePrevious || anchor != previous) {
            host.Redraw();
        } else {
            host.Quiet();
        }
        if constexpr (RestartableHost<Host>) {
            if (host.TakeRestart()) {
                // Begun afresh as a new run would: its own rolling friction, no
                // previous anchor, and the reset time is not advanced.
                rollDecel = RollDecel(s, trig.For(s.Alpha));
                havePrevious = false;
                continue;
            }
        }
        // Read back from the record: a run nested in Redraw() may have moved it.
        previous = {s.CarX, s.CarY};
        havePrevious = true;
        AdvanceTime(s);
    } while (ContinueRun(s) && host.KeepGoing());
}

// Resets the motion as every run does at its start.
inline void ResetMotion(TSimulationState& s) {
    s.Stopped = false;
    s.Distance = 0;
    s.Speed = 0;
    s.Elapsed = 0;
}
