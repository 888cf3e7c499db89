#pragma once

// Steps without air drag at one addition per loop-carried value.
//
// Without air drag the acceleration is the same at every step, and a step is
//   speed    = double(Extended(accel) * timeStep + speed)
//   distance = double(Extended(speed) * timeStep + distance)
//   elapsed  = double(Extended(elapsed) + timeStep)
// Each sum is rounded twice: to the 64-bit significand of the working
// precision, then to double. Done literally on the x87 unit, the second
// rounding is a store to memory and a reload, about 14 cycles on each value's
// chain, more than twice the 6 cycles of the addition itself, which is the
// floor of a step that keeps these roundings.
//
// The idea: keep each value v not as itself but as M + v, with
// M = 3 * 2^(e+10) for v's binade e (2^e <= |v| < 2^(e+1)). M + v then lies in
// binade e+11, whose 64-bit grid (spacing 2^(e+11-63)) is exactly the double
// grid of binade e (spacing 2^(e-52)). So the plain 64-bit addition
// (M + v) + i rounds the sum onto v's double grid by itself, with no store.
//
// Why the bits are the same, for sums that stay inside binade e:
// - The first rounding. v lies on the 64-bit grid g = 2^(e-63) of its binade
//   with an even quotient, so rounding v + i onto g, ties to even, gives
//   v + r(i), where r rounds i alone onto g, ties to even. For a constant
//   increment (the speed's and the time's) r(i) is worked out once per binade;
//   for the distance, r(p) of each step's product p. r(x) = (x + C) - C with
//   C = 3 * 2^(e-1), for |x| < 2^(e-2): x + C lies in binade e, whose 64-bit
//   grid is g, C's quotient by g (3 * 2^62) is even, and the subtraction is exact.
// - The second rounding. M's quotient by the double grid 2^(e-52) is 3 * 2^62,
//   even, so rounding M + (v + r(i)) onto that grid, ties to even, is M plus
//   v + r(i) rounded to double; that grid is also where the 64-bit addition
//   rounds, as M + v + r(i) stays in binade e+11.
// - Taking M off again is exact: both lie on the grid and the difference is v.
//
// The constant increments need not even be added one rounding at a time. v
// lies on its double grid u = 2^(e-52), so rounding v + r(i) onto u is
// v + d with d = r(i) rounded onto u, the same at every step, unless r(i) lies
// exactly halfway between two points of u: then the tie goes to the even one,
// which depends on v. Without such a tie the speed after k steps is exactly
// speed + k x d (a point of u inside the binade, so every partial sum is exact)
// and the time exactly elapsed + k x d' with its own d'. Only the distance, whose
// increment changes at every step, is left to carry as M + distance: one
// addition a step on the critical chain and a handful of instructions beside it.
// A run whose speed or time increment is a tie takes the general form above.
// Measured (bench/StepLoopBench.cpp, the default descent): 2.0 ns a step,
// 1.01 to 1.03 x the latency of one dependent addition timed in the same run,
// which is the floor of a chain of additions, and 0.25 x the step that rounds
// by a store. The vector path leaves the chain: VectorStepsAvx512.cpp sums the
// distance of a closed-form run eight steps at a time.
//
// So a run of these steps is planned so that no value can reach the edge of
// its binade, the distance stays inside the anchor's span and short of the
// end of the track, and the caller's countdown does not run out; the few steps
// around those points are taken the plain way.

#include "simulation/Extended.h"
#include "simulation/VectorSteps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace descent {

// The loop-carried values of a step without air drag.
struct Carried {
    double Speed;
    double Distance;
    double Elapsed;
};

// A binade e and the constants that keep a value of it offset.
struct Binade {
    double Offset;  // M = 3 * 2^(e+10)
    double Rounder; // C = 3 * 2^(e-1)
    Extended Low;   // 2^e, the least magnitude in the binade
    Extended Ulp;   // 2^(e-52), the spacing of its doubles

