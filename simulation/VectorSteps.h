#pragma once

// The distance of a run of closed-form binade steps (BinadeSteps.h), summed
// in vector registers where the processor has the units for it. The build
// chooses one implementation: VectorStepsAvx512.cpp where the compiler can
// target AVX-512 for one function, VectorStepsNone.cpp elsewhere, which has
// no vector path.

#include <cstdint>

namespace descent {

// True when this build and processor can take the vector distance steps.
bool VectorStepsSupported();

// Advances `distance` over n steps whose speeds are speed + k x speedStep for
// k = 1..n, each step adding the speed's product with timeStep as the binade
// steps' distance does (rounded to working precision, then onto the
// distance's 64-bit grid, then the sum onto its double grid). The caller
// guarantees what ClosedFormSteps relies on: every speed is exact and stays
// inside the binade of `speed`, the distance inside its own binade, and each
// increment is below a quarter of the distance's binade's least magnitude.
// Returns false and leaves `distance` as it was where the vector path cannot
// vouch for every step (a short run, products near the edge of the exponent
// range); the caller then takes the steps its own way.
bool VectorDistanceSteps(double& distance, double speed, double speedStep, std::int64_t n,
                         double timeStep);

} // namespace descent
