// The WebAssembly downhill-run under Node against this build's downhill-run,
// taken in turns in one run: DOWNHILL_WEB_RUN (an environment variable) names
// the WebAssembly build's downhill-run.js (build-web-core/bin/, made by
// scripts/web-core-test.sh), started with node (DOWNHILL_NODE, found by
// CMake). Two descents: air drag on (the step with the most work) and the
// default one (no drag: natively the binade steps, in WebAssembly one step at
// a time). Node's own start and the compilation of the .wasm file are timed
// too, by a run that only prints the version, so the ratio can be read with
// and without them. Wall-clock times (Node compiles on threads of its own).
// Counters (medians): native_s, web_s, web_start_s, web_per_native,
// web_per_native_without_start.

#include "HostedRunTiming.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Descent(benchmark::State& state, const std::vector<std::string>& options) {
    const char* web = std::getenv("DOWNHILL_WEB_RUN");
    if (web == nullptr) {
        state.SkipWithError("DOWNHILL_WEB_RUN does not name a downhill-run.js");
        return;
    }
    bench::Command hosted{DOWNHILL_NODE, {web}};
    hosted.arguments.insert(hosted.arguments.end(), options.begin(), options.end());
    const bench::Command startOnly{DOWNHILL_NODE, {web, "--version"}};
    if (bench::WallSeconds(startOnly) < 0) {
        state.SkipWithError("downhill-run.js does not start under node");
        return;
    }
    bench::TimeHostedAgainstNative(state, {DOWNHILL_RUN, options}, hosted, startOnly, "native",
                                   "web");
}

void AirDragOnNode(benchmark::State& state) {
    Descent(state, {"--air-drag"});
}

void DefaultDescentOnNode(benchmark::State& state) {
    Descent(state, {});
}

BENCHMARK(AirDragOnNode)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(5);
BENCHMARK(DefaultDescentOnNode)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
