#include "NumberText.h"

#include "simulation/DecimalText.h"

#include <algorithm>
#include <cmath>

std::optional<double> ParseNumber(std::string text) {
    // Accept the decimal comma too: the window shows it to German users.
    std::replace(text.begin(), text.end(), ',', '.');
    const std::optional<double> value = ParseDouble(text);
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}
