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
#include "simulation/DescentLoop.h"
#include "simulation/DescentSettings.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// CPU seconds of one run of downhill-run with `options`, or a negative number
// when it could not be run or did not end with status 0.
double ProgramCpuSeconds(const std::vector<std::string>& options) {
    std::vector<std::string> arguments{DOWNHILL_RUN};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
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
