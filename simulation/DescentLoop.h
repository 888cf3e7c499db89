#pragma once

// The loop of one descent, shared by the window's "Start" and by the command
// line, so both take exactly the same steps in the same order. The caller has
// already reset the motion (and started the chart trace); the loop computes the
// run's rolling friction, then, in effect, per step:
//
//   MotionStep -> car anchor -> (anchor moved, or first step) host.CarMoved()
//                               otherwise, once QuietSteps() such steps went by,
//                                                             host.CheckIn()
//   -> previous anchor := (CarX, CarY) -> time advance -> end test
//
// The host supplies what differs between window and command line:
//   std::int32_t SimSpeedPosition();  the simulation-speed slider's position
//   std::int64_t QuietSteps();        how many steps without a move may pass
//                                     before CheckIn() (below 1 counts as 1)
//   void CarMoved();                  the car moved by a pixel, or the run's
//                                     first step: draw, pump, read-outs, a row
//   void CheckIn();                   QuietSteps() steps went by without a move
//   bool KeepGoing();                 a further condition beside the end test
// and may supply
//   double ElapsedLimit();            the run also ends once Elapsed is no
//                                     longer below this (the end test's place)
//   bool TakeRestart();               true when the motion was reset during
//                                     the last call and the run starts over in
//                                     place
//
// Between two calls into the host nothing can change a parameter: no handler
// runs, and a host changes nothing but in its calls. So the loop asks
// SimSpeedPosition(), QuietSteps(), KeepGoing() and ElapsedLimit() only at the
// run's start and after each call, and works out once per such stretch what
// only a call can change (the angle's functions, TimeStep, the downhill term,
// the drag factor; without air drag the acceleration itself). A parameter
// changed in a call therefore counts from the next step, as it always did.
// Within the stretch Speed, Distance and Elapsed live in local variables and
// are written back to the record before every call; after the call everything
// is read back from the record, since a run nested in the call, or a handler,
// may have changed it. The arithmetic of a step, its order and each rounding
// are exactly MotionStep's; only what is recomputed differs.
//
// Rounding the car's anchor at every step would put two rounded products on
// each step. Instead the loop keeps the exact span of distances over which the
// anchor stays the same (AnchorSpanAt) and rounds only when the distance
// leaves it; a distance the span cannot vouch for (none known yet, the car
// rolling back, a value out of range or not a number) is rounded as before.
//
// Without air drag the acceleration is constant, and on the binade path
// (DescentPath.h chooses it) the quiet steps run as runs of binade steps
// (BinadeSteps.h): each value kept offset so that one addition a step rounds it
// as the store to a double did, with the same bits. With air drag that path
// takes drag steps (DragSteps.h), which round the speed and the acceleration
// the same way and leave only the distance and the time to the store.
//
// Each call has its own rolling friction and previous anchor, so a descent
// started from inside a host call (a nested run) leaves this one intact.
// Returns the number of steps taken.

#include "scene/SlopeGeometry.h"
#include "simulation/BinadeSteps.h"
#include "simulation/BitCast.h"
#include "simulation/DescentPath.h"
#include "simulation/DragSteps.h"
#include "simulation/MotionStep.h"
#include "simulation/StepLoopFunction.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

template <class Host>
concept DescentHost = requires(Host& host) {
    { host.SimSpeedPosition() } -> std::convertible_to<std::int32_t>;
    { host.QuietSteps() } -> std::convertible_to<std::int64_t>;
    host.CarMoved();
    host.CheckIn();
    { host.KeepGoing() } -> std::convertible_to<bool>;
};

template <class Host>
concept RestartableHost = requires(Host& host) {
    { host.TakeRestart() } -> std::convertible_to<bool>;
};

template <class Host>
concept TimeLimitedHost = requires(Host& host) {
    { host.ElapsedLimit() } -> std::convertible_to<double>;
};

namespace descent {

// What only a call into the host can change, worked out once per stretch in
// MotionStep's arithmetic.
struct Stretch {
    double TimeStep = 0;
    Extended Downhill = 0;   // sin(Alpha) x (g x Mass), kept at working precision
    Extended DragFactor = 0; // (((AirFriction x 0.5) x Cw) x AirDensity) x Area
    double Mass = 0;
    double RollDecel = 0;
    double TrackEnd = 0; // 1000 x TrackKm, as the end test compares it
    double ElapsedLimit = std::numeric_limits<double>::infinity();

