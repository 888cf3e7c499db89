#pragma once

// A program run by a host (Wine, Node) against the native program doing the
// same work, taken in turns in one run: the native run, the hosted run and the
// host's start alone (a run that only prints the version), so the ratio can
// be read with and without the host's start. Wall-clock times: a host does
// part of the work outside the process (wineserver, Node's compiler threads).

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace bench {

struct Command {
    std::string program;
    std::vector<std::string> arguments;
};

// Wall-clock seconds of one run that ends with status 0, or a negative number.
double WallSeconds(const Command& command);

// Times the three in turns, once per iteration, the hosted run as the
// iteration's time. Counters (medians): <native>_s, <host>_s, <host>_start_s,
// <host>_per_<native>, <host>_per_<native>_without_start.
void TimeHostedAgainstNative(benchmark::State& state, const Command& native, const Command& hosted,
                             const Command& hostStart, const std::string& nativeName,
                             const std::string& hostName);

} // namespace bench