    explicit Binade(int e)
        : Offset(std::ldexp(3.0, e + 10)), Rounder(std::ldexp(3.0, e - 1)),
          Low(std::ldexp(Extended{1}, e)), Ulp(std::ldexp(Extended{1}, e - 52)) {}

    // x rounded onto the binade's 64-bit grid, ties to even; |x| < Low / 4.
    Extended OntoGrid(Extended x) const { return (x + Rounder) - Rounder; }

    // x rounded onto the binade's double grid, ties to even; |x| < Low / 4.
    Extended OntoDoubles(Extended x) const { return (x + Offset) - Offset; }

    // True when x, on the 64-bit grid, lies halfway between two doubles' spacing.
    bool HalfwayOnDoubles(Extended x) const { return std::fabs(x - OntoDoubles(x)) == Ulp / 2; }

    // How many steps, each moving v by at most `change`, all of them away from
    // zero or all toward it, surely leave v inside the binade, one more step's
    // sum included.
    Extended StepsInside(double v, Extended change, bool awayFromZero) const {
        const Extended room = awayFromZero ? 2 * Low - std::fabs(v) : std::fabs(v) - Low;
        return change > 0 ? room / change - 1 : std::numeric_limits<Extended>::infinity();
    }
};

// Doubles whose binades keep M and C normal doubles.
inline bool OffsetFits(double v) {
    return std::isnormal(v) && std::abs(std::ilogb(v)) <= 1000;
}

inline Binade BinadeOf(double v) {
    return Binade(std::ilogb(v));
}

inline constexpr std::int64_t MinBinadeSteps = 8;

// n steps in the general form: three additions carry the values as M + value.
inline void OffsetSteps(Carried& v, std::int64_t n, Extended speedStep, Extended timeAdvance,
                        double timeStep, const Binade& sb, const Binade& db, const Binade& tb) {
    Extended speed = sb.Offset + static_cast<Extended>(v.Speed);
    Extended distance = db.Offset + static_cast<Extended>(v.Distance);
    Extended elapsed = tb.Offset + static_cast<Extended>(v.Elapsed);
    for (std::int64_t i = 0; i < n; ++i) {
        speed += speedStep;
        const Extended product = (speed - sb.Offset) * timeStep;
        distance += db.OntoGrid(product);
        elapsed += timeAdvance;
    }
    v.Speed = static_cast<double>(speed - sb.Offset);
    v.Distance = static_cast<double>(distance - db.Offset);
    v.Elapsed = static_cast<double>(elapsed - tb.Offset);
}

// n steps whose speed and time increments are no ties: both move by a fixed
// number of ulps a step (speedDelta, timeDelta: points of the double grid, so
// doubles), and only the distance is carried as M + distance. With
// `vectorDistance` the distance is summed in vector registers where
// VectorSteps.h can vouch for the run (the vector path).
inline void ClosedFormSteps(Carried& v, std::int64_t n, Extended speedDelta, Extended timeDelta,
                            double timeStep, const Binade& db, bool vectorDistance) {
    const auto speedStep = static_cast<double>(speedDelta); // exact
    if (vectorDistance && VectorDistanceSteps(v.Distance, v.Speed, speedStep, n, timeStep)) {
        // n x speedDelta is a whole number of the speed's ulps inside its binade: exact.
        v.Speed = static_cast<double>(v.Speed + static_cast<Extended>(n) * speedDelta);
    } else {
        Extended speed = v.Speed;
        Extended distance = db.Offset + static_cast<Extended>(v.Distance);
        for (std::int64_t i = 0; i < n; ++i) {
            speed += speedStep; // exact: the sum is a point of the speed's double grid
            distance += db.OntoGrid(speed * timeStep);
        }
        v.Speed = static_cast<double>(speed);
        v.Distance = static_cast<double>(distance - db.Offset);
    }
    // n x timeDelta is a multiple of the time's ulp below its binade's size: exact.
    v.Elapsed = static_cast<double>(v.Elapsed + static_cast<Extended>(n) * timeDelta);
}

