#pragma once

// Two references for the descent loop, written out here rather than taken
// from the product, both doing the arithmetic of the motion step and the time
// advance at working precision for a given number of steps, with no anchor,
// no host and no end test:
//
// - the plain kernel recomputes everything at every step (the time step, the
//   downhill term, the drag factor and, through the drag, the acceleration), as
//   a step written straight from the physics would;
// - the limit kernel computes once what cannot change during the run, so a
//   step without air drag is two rounded products and sums, and with air drag
//   only the speed-dependent chain remains. It rounds every sum to double by a
//   store and a reload, as the loop's per-step path does; that round trip, not
//   the arithmetic, is what bounds it.
//
// The floor of a step that keeps the double roundings is one working-precision
// addition on each loop-carried value, the three chains running side by side:
// FloorSeconds times one chain of that many dependent additions. The loop's
// binade steps (simulation/BinadeSteps.h) run at 1.01 to 1.03 x that floor;
// the vector path (simulation/VectorStepsAvx512.cpp) has no such chain and
// runs below it.
//
// Both end in the same state, bit for bit, as the product's loop after the
// same number of steps; SameMotion lets a benchmark check that.

#include "BenchTiming.h"
#include "simulation/BitCast.h"
#include "simulation/Extended.h"
#include "simulation/SimulationState.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>

namespace kernels {

inline constexpr std::int32_t SimSpeed = 20;

inline TSimulationState PlainKernel(TSimulationState s, std::int64_t steps) {
    const Extended sine = std::sin(static_cast<Extended>(s.Alpha));
    const double rollDecel = 0.0;
    for (std::int64_t i = 0; i < steps; ++i) {
        s.TimeStep = static_cast<double>(Extended{1e-6L} / (21 - SimSpeed));
        const Extended downhill = sine * (Extended{9.81L} * s.Mass);
        const Extended drag = (static_cast<Extended>(s.Speed) * s.Speed) *
                              ((((s.AirFriction * Extended{0.5L}) * s.Cw) * s.AirDensity) * s.Area);
        s.Accel = static_cast<double>((downhill - drag) / s.Mass - rollDecel);
        s.Speed = static_cast<double>(static_cast<Extended>(s.Accel) * s.TimeStep + s.Speed);
        s.Distance = static_cast<double>(static_cast<Extended>(s.Speed) * s.TimeStep + s.Distance);
        s.Elapsed = static_cast<double>(static_cast<Extended>(s.Elapsed) + s.TimeStep);
    }
    return s;
}

inline TSimulationState LimitKernel(TSimulationState s, std::int64_t steps) {
    const double timeStep = static_cast<double>(Extended{1e-6L} / (21 - SimSpeed));
    const Extended downhill = std::sin(static_cast<Extended>(s.Alpha)) * (Extended{9.81L} * s.Mass);
    const Extended dragFactor = (((s.AirFriction * Extended{0.5L}) * s.Cw) * s.AirDensity) * s.Area;
    const double rollDecel = 0.0;
    double accel = s.Accel;
    double speed = s.Speed;
    double distance = s.Distance;
    double elapsed = s.Elapsed;
    if (s.AirFriction == 0) {
        accel = static_cast<double>(downhill / s.Mass - rollDecel);
        for (std::int64_t i = 0; i < steps; ++i) {
            speed = static_cast<double>(static_cast<Extended>(accel) * timeStep + speed);
            distance = static_cast<double>(static_cast<Extended>(speed) * timeStep + distance);
            elapsed = static_cast<double>(static_cast<Extended>(elapsed) + timeStep);
        }
    } else {
        for (std::int64_t i = 0; i < steps; ++i) {
            const Extended drag = (static_cast<Extended>(speed) * speed) * dragFactor;
            accel = static_cast<double>((downhill - drag) / s.Mass - rollDecel);
            speed = static_cast<double>(static_cast<Extended>(accel) * timeStep + speed);
            distance = static_cast<double>(static_cast<Extended>(speed) * timeStep + distance);
            elapsed = static_cast<double>(static_cast<Extended>(elapsed) + timeStep);
        }
    }
    s.TimeStep = timeStep;
    s.Accel = accel;
    s.Speed = speed;
    s.Distance = distance;
    s.Elapsed = elapsed;
    return s;
}

// CPU seconds of `steps` dependent working-precision additions.
inline double FloorSeconds(std::int64_t steps) {
    Extended sum = 3.0;
    Extended add = 0x1p-40;
    benchmark::DoNotOptimize(add);
    const double seconds = bench::CpuSecondsOf([&] {
        for (std::int64_t i = 0; i < steps; ++i) {
            sum += add;
        }
        benchmark::DoNotOptimize(sum);
    });
    return seconds;
}

// True when two states hold the same motion to the last bit.
inline bool SameMotion(const TSimulationState& a, const TSimulationState& b) {
    const auto same = [](double x, double y) {
        return BitCast<std::uint64_t>(x) == BitCast<std::uint64_t>(y);
    };
    return same(a.Accel, b.Accel) && same(a.Speed, b.Speed) && same(a.Distance, b.Distance) &&
           same(a.Elapsed, b.Elapsed) && same(a.TimeStep, b.TimeStep);
}

// CPU seconds of each kernel for `steps` steps from `car`, taken one after
// the other; `same` tells whether both ended where `reached` (the loop or the
// program) did, to the last bit.
struct KernelTimes {
    double plainSeconds;
    double limitSeconds;
    bool same;
};

inline KernelTimes TimeKernels(const TSimulationState& car, std::int64_t steps,
                               const TSimulationState& reached) {
    // Each kernel starts from a copy the compiler cannot see through.
    const auto timed = [&](auto kernel, TSimulationState& end) {
        return bench::CpuSecondsOf([&] {
            TSimulationState start = car;
            benchmark::DoNotOptimize(start);
            end = kernel(start, steps);
            benchmark::DoNotOptimize(end);
        });
    };
    TSimulationState plainEnd;
    const double plainSeconds = timed(PlainKernel, plainEnd);
    TSimulationState limitEnd;
    const double limitSeconds = timed(LimitKernel, limitEnd);
    return {plainSeconds, limitSeconds,
            SameMotion(reached, plainEnd) && SameMotion(reached, limitEnd)};
}

} // namespace kernels
