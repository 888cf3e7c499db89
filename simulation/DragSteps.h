#pragma once

// Steps with air drag, without the store and reload that rounds the speed.
//
// With air drag every step computes the acceleration from the speed, so the
// speed's chain is long: square, drag, difference, quotient, rounding the
// acceleration to double, product with the time step, sum, rounding the speed
// to double. Each rounding to double was a store and a reload (about 14
// cycles). The distance and the time do not feed back into the speed, so
// their round trips run beside the chain and cost nothing; the two on the
// speed's chain do.
//
// The speed's rounding goes the way BinadeSteps.h describes: the speed v of
// binade e is carried as S = M + v with M = 3 * 2^(e+10), so the 64-bit sum
// S + p rounds v + p onto v's double grid by itself (ties to even, as M ends
// in zeros far above that grid) as long as v + p stays in binade e, and
// S + p - M gives the new speed exactly. The plain step rounds twice, to 64
// bits and then to 53; the single rounding here differs from that only when
// the 64-bit sum r = v + p lies exactly halfway between two doubles. The
// step computes r beside the chain and gives up when it is halfway; a branch
// that is almost never taken keeps r off the chain.
//
// The acceleration y, a 64-bit value, is rounded to double once, as the store
// did: (y + Ma) - Ma with Ma = 3 * 2^(ea+10) for its binade ea, two additions
// in registers instead of the round trip.
//
// Each of these holds only while its value stays in the binade chosen for it,
// and a value that leaves it shows itself: rounded onto a binade's grid, a
// value from outside lands on or beyond the binade's edge. So the step is
// checked after the fact, beside the chain: both values strictly inside their
// binades, the 64-bit sum not halfway, and the distance still in the anchor's
// span. A step that fails is dropped, and the caller takes it the plain way.
// Measured (bench/StepLoopBench.cpp, DefaultWithAirDrag): 0.93 to 0.95 x the
// step that rounds by stores. Two additions per rounding cost nearly what the
// round trip did; the chain's 64-bit quotient, which no addition replaces,
// is most of what is left.

#include "simulation/BinadeSteps.h"
#include "simulation/Extended.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace descent {

// What only a call into the host can change, as the drag step uses it.
struct DragTerms {
    double TimeStep;
    Extended Downhill;
    Extended DragFactor;
    double Mass;
    double RollDecel;
};

// The loop-carried values of a step with air drag; Accel is the latest step's.
struct DragCarried {
    double Accel;
    double Speed;
    double Distance;
    double Elapsed;
};

// Takes up to `most` steps from `v` while the distance stays in [from, below),
// each with its time advance; returns how many. Stops before the first step
// whose speed or acceleration leaves the binade of the values it started with,
// or whose speed's 64-bit sum lies halfway between two doubles; 0 when the
// values cannot be kept offset at all. Each step's result is that of the plain
// step to the last bit.
template <bool WithRollDecel>
inline std::int64_t DragSteps(DragCarried& v, const DragTerms& f, double from, double below,
                              std::int64_t most) {
    if constexpr (std::numeric_limits<Extended>::digits != 64) {
        return 0; // one rounding per sum: nothing to gain
    }
    if (most <= 0 || !OffsetFits(v.Speed) || !OffsetFits(v.Accel) || !std::isfinite(f.TimeStep)) {
        return 0;
    }
    const Binade sb = BinadeOf(v.Speed);
    const Binade ab = BinadeOf(v.Accel);
    // The constants of the loop, all doubles (powers of two, or three times
    // one), read from memory at every step: a double operand costs the x87
    // unit nothing, while the compiler would otherwise hold them in 80-bit
    // spill slots and reload them whole.
    struct Constants {
        double SpeedOffset, AccelOffset, SpeedLow, SpeedHigh, HalfUlp, AccelLow, AccelHigh;
        double TimeStep, Mass, RollDecel;
    } c{sb.Offset,
        ab.Offset,
        static_cast<double>(sb.Low),
        static_cast<double>(2 * sb.Low),
        static_cast<double>(sb.Ulp / 2),
        static_cast<double>(ab.Low),
        static_cast<double>(2 * ab.Low),
        f.TimeStep,
        f.Mass,
        f.RollDecel};

    Extended speed = v.Speed;
    Extended offsetSpeed = c.SpeedOffset + speed; // exact: both on the binade's double grid
    double accel = v.Accel; // only the last step's is wanted: kept off the x87 stack
    double distance = v.Distance;
    double elapsed = v.Elapsed;
    std::int64_t taken = 0;
    for (; taken < most; ++taken) {
        asm("" : "+m"(c)); // see Constants
        const Extended drag = (speed * speed) * f.DragFactor;
        Extended y = (f.Downhill - drag) / c.Mass;
        if constexpr (WithRollDecel) {
            y = y - c.RollDecel;
        }
        const Extended nextAccel = (y + c.AccelOffset) - c.AccelOffset;
        const Extended increment = nextAccel * c.TimeStep;
        const Extended nextOffsetSpeed = offsetSpeed + increment;
        const Extended nextSpeed = nextOffsetSpeed - c.SpeedOffset;
        const auto nextDistance = static_cast<double>(nextSpeed * c.TimeStep + distance);
        // Beside the chain: the plain step's 64-bit sum, and whether this step
        // stayed where its roundings hold.
        const Extended sum = speed + increment;
        const Extended accelSize = std::fabs(nextAccel);
        const Extended speedSize = std::fabs(nextSpeed);
        const bool holds = (accelSize > c.AccelLow) & (accelSize < c.AccelHigh) &
                           (speedSize > c.SpeedLow) & (speedSize < c.SpeedHigh) &
                           (std::fabs(sum - nextSpeed) < c.HalfUlp) & (nextDistance < below) &
                           (nextDistance >= from);
        if (!holds) [[unlikely]] {
            break;
        }
        accel = static_cast<double>(nextAccel); // exact: a double's value
        speed = nextSpeed;
        offsetSpeed = nextOffsetSpeed;
        distance = nextDistance;
        elapsed = static_cast<double>(static_cast<Extended>(elapsed) + c.TimeStep);
    }
    v = {accel, static_cast<double>(speed), distance, elapsed};
    return taken;
}

} // namespace descent
