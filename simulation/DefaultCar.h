#pragma once

#include "simulation/SimulationState.h"

#include <cstdint>

// The car of a descent without a window, as the window starts it: the
// parameter defaults on a slope of `gradient` percent (1 to 30) and a track of
// `trackKm` km (1 to 5), both friction switches off.
TSimulationState DefaultCar(std::int32_t gradient = 16, std::int32_t trackKm = 1);
