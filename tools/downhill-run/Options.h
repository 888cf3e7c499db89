#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One descent as the command line asks for it. The car's parameters are kept
// as slider positions, so they become their fields exactly as in the window.
struct RunOptions {
    std::int32_t gradient = 16; // percent
    std::int32_t trackKm = 1;
    std::int32_t massPosition = 150; // mass / 10
    std::int32_t cwPosition = 5;     // cw * 10
    std::int32_t areaPosition = 30;  // area * 10
    bool airDrag = false;
    bool rollingFriction = false;
    std::int32_t simSpeed = 20;
    char decimalSeparator = ',';
    double maxTime = 3600; // s of simulated time
    bool json = false;
    std::optional<std::string> csvPath;
    // The parameters given as lists or ranges (a series of descents, see
    // Series.h): which field, and its values in the order given. Empty for
    // a single descent.
    struct Varied {
        std::int32_t RunOptions::*field;
        std::vector<std::int32_t> positions;
    };
    std::vector<Varied> series;
    unsigned jobs = 0; // threads for a series; 0: one per processor
};

// What parsing decided when it is not a run: print and exit.
struct ParseExit {
    int status = 0;
    std::string out; // for stdout (help, version)
    std::string err; // one line for stderr
};

struct ParseResult {
    std::optional<RunOptions> options;
    ParseExit exit;
};

ParseResult ParseOptions(int argc, const char* const* argv);
