// Numbers as text: the bytes std::to_chars writes and what std::from_chars
// reads, on a platform whose standard library has neither for floating point.
// A table of edge cases holds the expected texts everywhere; where the
// standard library has them, many random doubles are held to them directly.

#include "simulation/DecimalText.h"

#include "simulation/BitCast.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

struct TextCase {
    double value;
    const char* shortest; // std::to_chars(value)
    const char* fixed;    // std::to_chars(value, std::chars_format::fixed)
};

TEST(DecimalText, WritesWhatToCharsWritesForEdgeCases) {
    const double inf = std::numeric_limits<double>::infinity();
    const TextCase cases[] = {
        {0.0, "0", "0"},
        {-0.0, "-0", "-0"},
        {1.0, "1", "1"},
        {-1.5, "-1.5", "-1.5"},
        {0.1, "0.1", "0.1"},
        {1.0 / 3, "0.3333333333333333", "0.3333333333333333"},
        {100.0, "100", "100"},
        {123456.0, "123456", "123456"},
        {1e15, "1e+15", "1000000000000000"}, // scientific when shorter
        {1e22, "1e+22", "10000000000000000000000"},
        // A whole number in fixed notation has all its digits, exactly.
        {123456789012345680000.0, "123456789012345683968", "123456789012345683968"},
        // As long as scientific: fixed.
        {1234567890123456800000.0, "1234567890123456774144", "1234567890123456774144"},
        {std::ldexp(1.0, 70), "1180591620717411303424", "1180591620717411303424"},
        {std::ldexp(1.0, 80), "1.2089258196146292e+24", "1208925819614629174706176"},
        {9007199254740992.0, "9007199254740992", "9007199254740992"},
        {0.001, "0.001", "0.001"},
        {0.0001, "1e-04", "0.0001"}, // two-digit exponent
        {0.00012345, "0.00012345", "0.00012345"},
        {1.2345e-5, "1.2345e-05", "0.000012345"},
        {1e-7, "1e-07", "0.0000001"},
        {12345678.9, "12345678.9", "12345678.9"},
        {DBL_MIN, "2.2250738585072014e-308", nullptr},
        {DBL_MAX, "1.7976931348623157e+308", nullptr},
        {5e-324, "5e-324", nullptr},
        {inf, "inf", "inf"},
        {-inf, "-inf", "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan", "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan", "-nan"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(ShortestText(c.value), c.shortest) << c.shortest;
        if (c.fixed != nullptr) {
            EXPECT_EQ(ShortestFixedText(c.value), c.fixed) << c.shortest;
        }
    }
    // The extremes in fixed notation: 309 digits, and 324 decimals.
    const std::string largest = ShortestFixedText(DBL_MAX);
    EXPECT_EQ(largest.size(), 309u);
    EXPECT_EQ(largest.substr(0, 20), "17976931348623157081");
    EXPECT_EQ(ShortestFixedText(5e-324), "0." + std::string(323, '0') + "5");
}

TEST(DecimalText, ScientificIsCorrectlyRoundedHalvesToEven) {
    struct Case {
        Extended value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0.00000000000000000e+00"},
        {1.0, "1.00000000000000000e+00"},
        {0.1, "1.00000000000000006e-01"}, // the double 0.1
        {55.6756, "5.56756000000000029e+01"},
        // 150000000001 / 1024 has 19 significant digits, ending in a 5: a half
        // at the 18th, rounded to the even digit, down here and up below.
        {150000000001.0 / 1024, "1.46484375000976562e+08"},
        {150000000003.0 / 1024, "1.46484375002929688e+08"},
        {-2.5, "-2.50000000000000000e+00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScientificText(c.value, 17), c.text);
    }
}

TEST(DecimalText, ReadsWhatFromCharsReads) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"0", 0.0},         {"-0", -0.0},        {"1.5", 1.5}, {".5", 0.5},
        {"1.", 1.0},        {"00012", 12.0},     {"1E5", 1e5}, {"0.1", 0.1},
        {"1e-310", 1e-310}, // subnormal
        {"3e-324", 5e-324}, // rounds up to the least subnormal
        {"2e-324", {}},     // rounds to zero: out of range
        {"1e-400", {}},     // likewise
        {"1e400", {}},      // rounds to infinity: out of range
        {"0e400", 0.0},     // a zero is a zero
        {"inf", inf},       {"-Infinity", -inf}, {"+1", {}},   {" 1", {}},
        {"1 ", {}},         {"1e", {}},          {"1e+", {}},  {"0x10", {}},
        {"1,5", {}},        {"infx", {}},        {"-", {}},    {"", {}},
    };
    for (const Case& c : cases) {
        const std::optional<double> value = ParseDouble(c.text);
        ASSERT_EQ(value.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (value) {
            EXPECT_EQ(BitCast<std::uint64_t>(*value), BitCast<std::uint64_t>(*c.value)) << c.text;
        }
    }
    for (const char* text : {"nan", "NaN", "-nan", "nan(123)"}) {
        const std::optional<double> value = ParseDouble(text);
        EXPECT_TRUE(value && std::isnan(*value)) << text;
    }
}

