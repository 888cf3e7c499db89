// The descent loop per step against two kernels written out in DescentKernels.h:
// the plain kernel (everything recomputed at every step) and the limit kernel
// (what cannot change computed once). Each benchmark takes the three in turns
// at every iteration, checks that they end in the same state to the last bit,
// and reports the medians per step (plain_ns, limit_ns, loop_ns) and the
// ratios of the loop to each kernel (loop_per_limit, loop_per_plain).

#include "BenchTiming.h"
#include "DescentKernels.h"
#include "simulation/DescentLoop.h"
#include "simulation/DescentSettings.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// Like the command line's host: it reads the state at every pixel the car
// moves, and checks in every 2^20 steps without a move.
struct ReadingHost {
    const TSimulationState& s;
    double sink = 0;
    static std::int32_t SimSpeedPosition() { return kernels::SimSpeed; }
    static std::int64_t QuietSteps() { return std::int64_t{1} << 20; }
    void CarMoved() { sink += s.Speed; }
    void CheckIn() { sink += s.Distance; }
    static bool KeepGoing() { return true; }
};

void Descent(benchmark::State& state, std::int32_t airFriction) {
    TSimulationState car = StateFor({});
    car.AirFriction = airFriction;
    ResetMotion(car);
    std::vector<double> plain;
    std::vector<double> limit;
    std::vector<double> loop;
    std::int64_t steps = 0;
    for (auto _ : state) {
        TSimulationState looped = car;
        const double loopSeconds = bench::CpuSecondsOf([&] {
            ReadingHost host{looped};
            steps = RunDescentLoop(looped, host);
            benchmark::DoNotOptimize(host.sink);
        });
        const kernels::KernelTimes kernel = kernels::TimeKernels(car, steps, looped);
        if (!kernel.same) {
            state.SkipWithError("the kernels and the loop ended in different states");
            return;
        }
        state.SetIterationTime(loopSeconds);
        plain.push_back(kernel.plainSeconds);
        limit.push_back(kernel.limitSeconds);
        loop.push_back(loopSeconds);
    }
    const double perStep = 1e9 / static_cast<double>(steps);
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["plain_ns"] = bench::Median(plain) * perStep;
    state.counters["limit_ns"] = bench::Median(limit) * perStep;
    state.counters["loop_ns"] = bench::Median(loop) * perStep;
    state.counters["loop_per_limit"] = bench::Median(loop) / bench::Median(limit);
    state.counters["loop_per_plain"] = bench::Median(loop) / bench::Median(plain);
}

void DefaultDescent(benchmark::State& state) {
    Descent(state, 0);
}

void DefaultWithAirDrag(benchmark::State& state) {
    Descent(state, 1);
}

BENCHMARK(DefaultDescent)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(DefaultWithAirDrag)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

} // namespace

BENCHMARK_MAIN();
