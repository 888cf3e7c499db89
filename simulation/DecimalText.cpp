#include "simulation/DecimalText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fast_float/fast_float.h>
#include <fmt/format.h>
#include <iterator>

// fmt finds the shortest digits (and correctly rounded ones for a given count)
// on every platform; its own layout of them differs from std::to_chars', so
// the layout is done here. fast_float reads numbers as std::from_chars does.

namespace {

// A finite double's shortest digits d1 d2 ... dn (no leading or trailing
// zeros; "0" for zero) and its exponent: |value| = d1d2...dn x 10^exponent.
struct ShortestDigits {
    bool negative = false;
    std::array<char, 24> digits{};
    int length = 0;
    int exponent = 0;

    std::string_view Digits() const { return {digits.data(), static_cast<std::size_t>(length)}; }
};

// Read from fmt's text of the shortest digits, whatever layout it chose
// ("123.45", "0.001", "1e+300", "1.5e-07").
ShortestDigits ShortestOf(double value) {
    std::array<char, 40> buffer{};
    const auto written = fmt::format_to_n(buffer.data(), buffer.size(), "{}", value);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(written.out - buffer.data()));
    ShortestDigits s;
    std::size_t i = 0;
    if (text[i] == '-') {
        s.negative = true;
        ++i;
    }
    int decimals = 0;
    bool afterPoint = false;
    bool leading = true;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        decimals += afterPoint ? 1 : 0;
        if (leading && text[i] == '0') {
            continue;
        }
        leading = false;
        s.digits[static_cast<std::size_t>(s.length++)] = text[i];
    }
    int exponent = 0;
    if (i < text.size()) {
        const char* from = text.data() + i + 1;
        from += *from == '+' ? 1 : 0; // from_chars takes no plus sign
        std::from_chars(from, text.data() + text.size(), exponent);
    }
    s.exponent = exponent - decimals;
    if (s.length == 0) {
        s.digits[0] = '0';
        s.length = 1;
        s.exponent = 0;
        return s;
    }
    while (s.digits[static_cast<std::size_t>(s.length - 1)] == '0') {
        --s.length;
        ++s.exponent;
    }
    return s;
}

// Fixed notation of |value|, whose shortest digits are s. A whole number is
// written with all its digits, exactly: the shortest digits of 2^70 end in
// zeros where the number does not.
void AppendFixed(std::string& out, const ShortestDigits& s, double value) {
    const std::string_view digits = s.Digits();
    const int whole = s.length + s.exponent; // digits before the point
    if (s.exponent >= 0) {
        fmt::format_to(std::back_inserter(out), "{:.0f}", std::fabs(value));
    } else if (whole > 0) {
        out += digits.substr(0, static_cast<std::size_t>(whole));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(whole));
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-whole), '0');
        out += digits;
    }
}

// d.ddde+XX: at least two digits of exponent, as printf writes it.
void AppendScientific(std::string& out, const ShortestDigits& s) {
    out += s.digits[0];
    if (s.length > 1) {
        out += '.';
        out += s.Digits().substr(1);
    }
    const int exponent = s.exponent + s.length - 1;
    out += exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) {
        out += '0';
    }
    out += std::to_string(magnitude);
}

int FixedLength(const ShortestDigits& s) {
    const int whole = s.length + s.exponent;
    if (s.exponent >= 0) {
        return whole;
    }
    return whole > 0 ? s.length + 1 : 2 - whole + s.length;
}

int ScientificLength(const ShortestDigits& s) {
    const int exponent = std::abs(s.exponent + s.length - 1);
    const int exponentDigits = exponent >= 100 ? 3 : 2;
    return s.length + (s.length > 1 ? 1 : 0) + 2 + exponentDigits;
}

void AppendNonFinite(std::string& out, double value) {
    out += std::signbit(value) ? "-" : "";
    out += std::isnan(value) ? "nan" : "inf";
}

} // namespace

void AppendShortestText(std::string& out, double value) {
    if (!std::isfinite(value)) {
        AppendNonFinite(out, value);
        return;
    }
    const ShortestDigits s = ShortestOf(value);
    if (s.negative) {
        out += '-';
    }
    // The shorter of the two, fixed when they are as long.
    if (FixedLength(s) <= ScientificLength(s)) {
        AppendFixed(out, s, value);
    } else {
        AppendScientific(out, s);
    }
}

std::string ShortestText(double value) {
    std::string text;
    AppendShortestText(text, value);
    return text;
}

std::string ShortestFixedText(double value) {
    std::string text;
    if (!std::isfinite(value)) {
        AppendNonFinite(text, value);
        return text;
    }
    const ShortestDigits s = ShortestOf(value);
    if (s.negative) {
        text += '-';
    }
    AppendFixed(text, s, value);
    return text;
}

std::string ScientificText(Extended value, int decimals) {
    return fmt::format("{:.{}e}", value, decimals);
}

std::optional<double> ParseDouble(std::string_view text) {
    double value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, ec] = fast_float::from_chars(first, last, value);
    if (ec != std::errc{} || end != last) {
        return std::nullopt;
    }
    // Out of range: std::from_chars refuses what fast_float reads as infinity
    // or zero although the text is no infinity and its digits no zero.
    const bool spelledInfinity = text.find_first_of("iI") != std::string_view::npos;
    if (std::isinf(value) && !spelledInfinity) {
        return std::nullopt;
    }
    const std::string_view digits = text.substr(0, text.find_first_of("eE"));
    if (value == 0 && digits.find_first_of("123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    return value;
}