    Stretch(const TSimulationState& s, std::int32_t simSpeedPosition, double rollDecel,
            const AlphaTrig& trig)
        : TimeStep(TimeStepFor(simSpeedPosition)), Downhill(trig.Sin * (physics::Gravity * s.Mass)),
          DragFactor((((s.AirFriction * Extended{0.5L}) * s.Cw) * s.AirDensity) * s.Area),
          Mass(s.Mass), RollDecel(rollDecel), TrackEnd(static_cast<double>(1000 * s.TrackKm)) {}

    // True when the rolling friction is +0 (switched off), whose subtraction
    // leaves every value as it is, -0 included.
    bool NoRollDecel() const { return BitCast<std::uint64_t>(RollDecel) == 0; }

    double AccelAt(double speed) const {
        const Extended drag = (static_cast<Extended>(speed) * speed) * DragFactor;
        return static_cast<double>((Downhill - drag) / Mass - RollDecel);
    }
};

// The loop-carried values of the motion.
struct Motion {
    double Accel;
    double Speed;
    double Distance;
    double Elapsed;
};

// Without a drag factor the drag is a zero of one fixed sign for every finite
// speed (the square of a finite double is finite and not negative at working
// precision), so the acceleration m.Accel of the next step is that of every
// step after it too. How many steps
// surely keep the speed far below where its square could overflow (where
// Extended is a plain double): each step adds at most |Accel x TimeStep|, and
// over at most 2^50 steps the roundings add less than a seventh. Zero when the
// shortcut does not apply.
inline std::int64_t ConstantAccelSteps(const Stretch& f, const Motion& m) {
    constexpr double speedBound = 1e149;
    constexpr std::int64_t maxSteps = std::int64_t{1} << 50;
    if (f.DragFactor != 0 || !std::isfinite(f.TimeStep) || !std::isfinite(m.Accel) ||
        !(std::fabs(m.Speed) < speedBound)) {
        return 0;
    }
    const double gain = 2 * std::fabs(m.Accel) * std::fabs(f.TimeStep);
    if (gain == 0) {
        return maxSteps;
    }
    const double steps = (speedBound - std::fabs(m.Speed)) / gain;
    return steps >= static_cast<double>(maxSteps) ? maxSteps : static_cast<std::int64_t>(steps);
}

// How many more time advances surely leave Elapsed below `limit`: each adds
// TimeStep and a rounding of at most half an ulp of the sum, and the quotient
// below is shortened by more than its own rounding. Zero when there is doubt.
inline std::int64_t AdvancesBelowLimit(const Stretch& f, double elapsed) {
    constexpr std::int64_t maxSteps = std::int64_t{1} << 50;
    const double limit = f.ElapsedLimit;
    if (limit == std::numeric_limits<double>::infinity() && std::isfinite(elapsed) &&
        std::isfinite(f.TimeStep)) {
        return maxSteps;
    }
    if (!(elapsed < limit) || !std::isfinite(limit) || !std::isfinite(elapsed) ||
        !(f.TimeStep > 0) || !std::isfinite(f.TimeStep)) {
        return 0;
    }
    const double ulp =
        std::nextafter(2 * std::fabs(limit), std::numeric_limits<double>::infinity()) -
        2 * std::fabs(limit);
    const double advances = (limit - elapsed) / (f.TimeStep + ulp) * (1 - 1e-9) - 2;
    if (!(advances >= 1)) {
        return 0;
    }
    return advances >= static_cast<double>(maxSteps) ? maxSteps
                                                     : static_cast<std::int64_t>(advances);
}

enum class QuietEnd {
    Left,      // the distance left the anchor's span or reached the end of the track;
               // the step waits for its anchor, the time advance and the end test
    Countdown, // the step used the last of `left`; time not yet advanced
};

// Steps while the anchor surely stays in its span and the track is not yet
// covered, at most `left` of them. Every step's arithmetic is MotionStep's, the
// time advance AdvanceTime's. The end test is not needed here: the distance
// part is the span's upper bound, and the caller shortens `left` so that the
// time limit cannot be reached.
template <bool ConstantAccel, bool WithRollDecel>
DOWNHILL_STEP_LOOP inline QuietEnd QuietRun(Motion& m, const Stretch& f, const AnchorSpan& span,
                                            std::int64_t& left) {
    double accel = m.Accel;
    double speed = m.Speed;
    double distance = m.Distance;
    double elapsed = m.Elapsed;
    const double timeStep = f.TimeStep;
    const double from = span.From;
    const double below = std::min(span.Below, f.TrackEnd);
    std::int64_t count = left;
    QuietEnd end;
    for (;;) {
        if constexpr (!ConstantAccel) {
            if constexpr (WithRollDecel) {
                accel = f.AccelAt(speed);
            } else {
                // Subtracting a rolling friction of +0 gives back its operand
                // exactly, so the step leaves it out (see Stretch::NoRollDecel).
                const Extended drag = (static_cast<Extended>(speed) * speed) * f.DragFactor;
                accel = static_cast<double>((f.Downhill - drag) / f.Mass);
            }
        }
        speed = static_cast<double>(static_cast<Extended>(accel) * timeStep + speed);
        distance = static_cast<double>(static_cast<Extended>(speed) * timeStep + distance);
        if (!(distance < below && distance >= from)) {
            end = QuietEnd::Left;
            break;
        }
        if (--count == 0) {
            end = QuietEnd::Countdown;
            break;
        }
        elapsed = static_cast<double>(static_cast<Extended>(elapsed) + timeStep);
    }
    m = {accel, speed, distance, elapsed};
    left = count;
    return end;
}

// Quiet steps as runs of a faster kernel and short bursts of plain steps
// where it stops. `runOf(m, below, most)` takes at most `most` steps from `m`,
// each with its time advance, none of them leaving the anchor's span or
// reaching `below`, and returns how many; a run of zero means it cannot go on
// from here. Ends as QuietRun<ConstantAccel, WithRollDecel> does, in the same
// state. `burstAfterRun` is the burst after a run of at least 64 steps, where
// the kernel stopped at the one step it cannot take.
template <bool ConstantAccel, bool WithRollDecel, class Kernel>
inline QuietEnd QuietRunInRuns(Motion& m, const Stretch& f, const AnchorSpan& span,
                               std::int64_t& left, std::int64_t burstAfterRun, Kernel runOf) {
    constexpr std::int64_t plainBurst = 32;
    constexpr std::int64_t goodRun = 64;
    const double below = std::min(span.Below, f.TrackEnd);
    for (;;) {
        // The countdown's last step is a plain one: it leaves time unadvanced.
        const std::int64_t taken = runOf(m, below, left - 1);
        left -= taken;
        std::int64_t burst = std::min(left, taken >= goodRun ? burstAfterRun : plainBurst);
        const std::int64_t planned = burst;
        const QuietEnd end = QuietRun<ConstantAccel, WithRollDecel>(m, f, span, burst);
        left -= planned - burst;
        if (end == QuietEnd::Left || left == 0) {
            return end;
        }
        // The burst ran out before the countdown did: its last step still
        // takes its time advance.
        m.Elapsed = static_cast<double>(static_cast<Extended>(m.Elapsed) + f.TimeStep);
    }
}

// The quiet steps of a stretch without air drag on the binade path: runs of
// binade steps (BinadeSteps.h) wherever one can be planned, and short bursts of
// plain steps around the points where none can (a value at the edge of its
// binade, the end of the anchor's span, the countdown's last step).
inline QuietEnd QuietRunByBinades(Motion& m, const Stretch& f, const AnchorSpan& span,
                                  std::int64_t& left, bool vectorDistance) {
    return QuietRunInRuns<true, true>(
        m, f, span, left, 32, [&](Motion& at, double below, std::int64_t most) {
            Carried v{at.Speed, at.Distance, at.Elapsed};
            const std::int64_t taken =
                BinadeSteps(v, at.Accel, f.TimeStep, span.From, below, most, vectorDistance);
            at.Speed = v.Speed;
            at.Distance = v.Distance;
            at.Elapsed = v.Elapsed;
            return taken;
        });
}

// The quiet steps of a stretch with air drag on the binade path: runs of drag
// steps (DragSteps.h), each ended by the step that would leave their binades
// or the anchor's span, which is then taken the plain way, with a burst of
// plain steps where the drag steps hardly got going (a speed near zero, a
// value at the edge of its binade).
template <bool WithRollDecel>
inline QuietEnd QuietRunWithDragByBinades(Motion& m, const Stretch& f, const AnchorSpan& span,
                                          std::int64_t& left) {
    const DragTerms terms{f.TimeStep, f.Downhill, f.DragFactor, f.Mass, f.RollDecel};
    return QuietRunInRuns<false, WithRollDecel>(
        m, f, span, left, 1, [&](Motion& at, double below, std::int64_t most) {
            DragCarried v{at.Accel, at.Speed, at.Distance, at.Elapsed};
            const std::int64_t taken = DragSteps<WithRollDecel>(v, terms, span.From, below, most);
            at = {v.Accel, v.Speed, v.Distance, v.Elapsed};
            return taken;
        });
}

} // namespace descent