// Takes up to `most` steps from `v` with the constant acceleration `accel`,
// while the distance stays in [from, below); returns how many it took, 0 when
// no run of at least MinBinadeSteps can be planned. Each step's result is that
// of the plain step to the last bit, the time advance included. With
// `vectorDistance` a closed-form run sums its distance in vector registers.
inline std::int64_t BinadeSteps(Carried& v, double accel, double timeStep, double from,
                                double below, std::int64_t most, bool vectorDistance = false) {
    if constexpr (std::numeric_limits<Extended>::digits != 64) {
        return 0; // one rounding per sum: the plain step is already one addition
    }
    if (most < MinBinadeSteps || !(timeStep > 0) || !std::isfinite(timeStep) ||
        !OffsetFits(v.Speed) || !OffsetFits(v.Distance) || !OffsetFits(v.Elapsed) ||
        !(v.Elapsed > 0) || !(v.Distance >= from && v.Distance < below)) {
        return 0;
    }
    const Extended speedInc = static_cast<Extended>(accel) * timeStep; // as the plain step forms it
    const Binade sb = BinadeOf(v.Speed);
    const Binade db = BinadeOf(v.Distance);
    const Binade tb = BinadeOf(v.Elapsed);
    if (!(std::fabs(speedInc) < sb.Low / 4) || !(timeStep < tb.Low / 4)) {
        return 0; // a NaN or infinite acceleration ends here too
    }

    // The plan: every bound is on magnitudes, each step moving a value by at
    // most its increment plus the double rounding (less than an ulp).
    const Extended speedChange = std::fabs(speedInc) + sb.Ulp;
    const bool speedAway = (speedInc < 0) == (v.Speed < 0);
    Extended steps =
        std::min({static_cast<Extended>(most), sb.StepsInside(v.Speed, speedChange, speedAway),
                  tb.StepsInside(v.Elapsed, timeStep + tb.Ulp, true)});
    // The distance moves by the rounded product of the speed, which keeps its
    // sign: the largest speed within a plan of `within` steps bounds the change.
    const bool distanceAway = (v.Speed < 0) == (v.Distance < 0);
    const Extended spanRoom = v.Speed > 0 ? below - v.Distance : v.Distance - from;
    const auto distanceSteps = [&](Extended within) {
        const Extended topSpeed = std::fabs(v.Speed) + within * speedChange;
        const Extended product = topSpeed * timeStep * (1 + std::ldexp(Extended{1}, -60));
        if (!(product < db.Low / 4)) {
            return Extended{0};
        }
        const Extended distanceChange = product + db.Ulp;
        return std::min(db.StepsInside(v.Distance, distanceChange, distanceAway),
                        spanRoom / distanceChange - 1);
    };
    // distanceSteps(k) falls as k grows, and a plan p holds when
    // p <= distanceSteps(p). The first plan bounds the speed over all the steps
    // the other values allow; it holds, but the speed bound is loose. A longer
    // one: with c = distanceSteps(first) and p = distanceSteps(c), p <= c, so
    // distanceSteps(p) >= distanceSteps(c) = p, and p holds too.
    const Extended first = std::min(steps, distanceSteps(steps));
    const Extended longer = std::min(steps, distanceSteps(std::min(steps, distanceSteps(first))));
    steps = std::max(first, longer);
    // The bounds above are exact but for the rounding of their own arithmetic.
    steps = std::floor(steps * (1 - 1e-9L)) - 2;
    if (!(steps >= MinBinadeSteps)) {
        return 0;
    }
    const auto n = static_cast<std::int64_t>(steps);

    const Extended speedStep = sb.OntoGrid(speedInc);
    const Extended timeAdvance = tb.OntoGrid(timeStep);
    if (sb.HalfwayOnDoubles(speedStep) || tb.HalfwayOnDoubles(timeAdvance)) {
        OffsetSteps(v, n, speedStep, timeAdvance, timeStep, sb, db, tb);
    } else {
        ClosedFormSteps(v, n, sb.OntoDoubles(speedStep), tb.OntoDoubles(timeAdvance), timeStep, db,
                        vectorDistance);
    }
    return n;
}

} // namespace descent
