#pragma once

#include "simulation/Extended.h"

#include <cstdint>

// What the parameter sliders set, from their positions.
inline double MassFromPosition(std::int32_t position) { // kg
    return static_cast<double>(position * 10);
}
inline double CwFromPosition(std::int32_t position) {
    return static_cast<double>(static_cast<Extended>(position) / 10);
}
inline double AreaFromPosition(std::int32_t position) { // m²
    return static_cast<double>(static_cast<Extended>(position) / 10);
}
