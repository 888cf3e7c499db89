#pragma once

// A whole descent without a window, counting the pixels the car moves.

#include "simulation/DefaultCar.h"
#include "simulation/DescentLoop.h"

#include <cstdint>

struct CountingHost {
    std::int32_t simSpeed = 20;
    std::int64_t moves = 0;
    std::int32_t SimSpeedPosition() const { return simSpeed; }
    static std::int64_t QuietSteps() { return std::int64_t{1} << 40; }
    void CarMoved() { ++moves; }
    static void CheckIn() {}
    static bool KeepGoing() { return true; }
};

// The window's defaults at a gradient, with the two friction switches.
inline TSimulationState DefaultState(std::int32_t gradient = 16, std::int32_t airFriction = 0,
                                     std::int32_t rollFriction = 0, std::int32_t trackKm = 1) {
    TSimulationState s = DefaultCar(gradient, trackKm);
    s.AirFriction = airFriction;
    s.RollFriction = rollFriction;
    return s;
}
