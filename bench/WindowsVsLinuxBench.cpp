// The default descent by downhill-run.exe under Wine against this build's
// downhill-run, taken in turns in one run: DOWNHILL_WINDOWS_RUN (an
// environment variable) names the Windows program, started through
// scripts/wine-run.sh. Wall-clock times, because Wine does part of a Windows
// program's work in wineserver, outside the process, so the processor time
// of the process is not all of it. Wine's own start is timed too, by a run
// that only prints the version, so the ratio can be read with and without
// it. Counters (medians): linux_s, wine_s, wine_start_s, wine_per_linux,
// wine_per_linux_without_start.

#include "BenchTiming.h"
#include "ProgramRun.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Wall-clock seconds of one run that ends with status 0, or a negative number.
double WallSeconds(const std::string& program, const std::vector<std::string>& options) {
    const std::optional<bench::ProgramTimes> times = bench::RunProgram(program, options);
    return times ? times->wallSeconds : -1;
}

void DefaultDescentUnderWine(benchmark::State& state) {
    const char* windows = std::getenv("DOWNHILL_WINDOWS_RUN");
    if (windows == nullptr) {
        state.SkipWithError("DOWNHILL_WINDOWS_RUN does not name a downhill-run.exe");
        return;
    }
    const std::vector<std::string> startOnly{windows, "--version"};
    // Wine's server is started and its prefix made ready before any timing,
    // as for a user who has started a Windows program before.
    if (WallSeconds(DOWNHILL_WINE_RUN, startOnly) < 0) {
        state.SkipWithError("downhill-run.exe does not start under Wine");
        return;
    }
    std::vector<double> onLinux;
    std::vector<double> wine;
    std::vector<double> start;
    for (auto _ : state) {
        const double linuxSeconds = WallSeconds(DOWNHILL_RUN, {});
        const double wineSeconds = WallSeconds(DOWNHILL_WINE_RUN, {windows});
        const double startSeconds = WallSeconds(DOWNHILL_WINE_RUN, startOnly);
        if (linuxSeconds < 0 || wineSeconds < 0 || startSeconds < 0) {
            state.SkipWithError("a downhill-run did not run to the end");
            return;
        }
        state.SetIterationTime(wineSeconds);
        onLinux.push_back(linuxSeconds);
        wine.push_back(wineSeconds);
        start.push_back(startSeconds);
    }
    state.counters["linux_s"] = bench::Median(onLinux);
    state.counters["wine_s"] = bench::Median(wine);
    state.counters["wine_start_s"] = bench::Median(start);
    state.counters["wine_per_linux"] = bench::Median(wine) / bench::Median(onLinux);
    state.counters["wine_per_linux_without_start"] =
        (bench::Median(wine) - bench::Median(start)) / bench::Median(onLinux);
}

BENCHMARK(DefaultDescentUnderWine)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
