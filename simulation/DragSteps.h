#pragma once

// Steps with air drag, with the plain step's arithmetic off the speed's chain.
//
// With air drag every step computes the acceleration from the speed, so the
// plain step's chain is long: square, drag, difference, quotient, rounding the
// acceleration to double, product with the time step, sum, rounding the speed
// to double, each rounding a store and a reload (about 14 cycles). Only the
// speed feeds the next step; the distance, the time and the acceleration
// itself run beside the chain and cost nothing but room in the unit.
//
// So the chain computes only what the new speed needs, the cheapest way:
// - The increment. The plain increment is p = double((D - drag) / m - r) * dt.
//   The chain takes q = (P - drag) * s instead, with P = D - m * r and
//   s = dt / m worked out once: one product for a quotient, a difference, a
//   rounding and a product. q differs from p only in its last bits.
// - The speed's rounding goes the way BinadeSteps.h describes: the speed v of
//   binade e is carried as S = M + v with M = 3 * 2^(e+10), so the 64-bit sum
//   S + q rounds v + q onto v's double grid by itself (ties to even, as M ends
//   in zeros far above that grid) as long as v + q stays in binade e, and
//   S + q - M gives the new speed exactly.
// The chain is then square, product, difference, product, sum, difference:
// no quotient and no trip through memory.
//
// Beside the chain, each step does the plain step's arithmetic from the same
// drag: the acceleration rounded to double once, as the store did
// ((y + Ma) - Ma with Ma = 3 * 2^(ea+10) for its binade ea), and the plain
// 64-bit sum r = v + p. The new speed v' is the plain step's whenever it lies
// less than half an ulp from r: then it is the double nearest to r, and r is
// not halfway between two doubles.
// That also covers both differences from the plain step: q for p (which moves
// the sum by far less than an ulp, and matters only where it carries the sum
// across a halfway point) and one rounding for two (which differs only when r
// is halfway). The check also needs the speed and the acceleration strictly
// inside the binades they started in (where the offsets and the half ulp
// hold; a value that leaves shows itself, as rounded onto a binade's grid a
// value from outside lands on or beyond the binade's edge), and the distance
// in the anchor's span. A step that fails is dropped, and the caller takes it
// the plain way. Since every step is checked against the plain step's own
// result, the chain's shortcuts cost nothing in exactness, and the check is
// off the chain: a branch that is almost never taken.
// Measured (bench/StepLoopBench.cpp, DefaultWithAirDrag): docs/testing.md.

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
// or whose new speed is not the plain step's; 0 when the values cannot be
// kept offset at all. Each step's result is that of the plain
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
        WithRollDecel ? f.RollDecel : 0.0};

    // The speed's chain takes the step's increment from a shorter formula:
    // (pull - drag) * scale, one product where the plain step divides by the
    // mass, takes the rolling friction off, rounds to double and multiplies by
    // the time step. Its last bits may differ from the plain increment's, but
    // it decides the new speed only where the two straddle the point halfway
    // between two doubles, which the check below sees.
    const Extended pull = f.Downhill - static_cast<Extended>(f.Mass) * c.RollDecel;
    const Extended scale = static_cast<Extended>(f.TimeStep) / f.Mass;

    Extended speed = v.Speed;
    Extended offsetSpeed = c.SpeedOffset + speed; // exact: both on the binade's double grid
    double accel = v.Accel; // only the last step's is wanted: kept off the x87 stack
    double distance = v.Distance;
    double elapsed = v.Elapsed;
    std::int64_t taken = 0;
    for (; taken < most; ++taken) {
        asm("" : "+m"(c)); // see Constants
        const Extended drag = (speed * speed) * f.DragFactor;
        // On the chain: the new speed, rounded onto its double grid.
        const Extended nextOffsetSpeed = offsetSpeed + (pull - drag) * scale;
        const Extended nextSpeed = nextOffsetSpeed - c.SpeedOffset;
        const auto nextDistance = static_cast<double>(nextSpeed * c.TimeStep + distance);
        // Beside the chain: the plain step's acceleration, rounded to double,
        // its 64-bit sum with the speed, and whether this step stayed where
        // the roundings hold and the new speed is the one that sum rounds to.
        Extended y = (f.Downhill - drag) / c.Mass;
        if constexpr (WithRollDecel) {
            y = y - c.RollDecel;
        }
        const Extended nextAccel = (y + c.AccelOffset) - c.AccelOffset;
        const Extended sum = speed + nextAccel * c.TimeStep;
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
