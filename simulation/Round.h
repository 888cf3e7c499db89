#pragma once

#include "simulation/Extended.h"

#include <cmath>
#include <cstdint>
#include <limits>

// Turns a float into a pixel or another integer: the nearest integer, an exact
// half going to the even neighbour (the processor's default rounding mode).
//
// The car's anchor is rounded three times per motion step, tens of millions of
// times per run, so the common case avoids the library call: adding and then
// subtracting 1.5 x 2^(p-1), p the significand's bits, leaves x rounded to an
// integer in the current rounding mode (the sum lies where the spacing of the
// format is exactly 1). Magnitudes beyond that range take the library path.
inline std::int32_t Round(Extended x) {
    constexpr int Bits = std::numeric_limits<Extended>::digits;
    constexpr Extended Shifter = Extended{1.5} * static_cast<Extended>(1ULL << (Bits - 2)) * 2;
    constexpr Extended Limit = static_cast<Extended>(1ULL << (Bits - 3));
    if (std::fabs(x) < Limit) {
        const Extended rounded = (x + Shifter) - Shifter;
        return static_cast<std::int32_t>(static_cast<double>(rounded));
    }
    return static_cast<std::int32_t>(std::llrint(x));
}
