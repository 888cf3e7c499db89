#pragma once

// Numbers as text, the same on every platform: the shortest digits that read
// back as the same double, digits correctly rounded to a given count, and
// reading a number back. Each writes exactly what std::to_chars writes where
// the standard library has it; one implementation serves every build, so the
// bytes of a CSV or a report do not depend on the toolchain.

#include "simulation/Extended.h"

#include <optional>
#include <string>
#include <string_view>

// As std::to_chars(value) writes it: the shortest digits that read back as
// `value`, in fixed notation unless scientific ("1e+22", "5e-324") is shorter.
std::string ShortestText(double value);
void AppendShortestText(std::string& out, double value);

// As std::to_chars(value, std::chars_format::fixed) writes it: fixed notation
// with as few decimals as read back as `value`; a whole number is written
// with all its digits (1e300 has 301).
std::string ShortestFixedText(double value);

// As std::to_chars(value, std::chars_format::scientific, decimals) writes it:
// d.ddd…e±XX, correctly rounded (halves to even) to 1 + `decimals` digits.
std::string ScientificText(Extended value, int decimals);

// The whole text as one number, as std::from_chars reads it (no leading plus
// sign or space; "inf" and "nan" are numbers). nullopt for anything else and
// for a value out of double's range, one that would read as infinity or as a
// zero that its digits are not.
std::optional<double> ParseDouble(std::string_view text);
