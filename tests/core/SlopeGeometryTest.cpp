// The slope triangle, the car's anchor along it, and the turned car outline.

#include "scene/SlopeGeometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace {

AlphaTrig TrigFor(std::int32_t gradient) {
    AlphaTrig trig;
    trig.For(SlopeAlpha(gradient));
    return trig;
}

TrackScale ScaleFor(std::int32_t trackKm) {
    TrackScale track;
    track.For(trackKm);
    return track;
}

TEST(SlopeGeometry, TopCornerAtTheTabulatedGradients) {
    struct Row {
        std::int32_t gradient;
        double degrees;
        PixelPoint top;
    };
    for (const Row& row :
         {Row{1, 0.573, {995, 290}}, Row{16, 9.090, {983, 144}}, Row{30, 16.699, {953, 16}}}) {
        const double alpha = SlopeAlpha(row.gradient);
        EXPECT_NEAR(alpha * 180 / std::numbers::pi, row.degrees, 0.0005) << row.gradient;
        EXPECT_EQ(SlopeTop(alpha), row.top) << row.gradient;
    }
}

TEST(SlopeGeometry, StartAndEndAnchorsForEveryGradientAndTrack) {
    for (std::int32_t gradient = 1; gradient <= 30; ++gradient) {
        const double alpha = SlopeAlpha(gradient);
        const AlphaTrig trig = TrigFor(gradient);
        const PixelPoint top = SlopeTop(alpha);
        const std::int32_t drop = static_cast<std::int32_t>(std::lround(gradient / 5.0 - 1e-9));
        const PixelPoint start = StartPosition(alpha);
        EXPECT_EQ(start, (PixelPoint{top.X - 20, top.Y + drop - 3})) << gradient;
        for (std::int32_t trackKm = 1; trackKm <= 5; ++trackKm) {
            EXPECT_EQ(CarAnchor(0.0, ScaleFor(trackKm), trig), start) << gradient << " " << trackKm;
            const PixelPoint end{-15, 297 + drop};
            EXPECT_EQ(CarAnchor(1000.0 * trackKm, ScaleFor(trackKm), trig), end);
            // The last step overshoots by far less than a metre: same anchor.
            EXPECT_EQ(CarAnchor(1000.0 * trackKm + 0.001, ScaleFor(trackKm), trig), end);
        }
    }
}

TEST(SlopeGeometry, TabulatedStartAndEndPositions) {
    struct Row {
        std::int32_t gradient;
        PixelPoint start;
        PixelPoint end;
    };
    for (const Row& row : {Row{1, {975, 287}, {-15, 297}}, Row{16, {963, 144}, {-15, 300}},
                           Row{30, {933, 19}, {-15, 303}}}) {
        EXPECT_EQ(StartPosition(SlopeAlpha(row.gradient)), row.start);
        EXPECT_EQ(CarAnchor(1000.0, ScaleFor(1), TrigFor(row.gradient)), row.end);
    }
}

TEST(SlopeGeometry, AnchorMovesAboutOnePixelPerMetreOnTheShortTrack) {
    const AlphaTrig trig = TrigFor(1);
    // At 1 % one pixel to the left for about every 1.01 m.
    EXPECT_EQ(CarAnchor(0.0, ScaleFor(1), trig).X - CarAnchor(101.0, ScaleFor(1), trig).X, 100);
    // Five times the distance on the 5 km track.
    EXPECT_EQ(CarAnchor(0.0, ScaleFor(5), trig).X - CarAnchor(505.0, ScaleFor(5), trig).X, 100);
}

TEST(CarGlyph, PixelOffsetsAtSixteenPercent) {
    const std::array<PixelPoint, 14> expected{{{-16, -1},
                                               {-28, 0},
                                               {-22, -9},
                                               {16, -15},
                                               {13, -22},
                                               {-15, -18},
                                               {19, -7},
                                               {-9, -3},
                                               {7, -5},
                                               {-9, -3},
                                               {-6, -11},
                                               {-7, -19},
                                               {-12, -2},
                                               {11, -6}}};
    const auto rotated = RotateCarGlyph(SlopeAlpha(16));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ScreenOffset(rotated[i]), expected[i]) << "point " << i + 1;
    }
}

TEST(CarGlyph, TopOfTheGlyphAtTheSteepestGradients) {
    // At 30 % the rear end of the roof (point 5) sticks out above the scene;
    // at 29 % the whole glyph fits.
    const auto roofAt = [](std::int32_t gradient) {
        const double alpha = SlopeAlpha(gradient);
        return StartPosition(alpha).Y + ScreenOffset(RotateCarGlyph(alpha)[4]).Y;
    };
    EXPECT_EQ(roofAt(30), -5);
    EXPECT_EQ(roofAt(29), 3);
}

// The span of an anchor ends exactly where the rounding gives another pixel:
// the doubles at both ends have the anchor, their outer neighbours do not.
// Checked along whole tracks, a little before the top and past the end too,
// at distances that fall anywhere within a pixel.
TEST(AnchorSpan, EndsAreTheExactDoublesWhereTheAnchorChanges) {
    for (const std::int32_t gradient : {1, 2, 16, 30}) {
        const AlphaTrig trig = TrigFor(gradient);
        for (const std::int32_t trackKm : {1, 5}) {
            TrackScale track;
            track.For(trackKm);
            const double end = 1000.0 * trackKm;
            for (double d = -3.0; d < end + 3.0; d += 0.37 * trackKm + 0.0123) {
                const AnchorSpan span = AnchorSpanAt(d, track, trig);
                const PixelPoint anchor = CarAnchor(d, track, trig);
                ASSERT_EQ(span.Anchor, anchor) << gradient << " " << trackKm << " " << d;
                ASSERT_TRUE(span.Holds(d)) << d;
                const double lastIn = std::nextafter(span.Below, -1e300);
                const double firstOut = std::nextafter(span.From, -1e300);
                ASSERT_EQ(CarAnchor(span.From, track, trig), anchor) << d;
                ASSERT_EQ(CarAnchor(lastIn, track, trig), anchor) << d;
                ASSERT_NE(CarAnchor(span.Below, track, trig), anchor) << d;
                ASSERT_NE(CarAnchor(firstOut, track, trig), anchor) << d;
                // One pixel or less of road: about a metre per km of track.
                ASSERT_LT(span.Below - span.From, 1.5 * trackKm) << d;
            }
        }
    }
}

TEST(AnchorSpan, EmptyWhereItCannotVouch) {
    const AlphaTrig trig = TrigFor(16);
    TrackScale track;
    track.For(1);
    constexpr double infinity = std::numeric_limits<double>::infinity();
    for (const double d : {std::nan(""), infinity, -infinity, 2 * MaxSpanDistance}) {
        const AnchorSpan span = AnchorSpanAt(d, track, trig);
        EXPECT_FALSE(span.Holds(d)) << d;
        EXPECT_FALSE(span.Holds(0.0)) << d;
    }
    // Empty by default, for not-a-number as well.
    EXPECT_FALSE(AnchorSpan{}.Holds(0.0));
    EXPECT_FALSE(AnchorSpan{}.Holds(std::nan("")));
}

} // namespace
