#include "simulation/DescentPath.h"

#include "simulation/Extended.h"

#include <atomic>
#include <limits>

namespace {

// The binade steps rely on a working precision with a 64-bit significand;
// where Extended is a plain double every sum is rounded once and the per-step
// arithmetic is already a single addition.
constexpr bool BinadeStepsPossible = std::numeric_limits<Extended>::digits == 64;

DescentPath Fastest() {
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
    }
    return "?";
}
