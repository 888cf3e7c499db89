#pragma once

// Runs downhill-run as a user would, its output thrown away, and tells how
// long it took: the CPU time the system accounts to it (user and system, all
// its threads) and the wall-clock time from its start to its end. Starting a
// process differs per platform: ProgramRunPosix.cpp, ProgramRunWindows.cpp.

#include <optional>
#include <string>
#include <vector>

namespace bench {

struct ProgramTimes {
    double cpuSeconds = 0;
    double wallSeconds = 0;
};

// Nothing when it could not be run or did not end with status 0.
std::optional<ProgramTimes> RunProgram(const std::string& program,
                                       const std::vector<std::string>& options);

} // namespace bench
