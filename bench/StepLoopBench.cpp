// The descent loop per step on each arithmetic path this machine supports,
// against two kernels written out in DescentKernels.h: the plain kernel
// (everything recomputed at every step) and the limit kernel (what cannot
// change computed once, every sum rounded to double by a store), and against
// the floor: one chain of dependent working-precision additions, as long as
// the run has steps. Each benchmark takes them all in turns at every
// iteration, checks that every loop and kernel ends in the same state to the
// last bit, and reports the medians per step (plain_ns, limit_ns, floor_ns and
// <path>_ns, the per-step path being the loop as it was) and the ratios of the
// loop's chosen path to each other path (loop_per_<path>), to the plain kernel
// and to the floor.

#include "BenchTiming.h"
#include "DescentKernels.h"
#include "simulation/DescentLoop.h"
#include "simulation/DescentPath.h"
#include "simulation/DescentSettings.h"

#include <benchmark/benchmark.h>
#include <map>
#include <string>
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
    const DescentPath chosen = ActiveDescentPath();
    const std::vector<DescentPath> paths = SupportedDescentPaths();
    std::map<DescentPath, std::vector<double>> loop;
    std::vector<double> plain;
    std::vector<double> limit;
    std::vector<double> floor;
    std::int64_t steps = 0;
    for (auto _ : state) {
        TSimulationState reached;
        double chosenSeconds = 0;
        for (const DescentPath path : paths) {
            ForceDescentPath(path);
            TSimulationState looped = car;
            const double seconds = bench::CpuSecondsOf([&] {
                ReadingHost host{looped};
                steps = RunDescentLoop(looped, host);
                benchmark::DoNotOptimize(host.sink);
            });
            if (path != paths.front() && !kernels::SameMotion(looped, reached)) {
                ForceDescentPath(chosen);
                state.SkipWithError("the loop's paths ended in different states");
                return;
            }
            reached = looped;
            loop[path].push_back(seconds);
            chosenSeconds = path == chosen ? seconds : chosenSeconds;
        }
        ForceDescentPath(chosen);
        const kernels::KernelTimes kernel = kernels::TimeKernels(car, steps, reached);
        if (!kernel.same) {
            state.SkipWithError("the kernels and the loop ended in different states");
            return;
        }
        state.SetIterationTime(chosenSeconds);
        plain.push_back(kernel.plainSeconds);
        limit.push_back(kernel.limitSeconds);
        floor.push_back(kernels::FloorSeconds(steps));
    }
    const double perStep = 1e9 / static_cast<double>(steps);
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["plain_ns"] = bench::Median(plain) * perStep;
    state.counters["limit_ns"] = bench::Median(limit) * perStep;
    state.counters["floor_ns"] = bench::Median(floor) * perStep;
    for (const DescentPath path : paths) {
        state.counters[std::string(DescentPathName(path)) + "_ns"] =
            bench::Median(loop[path]) * perStep;
    }
    const double best = bench::Median(loop[chosen]);
    for (const DescentPath path : paths) {
        if (path != chosen) {
            state.counters[std::string("loop_per_") + DescentPathName(path)] =
                best / bench::Median(loop[path]);
        }
    }
    state.counters["loop_per_plain"] = best / bench::Median(plain);
    state.counters["loop_per_floor"] = best / bench::Median(floor);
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
