#pragma once

// A series of descents on the command line: a parameter given as a list
// ("--mass 500,1000,1500") or a range ("--gradient 1:30", "--cw 0.3:0.9:0.2")
// instead of one value. Every combination of the values given runs once.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// How one parameter reads its values.
struct SeriesParameter {
    // One value as its slider position; nullopt when it is not a valid value.
    std::function<std::optional<std::int32_t>(const std::string&)> position;
    double perUnit; // slider positions per unit of the value, for a range's step
};

struct ParameterValues {
    std::vector<std::int32_t> positions;
    bool series = false; // given as a list or range, even of one value
};

// Reads a parameter's text: one value, a list "a,b,c" or a range "a:b" or
// "a:b:step" (from a to b in steps of `step`, by default one slider step,
// downward too when b < a). A text with one comma and nothing else that reads
// as one valid value is that value with a decimal comma ("--cw 0,5"), as for
// a single descent; a list of decimals takes points: "--cw 0.3,0.5".
// nullopt when the text is none of these, or a value is out of range.
std::optional<ParameterValues> ReadParameterValues(const std::string& text,
                                                   const SeriesParameter& parameter);
