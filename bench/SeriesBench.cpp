// A series of descents on two threads against the same series on one: the
// whole `downhill-run --gradient 1:30` process (30 descents, the slowest at
// 1 %), taken in turns, by wall-clock time. The counters are the medians
// (one_thread_s, two_threads_s) and their ratio (two_per_one); with two free
// cores it approaches 0.5. The CPU time of both is about the same
// (cpu_two_per_one): the threads share the work, they do not add to it.

#include "BenchTiming.h"
#include "ProgramRun.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <string>
#include <vector>

namespace {

void TwoThreadsAgainstOne(benchmark::State& state) {
    const std::vector<std::string> series{"--gradient", "1:30"};
    std::vector<double> one;
    std::vector<double> two;
    std::vector<double> cpuOne;
    std::vector<double> cpuTwo;
    for (auto _ : state) {
        std::vector<std::string> single = series;
        single.insert(single.end(), {"--jobs", "1"});
        std::vector<std::string> pair = series;
        pair.insert(pair.end(), {"--jobs", "2"});
        const std::optional<bench::ProgramTimes> a = bench::RunProgram(DOWNHILL_RUN, single);
        const std::optional<bench::ProgramTimes> b = bench::RunProgram(DOWNHILL_RUN, pair);
        if (!a || !b) {
            state.SkipWithError("downhill-run did not run to the end");
            return;
        }
        state.SetIterationTime(a->wallSeconds + b->wallSeconds);
        one.push_back(a->wallSeconds);
        two.push_back(b->wallSeconds);
        cpuOne.push_back(a->cpuSeconds);
        cpuTwo.push_back(b->cpuSeconds);
    }
    state.counters["one_thread_s"] = bench::Median(one);
    state.counters["two_threads_s"] = bench::Median(two);
    state.counters["two_per_one"] = bench::Median(two) / bench::Median(one);
    state.counters["cpu_two_per_one"] = bench::Median(cpuTwo) / bench::Median(cpuOne);
}

BENCHMARK(TwoThreadsAgainstOne)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
