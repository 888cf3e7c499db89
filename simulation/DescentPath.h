#pragma once

// Which arithmetic the descent loop uses for the steps without air drag. All
// paths give the same bits; they differ only in speed. The loop uses the
// fastest path this build and processor support, chosen here and nowhere else;
// tests and benchmarks force each path in turn to compare them.

#include <vector>

enum class DescentPath {
    PerStep, // every sum rounded to double as it is formed (store and reload)
    Binade,  // each value kept offset into a binade where the addition rounds by itself
    Vector,  // the binade path with the distance of its long runs summed in vector registers
};

// The path the loop takes now.
DescentPath ActiveDescentPath();

// Every path this build can take on this processor, slowest first.
std::vector<DescentPath> SupportedDescentPaths();

// Makes the loop take `path` from its next run on (one of SupportedDescentPaths()).
void ForceDescentPath(DescentPath path);

const char* DescentPathName(DescentPath path);