template <DescentHost Host> std::int64_t RunDescentLoop(TSimulationState& s, Host& host) {
    using namespace descent;
    constexpr bool timeLimited = TimeLimitedHost<Host>;
    AlphaTrig trig;
    TrackScale track;
    double rollDecel = RollDecel(s, trig.For(s.Alpha));
    bool havePrevious = false;
    PixelPoint previous;
    std::int64_t steps = 0;
    const DescentPath path = ActiveDescentPath();
    const bool byBinades = path != DescentPath::PerStep;
    const bool vectorDistance = path == DescentPath::Vector;
    // The end test as it stands after a call into the host, on the record.
    const auto goesOn = [&] {
        if (!(ContinueRun(s) && host.KeepGoing())) {
            return false;
        }
        if constexpr (timeLimited) {
            return s.Elapsed < static_cast<double>(host.ElapsedLimit());
        }
        return true;
    };
    for (;;) {
        // A stretch: from the run's start, or a call into the host, to the next call.
        trig.For(s.Alpha);
        Stretch f(s, host.SimSpeedPosition(), rollDecel, trig);
        if constexpr (timeLimited) {
            f.ElapsedLimit = host.ElapsedLimit();
        }
        const TrackScale& scale = track.For(s.TrackKm);
        std::int64_t quietLeft = std::max<std::int64_t>(1, host.QuietSteps());
        Motion m{s.Accel, s.Speed, s.Distance, s.Elapsed};
        AnchorSpan span; // none yet: the stretch's first step rounds its anchor
        PixelPoint anchor;
        bool callHost = false;
        bool moved = false;
        while (!callHost) {
            // Quiet steps, as many as the span, the countdown and the time limit allow.
            std::int64_t planned = quietLeft;
            if constexpr (timeLimited) {
                // The last of them advances no time here (see QuietRun).
                planned = std::min(planned, AdvancesBelowLimit(f, m.Elapsed) + 1);
            }
            // The next step's acceleration, whichever way the steps go on.
            m.Accel = f.AccelAt(m.Speed);
            const std::int64_t constantSteps = ConstantAccelSteps(f, m);
            std::int64_t left = planned;
            QuietEnd end;
            if (constantSteps > 0) {
                left = std::min(planned, constantSteps);
                planned = left;
                end = byBinades ? QuietRunByBinades(m, f, span, left, vectorDistance)
                                : QuietRun<true, true>(m, f, span, left);
            } else if (f.NoRollDecel()) {
                end = byBinades ? QuietRunWithDragByBinades<false>(m, f, span, left)
                                : QuietRun<false, false>(m, f, span, left);
            } else {
                end = byBinades ? QuietRunWithDragByBinades<true>(m, f, span, left)
                                : QuietRun<false, true>(m, f, span, left);
            }
            steps += planned - left;
            quietLeft -= planned - left;
            if (end == QuietEnd::Left) {
                // This step is not counted yet: its anchor decides what it is.
                ++steps;
                anchor = CarAnchor(m.Distance, scale, trig);
                if (!havePrevious || anchor != previous) {
                    moved = true;
                    callHost = true;
                    break;
                }
                span = AnchorSpanAt(m.Distance, scale, trig);
                --quietLeft;
            }
            if (quietLeft == 0) {
                anchor = previous;
                callHost = true;
                break;
            }
            // The rest of a quiet step: time advance and end test.
            m.Elapsed = static_cast<double>(static_cast<Extended>(m.Elapsed) + f.TimeStep);
            if (!(f.TrackEnd > m.Distance && (!timeLimited || m.Elapsed < f.ElapsedLimit))) {
                break;
            }
        }

        s.TimeStep = f.TimeStep;
        s.Accel = m.Accel;
        s.Speed = m.Speed;
        s.Distance = m.Distance;
        s.Elapsed = m.Elapsed;
        if (!callHost) {
            return steps; // the end test ended the run after a quiet step
        }
        s.CarX = anchor.X;
        s.CarY = anchor.Y;
        if (moved) {
            host.CarMoved();
        } else {
            host.CheckIn();
        }
        if constexpr (RestartableHost<Host>) {
            if (host.TakeRestart()) {
                // Begun afresh as a new run would: its own rolling friction, no
                // previous anchor, and the reset time is not advanced.
                rollDecel = RollDecel(s, trig.For(s.Alpha));
                havePrevious = false;
                if (!goesOn()) {
                    return steps;
                }
                continue;
            }
        }
        // Read back from the record: a run nested in the call may have moved it.
        previous = {s.CarX, s.CarY};
        havePrevious = true;
        AdvanceTime(s);
        if (!goesOn()) {
            return steps;
        }
    }
}

// Resets the motion as every run does at its start.
inline void ResetMotion(TSimulationState& s) {
    s.Stopped = false;
    s.Distance = 0;
    s.Speed = 0;
    s.Elapsed = 0;
}
