#include "simulation/DescentPath.h"

#include "simulation/Extended.h"
#include "simulation/VectorSteps.h"

#include <atomic>
#include <limits>

namespace {

// The binade steps rely on a working precision with a 64-bit significand;
// where Extended is a plain double every sum is rounded once and the per-step
// arithmetic is already a single addition.
constexpr bool BinadeStepsPossible = std::numeric_limits<Extended>::digits == 64;

// The vector path adds to the binade path and needs its vector units.
bool VectorStepsPossible() {
    return BinadeStepsPossible && descent::VectorStepsSupported();
}

// The one place that chooses: the fastest path this build and processor have.
DescentPath Fastest() {
    if (VectorStepsPossible()) {
        return DescentPath::Vector;
    }
    return BinadeStepsPossible ? DescentPath::Binade : DescentPath::PerStep;
}

// Read by every run, on whichever thread it runs.
std::atomic<DescentPath> active{Fastest()};

} // namespace

DescentPath ActiveDescentPath() {
    return active.load(std::memory_order_relaxed);
}

std::vector<DescentPath> SupportedDescentPaths() {
    std::vector<DescentPath> paths{DescentPath::PerStep};
    if (BinadeStepsPossible) {
        paths.push_back(DescentPath::Binade);
    }
    if (VectorStepsPossible()) {
        paths.push_back(DescentPath::Vector);
    }
    return paths;
}

void ForceDescentPath(DescentPath path) {
    active.store(path, std::memory_order_relaxed);
}

const char* DescentPathName(DescentPath path) {
    switch (path) {
    case DescentPath::PerStep:
        return "per-step";
    case DescentPath::Binade:
        return "binade";
    case DescentPath::Vector:
        return "vector";
    }
    return "?";
}
