#pragma once

#include "simulation/Extended.h"

#include <cmath>
#include <cstdint>

// Turns a float into a pixel or another integer: the nearest integer, an exact
// half going to the even neighbour (the processor's default rounding mode).
// The build turns off errno for maths functions, so this is one instruction
// and cheap enough for the car's anchor at every motion step.
inline std::int32_t Round(Extended x) {
    return static_cast<std::int32_t>(std::llrint(x));
}
