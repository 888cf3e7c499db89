// The default descent by downhill-run.exe under Wine against this build's
// downhill-run, taken in turns in one run: DOWNHILL_WINDOWS_RUN (an
// environment variable) names the Windows program, started through
// scripts/wine-run.sh. Wall-clock times, because Wine does part of a Windows
// program's work in wineserver, outside the process, so the processor time
// of the process is not all of it. Wine's own start is timed too, by a run
// that only prints the version, so the ratio can be read with and without
// it. Counters (medians): linux_s, wine_s, wine_start_s, wine_per_linux,
// wine_per_linux_without_start.

#include "HostedRunTiming.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void DefaultDescentUnderWine(benchmark::State& state) {
    const char* windows = std::getenv("DOWNHILL_WINDOWS_RUN");
    if (windows == nullptr) {
        state.SkipWithError("DOWNHILL_WINDOWS_RUN does not name a downhill-run.exe");
        return;
    }
    const bench::Command startOnly{DOWNHILL_WINE_RUN, {windows, "--version"}};
    // Wine's server is started and its prefix made ready before any timing,
    // as for a user who has started a Windows program before.
    if (bench::WallSeconds(startOnly) < 0) {
        state.SkipWithError("downhill-run.exe does not start under Wine");
        return;
    }
    bench::TimeHostedAgainstNative(state, {DOWNHILL_RUN, {}}, {DOWNHILL_WINE_RUN, {windows}},
                                   startOnly, "linux", "wine");
}

BENCHMARK(DefaultDescentUnderWine)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
