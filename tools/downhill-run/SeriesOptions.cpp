/*
 * Turns the text of one parameter into slider positions. A colon anywhere sends the text to the
 * range reader; otherwise it is tried as one value and then as a comma list. One bad piece rejects
 * the whole text.
 */
#include "SeriesOptions.h"

#include "NumberText.h"

#include <cmath>

namespace {

// Keeps empty pieces: "1,,2" gives three parts and an empty text gives one, so the result has at
// least one part.
std::vector<std::string> SplitAt(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::string::size_type from = 0;
    for (;;) {
        const std::string::size_type to = text.find(at, from);
        parts.push_back(text.substr(from, to - from));
        if (to == std::string::npos) {
            return parts;
        }
        from = to + 1;
    }
}

// A range's step as a whole, positive number of slider positions.
std::optional<std::int32_t> StepPositions(const std::string& text, double perUnit) {
    const std::optional<double> step = ParseNumber(text);
    if (!step) {
        return std::nullopt;
    }
    const double positions = *step * perUnit;
    const double whole = std::round(positions);
    // The tolerance absorbs binary rounding in the product. With 100 positions per unit, a step of
    // 0.2 gives 20, while 0.005 gives 0.5, which is not whole and is refused.
    if (whole < 1 || whole > 1e6 || std::fabs(positions - whole) > 1e-9 * whole) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(whole);
}

std::optional<ParameterValues> ReadRange(const std::string& text,
                                         const SeriesParameter& parameter) {
    const std::vector<std::string> parts = SplitAt(text, ':');
    if (parts.size() > 3) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> first = parameter.position(parts[0]);
    const std::optional<std::int32_t> last = parameter.position(parts[1]);
    const std::optional<std::int32_t> step =
        parts.size() == 3 ? StepPositions(parts[2], parameter.perUnit) : 1;
    if (!first || !last || !step) {
        return std::nullopt;
    }
    ParameterValues values{{}, true};
    const std::int32_t direction = *last < *first ? -1 : 1;
    // From 10 down to 3 by 3 this yields 10, 7 and 4. The end value is included only when the
    // steps land on it.
    for (std::int32_t p = *first; (*last - p) * direction >= 0; p += direction * *step) {
        values.positions.push_back(p);
    }
    return values;
}

} // namespace

std::optional<ParameterValues> ReadParameterValues(const std::string& text,
                                                   const SeriesParameter& parameter) {
    if (text.find(':') != std::string::npos) {
        return ReadRange(text, parameter);
    }
    const std::vector<std::string> items = SplitAt(text, ',');
    // Two items without a point may be one decimal comma, so the whole text is tried first; if
    // that fails, it falls through to the list.
    const bool oneValue =
        items.size() == 1 || (items.size() == 2 && text.find('.') == std::string::npos);
    if (oneValue) {
        // One value, perhaps with a decimal comma.
        if (const std::optional<std::int32_t> one = parameter.position(text)) {
            return ParameterValues{{*one}, false};
        }
        if (items.size() == 1) {
            return std::nullopt;
        }
    }
    ParameterValues values{{}, true};
    for (const std::string& item : items) {
        const std::optional<std::int32_t> position = parameter.position(item);
        if (!position) {
            return std::nullopt;
        }
        values.positions.push_back(*position);
    }
    return values;
}
