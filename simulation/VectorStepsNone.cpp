// Builds without a compiler that can target AVX-512 for a single function
// (or for Windows, see simulation/CMakeLists.txt): no vector path, the
// binade steps take their distance on the x87 unit.

#include "simulation/VectorSteps.h"

namespace descent {

bool VectorStepsSupported() {
    return false;
}

bool VectorDistanceSteps(double&, double, double, std::int64_t, double) {
    return false;
}

} // namespace descent
