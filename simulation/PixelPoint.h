#pragma once

// A pixel of a paint box, as the geometry of the scene and of the chart
// computes it: x to the right, y downward.

#include <cstdint>

struct PixelPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(PixelPoint, PixelPoint) = default;
};
