#pragma once

#include <optional>
#include <string>

// A number with a decimal point or comma; nullopt unless the whole text is one
// finite number.
std::optional<double> ParseNumber(std::string text);
