// The whole `downhill-run` process against the two kernels of
// DescentKernels.h, for the default descent and for the same with air drag.
// Each iteration runs the real program (its CPU time, user and system, as the
// system accounts it to the child) and both kernels for the same number of
// steps in this process, in turns; the counters are the medians (run_ms,
// plain_ms, limit_ms) and the ratios of the program to each kernel
// (run_per_limit, run_per_plain). The program's time includes starting the
// process and writing its report.

#include "BenchTiming.h"
#include "DescentKernels.h"
#include "ProgramRun.h"
#include "simulation/DescentLoop.h"
#include "simulation/DescentSettings.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// CPU seconds of one run of downhill-run with `options`, or a negative number
// when it could not be run or did not end with status 0.
double ProgramCpuSeconds(const std::vector<std::string>& options) {
    const std::optional<bench::ProgramTimes> times = bench::RunProgram(DOWNHILL_RUN, options);
    return times ? times->cpuSeconds : -1;
}

struct QuietHost {
    static std::int32_t SimSpeedPosition() { return kernels::SimSpeed; }
    static std::int64_t QuietSteps() { return std::int64_t{1} << 40; }
    static void CarMoved() {}
    static void CheckIn() {}
    static bool KeepGoing() { return true; }
};

void Program(benchmark::State& state, std::int32_t airFriction,
             const std::vector<std::string>& options) {
    TSimulationState car = StateFor({});
    car.AirFriction = airFriction;
    ResetMotion(car);
    TSimulationState looped = car;
    QuietHost host;
    const std::int64_t steps = RunDescentLoop(looped, host);

    std::vector<double> program;
    std::vector<double> plain;
    std::vector<double> limit;
    for (auto _ : state) {
        const double programSeconds = ProgramCpuSeconds(options);
        if (programSeconds < 0) {
            state.SkipWithError("downhill-run did not run to the end");
            return;
        }
        const kernels::KernelTimes kernel = kernels::TimeKernels(car, steps, looped);
        if (!kernel.same) {
            state.SkipWithError("the kernels and the loop ended in different states");
            return;
        }
        state.SetIterationTime(programSeconds);
        program.push_back(programSeconds);
        plain.push_back(kernel.plainSeconds);
        limit.push_back(kernel.limitSeconds);
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["run_ms"] = bench::Median(program) * 1e3;
    state.counters["plain_ms"] = bench::Median(plain) * 1e3;
    state.counters["limit_ms"] = bench::Median(limit) * 1e3;
    state.counters["run_per_limit"] = bench::Median(program) / bench::Median(limit);
    state.counters["run_per_plain"] = bench::Median(program) / bench::Median(plain);
}

void DefaultDescent(benchmark::State& state) {
    Program(state, 0, {});
}

void DefaultWithAirDrag(benchmark::State& state) {
    Program(state, 1, {"--air-drag"});
}

BENCHMARK(DefaultDescent)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);
BENCHMARK(DefaultWithAirDrag)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

} // namespace

BENCHMARK_MAIN();
