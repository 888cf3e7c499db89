#include "NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::optional<double> ParseNumber(std::string text) {
    // Accept the decimal comma too: the window shows it to German users.
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc{} || end != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}
