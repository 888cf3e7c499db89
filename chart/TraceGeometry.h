#pragma once

// Where the speed trace puts a point on the chart's paint box, free of any drawing.

#include "simulation/PixelPoint.h"
#include "simulation/Round.h"

#include <cstdint>

namespace chart {
// The corner where the axes meet; a trace starts there.
inline constexpr PixelPoint TraceOrigin{37, 398};
// x of time 0 (the speed axis's right column), y of speed 0 (the time axis's top row).
inline constexpr std::int32_t ZeroTimeX = 37;
inline constexpr std::int32_t ZeroSpeedY = 397;
// px per second at time factor 1. Slightly more than the 62 px per 3 s of the
// numbers, so the trace runs up to two pixels right of the grid towards the end.
inline constexpr Extended PixelsPerSecond = 20.766667L;
// px per m/s at speed factor 1: 70 px per 25 km/h is 2.8 px per km/h, times 3.6.
inline constexpr Extended PixelsPerMetrePerSecond = 10.08L;
} // namespace chart

// The chart point for a time (s) and speed (m/s) at the given scale factors.
// Not limited to the chart: the canvas clips what lies outside.
inline PixelPoint TracePoint(double elapsed, double speed, std::int32_t timeScale,
                             std::int32_t speedScale) {
    return {Round(elapsed * chart::PixelsPerSecond / timeScale) + chart::ZeroTimeX,
            chart::ZeroSpeedY - Round(speed * chart::PixelsPerMetrePerSecond / speedScale)};
}
