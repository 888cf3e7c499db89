#pragma once

// The texts with which the window shows the motion, shared with the command line.

#include "simulation/SimulationState.h"

#include <cstdint>
#include <string>

struct ReadoutTexts {
    std::string speed;    // "55,7 m/s = 200,4 km/h"
    std::string time;     // "35,9 s"
    std::string distance; // "1000,0 m"
};

ReadoutTexts MakeReadoutTexts(const TSimulationState& s, char separator);

// The gradient beside its slider: "16 %".
std::string GradientText(std::int32_t gradientPercent);

// The slope angle in degrees: "= 9,09°".
std::string AngleText(double alpha, char separator);

// What "Löschen" writes into the time and distance fields: 12 characters, the
// trailing blanks invisible in the left-aligned fields.
inline constexpr const char* ResetTimeText = "0 s         ";
inline constexpr const char* ResetDistanceText = "0 m         ";
