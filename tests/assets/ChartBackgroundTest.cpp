// The chart background: the run-time chart draws its numbers and trace at
// fixed pixel positions over this picture, so every line of it must sit on
// the row or column the chart expects.

#include "tests/support/Pixels.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kGrey(192, 192, 192);
const QColor kWhite(255, 255, 255);

// A flat-coloured piece of the picture. The name becomes the ending of a test's name, so it must
// be unique and hold just letters, digits and underscores.
struct Element {
    std::string name;
    QRect area;
    QColor colour;
};

// Both corners are inclusive, unlike a left/top/width/height rectangle: Span(52, 2, 53, 405) is 2
// pixels wide and 404 high.
QRect Span(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

const int kVerticalGridX[] = {116, 178, 241, 302, 364, 426, 488, 550, 612, 674};
const int kHorizontalGridY[] = {47, 117, 186, 257, 326};

// The list serves two tests that complement each other: one demands the colour inside each area,
// the other demands white outside them all. A line missing from the picture fails the first, an
// extra line fails the second.
std::vector<Element> LaidOutElements() {
    std::vector<Element> elements = {
        {"speed_axis", Span(52, 2, 53, 405), kBlack},
        {"time_axis", Span(44, 396, 689, 397), kBlack},
    };
    for (int x : kVerticalGridX) {
        // The grid line ends at row 395 and its tick starts at 398 because the black time axis
        // fills rows 396 and 397; an overlap would demand both grey and black of one pixel.
        elements.push_back({"grid_x" + std::to_string(x), Span(x, 1, x, 395), kGrey});
        elements.push_back({"tick_x" + std::to_string(x), Span(x, 398, x, 404), kBlack});
    }
    for (int y : kHorizontalGridY) {
        // Likewise the speed axis fills columns 52 and 53, so the grid line starts at 54 and the
        // tick ends at 51.
        elements.push_back({"grid_y" + std::to_string(y), Span(54, y, 689, y), kGrey});
        elements.push_back({"tick_y" + std::to_string(y), Span(45, y, 51, y), kBlack});
    }
    return elements;
}

// The speed title's box is 14 by 153 pixels, the time title's 44 by 14. The search for stray
// pixels skips both boxes, as the letters have no fixed pixels to compare with.
const QRect kSpeedTitleBox = Span(5, 128, 18, 280);
const QRect kTimeTitleBox = Span(374, 424, 417, 437);

const QImage& Picture() {
    // Loaded at the first call and then shared, so the tests must not depend on changing it.
    static const QImage picture = LoadResourcePicture(":/assets/chart_background.pixels");
    return picture;
}

class ChartElementTest : public ::testing::TestWithParam<Element> {};

TEST_P(ChartElementTest, IsDrawnWhereLaidOut) {
    const Element& element = GetParam();
    EXPECT_EQ(FirstPixelNotOf(Picture(), element.area, element.colour).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(ChartBackground, ChartElementTest, ::testing::ValuesIn(LaidOutElements()),
                         [](const auto& info) { return info.param.name; });

TEST(ChartBackground, IsTheSizeOfItsImageControl) {
    EXPECT_EQ(Picture().size(), QSize(690, 444));
}

TEST(ChartBackground, IsWhiteEverywhereElseOutsideTheTitles) {
    const std::vector<Element> elements = LaidOutElements();
    const QImage& picture = Picture();
    int strayPixels = 0;
    QPoint firstStray;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint point(x, y);
            bool laidOut = kSpeedTitleBox.contains(point) || kTimeTitleBox.contains(point);
            for (const Element& element : elements) {
                laidOut = laidOut || element.area.contains(point);
            }
            // Compared exactly, so even a faint smudge counts, which the ink threshold of the
            // title tests would let through.
            if (!laidOut && picture.pixel(point) != kWhite.rgb()) {
                // Just the first stray in reading order is kept, while the count goes on; one
                // message then tells both where to look and how widespread the damage is.
                if (strayPixels++ == 0) {
                    firstStray = point;
                }
            }
        }
    }
    EXPECT_EQ(strayPixels, 0) << "first at (" << firstStray.x() << ", " << firstStray.y() << ")";
}

struct WhiteStrip {
    std::string name;
    QRect area;
};

class ChartNumberStripTest : public ::testing::TestWithParam<WhiteStrip> {};

// The speed and time numbers are written here at run time on white cells.
TEST_P(ChartNumberStripTest, IsLeftWhite) {
    EXPECT_EQ(FirstPixelNotOf(Picture(), GetParam().area, kWhite).toStdString(), "");
}

// The strips fit between their neighbours: columns 19 to 43 lie between the speed title's box and
// the time axis, rows 405 to 423 between the ticks and the time title's box. The second starts at
// column 54 because the speed axis reaches down to row 405.
INSTANTIATE_TEST_SUITE_P(ChartBackground, ChartNumberStripTest,
                         ::testing::Values(WhiteStrip{"left_of_speed_axis", Span(19, 0, 43, 443)},
                                           WhiteStrip{"under_time_ticks", Span(54, 405, 689, 423)}),
                         [](const auto& info) { return info.param.name; });

struct Title {
    std::string name;
    QRect box;
    bool vertical;
};

class ChartTitleTest : public ::testing::TestWithParam<Title> {};

TEST_P(ChartTitleTest, FillsItsBoxAndStaysInside) {
    const Title& title = GetParam();
    // Look a few pixels beyond the box: ink there would mean the text spills.
    const QRect ink = InkBounds(Picture(), title.box.adjusted(-4, -4, 4, 4));
    // Without ink the bounds are empty and the measurements below would mean nothing, so the test
    // stops here.
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(title.box.contains(ink))
        << "ink at " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // The text runs along the box's long side, nearly end to end.
    const int along = title.vertical ? ink.height() : ink.width();
    const int boxAlong = title.vertical ? title.box.height() : title.box.width();
    // Whole-number division rounds down: the speed title needs at least 137 of 153 pixels, the
    // time title 39 of 44.
    EXPECT_GE(along, boxAlong * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(ChartBackground, ChartTitleTest,
                         ::testing::Values(Title{"speed", kSpeedTitleBox, true},
                                           Title{"time", kTimeTitleBox, false}),
                         [](const auto& info) { return info.param.name; });

TEST(ChartBackground, TitleCapitalsAreElevenPixelsHigh) {
    // The Z at the start of "Zeit (s)": its top and bottom bars span its height.
    const QRect text = InkBounds(Picture(), kTimeTitleBox);
    // Four columns from the left edge of the ink keep to the first letter, so the parentheses
    // cannot stretch the measured height.
    const QRect capitalZ = InkBounds(Picture(), QRect(text.left(), text.top(), 4, text.height()));
    EXPECT_NEAR(capitalZ.height(), 11, 1);
}

} // namespace
