#pragma once

// Whole descents without a window, for the tests and the benchmarks.

#include "simulation/DescentLoop.h"
#include "simulation/DescentSettings.h"

#include <cstdint>

// Counts the pixels the car moves, and reads the state at each as the command
// line does, so the loop cannot keep the state to itself.
struct CountingHost {
    const TSimulationState& s;
    std::int32_t simSpeed = 20;
    std::int64_t moves = 0;
    double sink = 0;
    std::int32_t SimSpeedPosition() const { return simSpeed; }
    static std::int64_t QuietSteps() { return std::int64_t{1} << 40; }
    void CarMoved() {
        ++moves;
        sink += s.Speed;
    }
    static void CheckIn() {}
    static bool KeepGoing() { return true; }
};

// The state after a whole descent from rest with these parameters, as
// downhill-run computes it.
inline TSimulationState Unattended(const TSimulationState& parameters) {
    TSimulationState s = parameters;
    CountingHost host{s};
    ResetMotion(s);
    RunDescentLoop(s, host);
    return s;
}
