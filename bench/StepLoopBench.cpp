// Cost of the descent loop per step, against a bare kernel that does only the
// arithmetic of the motion step and the time advance at the same precision.
// Both run the default descent's 35922372 steps; compare their ns/step.

#include "simulation/DescentLoop.h"
#include "tests/support/Descent.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

constexpr std::int64_t DefaultDescentSteps = 35922372;

// Shown as seconds per step (e.g. "15.6n" for 15.6 ns).
void ReportSecondsPerStep(benchmark::State& state) {
    state.counters["per_step"] = benchmark::Counter(static_cast<double>(DefaultDescentSteps),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void BareKernel(benchmark::State& state) {
    for (auto _ : state) {
        TSimulationState s = StateFor({});
        benchmark::DoNotOptimize(s);
        const Extended sine = std::sin(static_cast<Extended>(s.Alpha));
        const double rollDecel = 0.0;
        for (std::int64_t i = 0; i < DefaultDescentSteps; ++i) {
            s.TimeStep = static_cast<double>(Extended{1e-6L} / (21 - 20));
            const Extended downhill = sine * (Extended{9.81L} * s.Mass);
            const Extended drag =
                (static_cast<Extended>(s.Speed) * s.Speed) *
                ((((s.AirFriction * Extended{0.5L}) * s.Cw) * s.AirDensity) * s.Area);
            s.Accel = static_cast<double>((downhill - drag) / s.Mass - rollDecel);
            s.Speed = static_cast<double>(static_cast<Extended>(s.Accel) * s.TimeStep + s.Speed);
            s.Distance =
                static_cast<double>(static_cast<Extended>(s.Speed) * s.TimeStep + s.Distance);
            s.Elapsed = static_cast<double>(static_cast<Extended>(s.Elapsed) + s.TimeStep);
        }
        benchmark::DoNotOptimize(s);
    }
    ReportSecondsPerStep(state);
}

void RealLoop(benchmark::State& state) {
    for (auto _ : state) {
        TSimulationState s = StateFor({});
        benchmark::DoNotOptimize(s);
        CountingHost host{s};
        ResetMotion(s);
        RunDescentLoop(s, host);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(host.sink);
    }
    ReportSecondsPerStep(state);
}

BENCHMARK(BareKernel)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(RealLoop)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
