/*
 * Collects wall-clock times from three commands per iteration and derives the counters from their
 * medians once the loop ends. A negative time carries a failed run from one function to the other.
 * A single failure ends the benchmark before any counter is set.
 */
#include "HostedRunTiming.h"

#include "BenchTiming.h"
#include "ProgramRun.h"

#include <optional>

namespace bench {

double WallSeconds(const Command& command) {
    const std::optional<ProgramTimes> times = RunProgram(command.program, command.arguments);
    return times ? times->wallSeconds : -1;
}

void TimeHostedAgainstNative(benchmark::State& state, const Command& native, const Command& hosted,
                             const Command& hostStart, const std::string& nativeName,
                             const std::string& hostName) {
    std::vector<double> nativeSeconds;
    std::vector<double> hostedSeconds;
    std::vector<double> startSeconds;
    for (auto _ : state) {
        const double nativeRun = WallSeconds(native);
        const double hostedRun = WallSeconds(hosted);
        const double start = WallSeconds(hostStart);
        // Checked before any time is stored, so the three vectors keep the same length and cover
        // the same iterations.
        if (nativeRun < 0 || hostedRun < 0 || start < 0) {
            state.SkipWithError("a downhill-run did not run to the end");
            return;
        }
        state.SetIterationTime(hostedRun);
        nativeSeconds.push_back(nativeRun);
        hostedSeconds.push_back(hostedRun);
        startSeconds.push_back(start);
    }
    const std::string per = hostName + "_per_" + nativeName;
    state.counters[nativeName + "_s"] = Median(nativeSeconds);
    state.counters[hostName + "_s"] = Median(hostedSeconds);
    state.counters[hostName + "_start_s"] = Median(startSeconds);
    state.counters[per] = Median(hostedSeconds) / Median(nativeSeconds);
    // Medians of 2 s native, 3 s hosted and 1 s start give (3 - 1) / 2 = 1 here, against 1.5
    // above.
    state.counters[per + "_without_start"] =
        (Median(hostedSeconds) - Median(startSeconds)) / Median(nativeSeconds);
}

} // namespace bench
