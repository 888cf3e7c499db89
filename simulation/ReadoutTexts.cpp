/*
 * Builds the display strings from raw simulation values, adding units and leaving the rounding to
 * FloatToStrF.
 */
#include "simulation/ReadoutTexts.h"

#include "simulation/NumberFormat.h"

#include <numbers>

ReadoutTexts MakeReadoutTexts(const TSimulationState& s, char separator) {
    // km/h is formatted from the product at working precision, not rounded first.
    const Extended kmh = Extended{3.6L} * s.Speed;
    // The members are filled by position, so this order must match the struct: speed, time,
    // distance.
    return {FloatToStrF(s.Speed, 5, 1, separator) + " m/s = " + FloatToStrF(kmh, 6, 1, separator) +
                " km/h",
            FloatToStrF(s.Elapsed, 6, 1, separator) + " s",
            FloatToStrF(s.Distance, 6, 1, separator) + " m"};
}

std::string GradientText(std::int32_t gradientPercent) {
    return IntToStr(gradientPercent) + " %";
}

std::string AngleText(double alpha, char separator) {
    // Converts radians to degrees; Extended{180} keeps the product at working precision.
    const Extended degrees = (Extended{180} * alpha) / std::numbers::pi_v<Extended>;
    return "= " + FloatToStrF(degrees, 6, 2, separator) + "\u00B0";
}
