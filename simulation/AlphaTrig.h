#pragma once

#include "simulation/Extended.h"
#include "simulation/Round.h"

#include <cmath>
#include <cstdint>
#include <limits>

// Sine, cosine and tangent of the slope angle at working precision. The angle
// changes only between steps (when the user moves the gradient), so a run keeps
// one of these and recomputes it only when the angle differs from the last one:
// the results are bit-identical to evaluating the functions at every step.
struct AlphaTrig {
    double Alpha = std::numeric_limits<double>::quiet_NaN();
    Extended Sin = 0;
    Extended Cos = 0;
    Extended Tan = 0;
    // Round(Tan x 20): how far the road drops over the 20 px between the car's
    // anchor and its road point. A pure function of the angle like the others.
    std::int32_t Drop20 = 0;

    const AlphaTrig& For(double alpha) {
        if (alpha != Alpha) {
            const auto a = static_cast<Extended>(alpha);
            Alpha = alpha;
            Sin = std::sin(a);
            Cos = std::cos(a);
            Tan = std::tan(a);
            Drop20 = Round(Tan * 20);
        }
        return *this;
    }
};
