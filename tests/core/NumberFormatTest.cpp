// The fixed and general number formats, in both separators. Values are chosen
// where a naive implementation goes wrong: halves, carries through nines, and
// doubles that lie just below a half.

#include "simulation/NumberFormat.h"

#include "scene/SlopeGeometry.h"
#include "simulation/ReadoutTexts.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// One value with its expected text in both separators. The name becomes part of the test's name,
// so it must be unique within the suite and hold only letters, digits and underscores.
struct FixedCase {
    const char* name;
    // Literals without an L are rounded to double before they are widened, so 2.675 arrives
    // slightly below the half and gives 2,67.
    Extended value;
    // Caps the significant digits, while the next field sets the decimals: 12345.67 with 5 and 1
    // rounds to 12346 and is then padded to 12346,0.
    int precision;
    int digits;
    const char* comma;
    const char* point;
};

class FixedFormat : public testing::TestWithParam<FixedCase> {};

// Rounding works on the magnitude, so 0.25 and -0.25 give 0,3 and -0,3. The sign is dropped when
// no digit other than zero is left, as with -0.04.
TEST_P(FixedFormat, RoundsHalfAwayFromZero) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(FloatToStrF(c.value, c.precision, c.digits, ','), c.comma);
    EXPECT_EQ(FloatToStrF(c.value, c.precision, c.digits, '.'), c.point);
}

// The last two cases mark the border of the fixed form. 12345.67 has five digits before the
// separator and a precision of 5, so it stays fixed; 1234567 has seven against a precision of 6
// and turns into 1,23457E6.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedFormat,
    testing::Values(
        FixedCase{"SpeedReadout", 55.6756, 5, 1, "55,7", "55.7"},
        FixedCase{"KilometresPerHourReadout", Extended{3.6L} * 55.6756, 6, 1, "200,4", "200.4"},
        FixedCase{"NoThousandsSeparator", 1000.00003, 6, 1, "1000,0", "1000.0"},
        FixedCase{"Zero", 0.0, 5, 1, "0,0", "0.0"},
        FixedCase{"TinyNegativeBecomesZero", -1e-18, 5, 1, "0,0", "0.0"}, // no minus sign
        FixedCase{"SmallNegativeBecomesZero", -0.04, 6, 1, "0,0", "0.0"},
        FixedCase{"ExactHalfGoesUp", 0.25, 6, 1, "0,3", "0.3"},
        FixedCase{"NegativeHalfGoesAwayFromZero", -0.25, 6, 1, "-0,3", "-0.3"},
        FixedCase{"RoundsUpFromNoKeptDigit", 0.05, 6, 1, "0,1", "0.1"},
        FixedCase{"HalfAtTheSecondDigit", 0.125, 6, 2, "0,13", "0.13"},
        FixedCase{"DoubleBelowTheHalf", 2.675, 6, 2, "2,67", "2.67"},
        FixedCase{"CarryThroughEveryDigit", 99.96, 6, 1, "100,0", "100.0"},
        FixedCase{"CarryToAThousand", 999.95, 6, 1, "1000,0", "1000.0"},
        FixedCase{"RoundsDownToZeros", 0.004, 6, 2, "0,00", "0.00"},
        FixedCase{"TrailingZeroKept", 16.6992442339936, 6, 2, "16,70", "16.70"},
        FixedCase{"PrecisionCapsTheDigits", 12345.67, 5, 1, "12346,0", "12346.0"},
        FixedCase{"MoreDigitsThanPrecision", 1234567.0, 6, 1, "1,23457E6", "1.23457E6"}),
    [](const testing::TestParamInfo<FixedCase>& info) { return std::string(info.param.name); });

struct GeneralCase {
    const char* name;
    Extended value;
    const char* comma;
    const char* point;
};

class GeneralFormat : public testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralFormat, FifteenDigitsWithoutTrailingZeros) {
    const GeneralCase& c = GetParam();
    EXPECT_EQ(FloatToStr(c.value, ','), c.comma);
    EXPECT_EQ(FloatToStr(c.value, '.'), c.point);
}

