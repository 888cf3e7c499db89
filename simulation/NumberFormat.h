#pragma once

// The two number formats of the window's texts, with the decimal separator
// passed in (the window takes the user's; the command line chooses). No
// thousands separator anywhere.

#include "simulation/Extended.h"

#include <cstdint>
#include <string>
#include <string_view>

// Fixed notation with `digits` decimals: the value is written with 18
// significant digits, then rounded to min(E + digits, precision) significant
// digits, halves away from zero, where E is the number of digits before the
// point. A result of zero has no minus sign. Values with more than `precision`
// digits before the point fall back to the general format.
std::string FloatToStrF(Extended value, int precision, int digits, char separator);

// General notation: 15 significant digits (halves away from zero), trailing
// zeros and a bare separator dropped; exponent form only for very large or
// very small magnitudes.
std::string FloatToStr(Extended value, char separator);

// The general notation with another number of significant digits.
std::string FloatToStrGeneral(Extended value, int precision, char separator);

std::string IntToStr(std::int32_t value);

// The separator the number texts use for the user's decimal point, given as
// the locale writes it (UTF-8): that character where it is one ASCII
// character, else a point. Number texts are built one byte per character, and
// a point is what users of a non-ASCII separator (Arabic and Persian locales)
// read in numbers with Latin digits. The one rule of the window and
// downhill-run.
char NumberSeparator(std::string_view decimalPoint);
