/*
 * Converts a magnitude to decimal digits once, then does the remaining rounding and layout on
 * those characters. ToDecimal yields digits and an exponent, RoundTo shortens them, and the
 * formatters place the separator. The sign is set aside first and read back from the original
 * value. Fixed notation hands magnitudes too large for its precision to the general form.
 */
#include "simulation/NumberFormat.h"

#include "simulation/DecimalText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

constexpr int SignificantDigits = 18;
constexpr int GeneralPrecision = 15;

// A magnitude as a digit string d1 d2 ... and a decimal exponent E, meaning
// 0.d1d2... x 10^E: E is the number of digits before the decimal point.
struct Decimal {
    std::string digits;
    int exponent = 0;

    // Also true for an empty string, which RoundTo leaves when no digit survives.
    bool IsZero() const {
        return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
    }
};

Decimal ToDecimal(Extended magnitude) {
    // Correctly rounded to the nearest, as "%.17Le" would print it:
    // d.ddddddddddddddddde[+-]XX.
    const std::string text = ScientificText(magnitude, SignificantDigits - 1);
    const char* const end = text.data() + text.size();
    Decimal d;
    const char* p = text.data();
    for (; p != end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') {
            d.digits.push_back(*p);
        }
    }
    int exponent = 0;
    if (p != end) {
        // from_chars takes no plus sign.
        const char* digits = p + 1 + (p[1] == '+' ? 1 : 0);
        std::from_chars(digits, end, exponent);
    }
    // The point moves in front of the first digit, so the exponent grows by one: 12.5 arrives as
    // 1.25e+01 and gets 2.
    d.exponent = exponent + 1;
    if (d.IsZero()) {
        d.exponent = 1;
    }
    return d;
}

// Keeps `keep` significant digits, rounding half away from zero with carry.
// A negative count keeps nothing.
void RoundTo(Decimal& d, int keep) {
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    if (keep >= static_cast<int>(d.digits.size())) {
        return;
    }
    // With keep 0 the first digit decides alone: 0.6 loses its digits, then the carry below makes
    // it 1.
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (!up) {
        return;
    }
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
        d.digits[static_cast<std::size_t>(i)] = '0';
        --i;
    }
    if (i >= 0) {
        ++d.digits[static_cast<std::size_t>(i)];
    } else {
        // No kept digit could absorb the carry: 9.96 cut to two digits goes from 99 to 100 with
        // exponent 2, read as 10.0.
        d.digits.insert(d.digits.begin(), '1');
        d.exponent += 1;
    }
}

// Positions outside the string read as zero, which pads both sides: digits 15 with exponent 4 give
// 1500.
char DigitAt(const Decimal& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size())
               ? d.digits[static_cast<std::size_t>(index)]
               : '0';
}

} // namespace

std::string FloatToStrGeneral(Extended value, int precision, char separator) {
    Decimal d = ToDecimal(std::fabs(value));
    RoundTo(d, precision);
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    // Returning before the sign is added keeps a negative zero from becoming -0.
    if (d.digits.empty()) {
        return "0";
    }
    std::string text = std::signbit(value) ? "-" : "";
    const int length = static_cast<int>(d.digits.size());
    // At precision 15, 1e14 is still written out but 1e15 becomes 1E15; 0.0001 has exponent -3 and
    // stays plain, 0.00001 becomes 1E-5.
    if (d.exponent > precision || d.exponent < -3) {
        text += d.digits[0];
        if (length > 1) {
            text += separator;
            text.append(d.digits, 1);
        }
        text += 'E';
        text += std::to_string(d.exponent - 1);
        return text;
    }
    if (d.exponent <= 0) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-d.exponent), '0');
        text += d.digits;
        return text;
    }
    for (int i = 0; i < d.exponent; ++i) {
        text += DigitAt(d, i);
    }
    if (length > d.exponent) {
        text += separator;
        text.append(d.digits, static_cast<std::size_t>(d.exponent));
    }
    return text;
}

std::string FloatToStr(Extended value, char separator) {
    return FloatToStrGeneral(value, GeneralPrecision, separator);
}

std::string FloatToStrF(Extended value, int precision, int digits, char separator) {
    Decimal d = ToDecimal(std::fabs(value));
    if (d.exponent > precision) {
        return FloatToStrGeneral(value, precision, separator);
    }
    // The cap can use up the decimals: 12345.67 with precision 5 and one decimal gives 12346.0.
    RoundTo(d, std::min(d.exponent + digits, precision));
    if (d.IsZero()) {
        d.exponent = 1;
    }
    // Tested after rounding, so -0.04 with one decimal reads 0.0.
    std::string text = (std::signbit(value) && !d.IsZero()) ? "-" : "";
    if (d.exponent <= 0) {
        text += '0';
    } else {
        for (int i = 0; i < d.exponent; ++i) {
            text += DigitAt(d, i);
        }
    }
    if (digits > 0) {
        text += separator;
        for (int i = 0; i < digits; ++i) {
            // The index is negative for leading zeros: 0.05 has exponent -1, so two decimals read
            // positions -1 and 0.
            text += DigitAt(d, d.exponent + i);
        }
    }
    return text;
}

std::string IntToStr(std::int32_t value) {
    return std::to_string(value);
}

char NumberSeparator(std::string_view decimalPoint) {
    // Without the cast, a signed char would make bytes from 0x80 up negative and let them pass.
    if (decimalPoint.size() != 1 || static_cast<unsigned char>(decimalPoint[0]) >= 0x80) {
        return '.';
    }
    return decimalPoint[0];
}