// Small values stay plain at 0.0001 but take an exponent at 1.5e-7. The exponent has no plus sign
// or padding, and a single digit before it stands without a separator: 1E20.
INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralFormat,
    testing::Values(
        GeneralCase{"Half", 0.5, "0,5", "0.5"}, GeneralCase{"Whole", 3.0, "3", "3"},
        GeneralCase{"TwoAndAHalf", 2.5, "2,5", "2.5"},
        GeneralCase{"Thousands", 1500.0, "1500", "1500"},
        GeneralCase{"OneTenth", 0.1, "0,1", "0.1"},    // 0.1000000000000000055...
        GeneralCase{"ThreeTenths", 0.3, "0,3", "0.3"}, // 0.2999999999999999888...
        GeneralCase{"Ten", 10.0, "10", "10"}, GeneralCase{"FiveThousand", 5000.0, "5000", "5000"},
        GeneralCase{"Zero", 0.0, "0", "0"}, GeneralCase{"Negative", -2.5, "-2,5", "-2.5"},
        GeneralCase{"OneThird", 1.0L / 3, "0,333333333333333", "0.333333333333333"},
        GeneralCase{"TwoThirds", 2.0L / 3, "0,666666666666667", "0.666666666666667"},
        GeneralCase{"TenThousandth", 0.0001, "0,0001", "0.0001"},
        GeneralCase{"Huge", 1e20, "1E20", "1E20"}, GeneralCase{"Tiny", 1.5e-7, "1,5E-7", "1.5E-7"}),
    [](const testing::TestParamInfo<GeneralCase>& info) { return std::string(info.param.name); });

TEST(NumberSeparator, IsTheLocalesWhereItIsOneAsciiCharacter) {
    EXPECT_EQ(NumberSeparator(","), ',');
    EXPECT_EQ(NumberSeparator("."), '.');
    EXPECT_EQ(NumberSeparator("\u066B"), '.'); // the Arabic decimal separator, two bytes
    EXPECT_EQ(NumberSeparator("\xE9"), '.');   // a Latin-1 byte is no ASCII character
    EXPECT_EQ(NumberSeparator(""), '.');
    // The whole text has to be one character; taking just the first would give a comma here.
    EXPECT_EQ(NumberSeparator(",,"), '.');
}

TEST(IntegerFormat, PlainDecimal) {
    EXPECT_EQ(IntToStr(5), "5");
    EXPECT_EQ(IntToStr(30), "30");
    EXPECT_EQ(IntToStr(-7), "-7");
}

TEST(Readouts, WorkedExampleInBothSeparators) {
    TSimulationState s;
    s.Speed = 55.6756;
    s.Elapsed = 35.9224;
    s.Distance = 1000.00003;
    const ReadoutTexts comma = MakeReadoutTexts(s, ',');
    // The km/h figure comes from the unrounded speed: 55.6756 * 3.6 = 200.43 gives 200,4, whereas
    // the rounded 55,7 would give 200,5.
    EXPECT_EQ(comma.speed, "55,7 m/s = 200,4 km/h");
    EXPECT_EQ(comma.time, "35,9 s");
    EXPECT_EQ(comma.distance, "1000,0 m");
    EXPECT_EQ(MakeReadoutTexts(s, '.').speed, "55.7 m/s = 200.4 km/h");

    s.Speed = 0;
    EXPECT_EQ(MakeReadoutTexts(s, ',').speed, "0,0 m/s = 0,0 km/h");
}

TEST(Readouts, GradientAngleAndResetTexts) {
    EXPECT_EQ(GradientText(5), "5 %");
    EXPECT_EQ(GradientText(30), "30 %");
    // The angle goes in as radians and is shown in degrees with two decimals: atan(0.16) is about
    // 9.0903 degrees. At 30 % the 16.6992 rounds to 16,70 and keeps its zero.
    EXPECT_EQ(AngleText(SlopeAlpha(16), ','), "= 9,09\u00B0");
    EXPECT_EQ(AngleText(SlopeAlpha(30), ','), "= 16,70\u00B0");
    EXPECT_EQ(AngleText(SlopeAlpha(1), '.'), "= 0.57\u00B0");
    EXPECT_EQ(std::string(ResetTimeText).size(), 12U);
    EXPECT_EQ(std::string(ResetDistanceText).size(), 12U);
}

} // namespace