#if defined(__cpp_lib_to_chars)

std::string ToChars(double value, std::chars_format format) {
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, written.ptr);
}

std::string ToChars(double value) {
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

std::string ToCharsScientific(long double value) {
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 17);
    return std::string(buffer, written.ptr);
}

// Doubles of every kind: any bit pattern (mostly far from 1, in scientific
// notation), magnitudes where fixed and scientific compete, short decimals
// (few shortest digits, where the layout's choice turns), whole numbers.
std::vector<double> RandomDoubles() {
    std::mt19937_64 random(20261218);
    std::vector<double> values;
    for (int i = 0; i < 50000; ++i) {
        values.push_back(BitCast<double>(random()));
        values.push_back(std::ldexp(std::uniform_real_distribution<double>(1, 2)(random),
                                    std::uniform_int_distribution<int>(-30, 80)(random)));
        const auto digits = std::uniform_int_distribution<std::int64_t>(1, 99999)(random);
        values.push_back(static_cast<double>(digits) *
                         std::pow(10.0, std::uniform_int_distribution<int>(-12, 22)(random)));
        values.push_back(static_cast<double>(random() >> (random() % 64)));
    }
    return values;
}

TEST(DecimalText, SameBytesAsToCharsForRandomDoubles) {
    for (const double value : RandomDoubles()) {
        ASSERT_EQ(ShortestText(value), ToChars(value)) << ToChars(value, std::chars_format::hex);
        ASSERT_EQ(ShortestFixedText(value), ToChars(value, std::chars_format::fixed))
            << ToChars(value, std::chars_format::hex);
        ASSERT_EQ(ScientificText(value, 17), ToCharsScientific(value))
            << ToChars(value, std::chars_format::hex);
    }
}

TEST(DecimalText, SameBytesAsToCharsForRandomExtended) {
    if (std::numeric_limits<Extended>::digits == std::numeric_limits<double>::digits) {
        GTEST_SKIP() << "Extended is double here: the test of doubles covers it";
    }
    std::mt19937_64 random(1812);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t significand = random() | (std::uint64_t{1} << 63);
        const int exponent = std::uniform_int_distribution<int>(-1100, 1100)(random);
        const Extended value = std::ldexp(static_cast<Extended>(significand), exponent - 63);
        ASSERT_EQ(ScientificText(value, 17), ToCharsScientific(value)) << significand;
    }
    // Halves at the 18th digit: odd multiples of 2^-10 with 19 digits.
    for (std::int64_t m = 150000000001; m < 150000020001; m += 2) {
        const Extended value = static_cast<Extended>(m) / 1024;
        ASSERT_EQ(ScientificText(value, 17), ToCharsScientific(value)) << m;
    }
}

TEST(DecimalText, ReadsBackAsFromCharsDoes) {
    for (const double value : RandomDoubles()) {
        for (const std::string& text :
             {ToChars(value), ToChars(value, std::chars_format::scientific)}) {
            double expected = 0;
            const auto [end, ec] =
                std::from_chars(text.data(), text.data() + text.size(), expected);
            const std::optional<double> read = ParseDouble(text);
            ASSERT_EQ(read.has_value(), ec == std::errc{} && end == text.data() + text.size())
                << text;
            if (read && !std::isnan(expected)) {
                ASSERT_EQ(BitCast<std::uint64_t>(*read), BitCast<std::uint64_t>(expected)) << text;
            }
        }
    }
}

#endif

} // namespace
