// The explanation sheet of the info panel: its frame (size, white ground,
// title band, the engraved rule) and the placement of its two text columns.

#include "tests/support/Pixels.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const QColor kWhite(255, 255, 255);

QRect Span(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

const QImage& Sheet() {
    static const QImage sheet = LoadResourcePicture(":/assets/explanation_sheet.png");
    return sheet;
}

const QRect kLeftColumn = Span(17, 62, 440, 424);
const QRect kRightColumn = Span(489, 62, 912, 424);

TEST(ExplanationSheet, IsTheSizeOfItsImageControl) {
    EXPECT_EQ(Sheet().size(), QSize(925, 425));
}

struct Band {
    std::string name;
    QRect area;
    QColor colour;
};

class SheetBandTest : public ::testing::TestWithParam<Band> {};

TEST_P(SheetBandTest, HasItsColour) {
    EXPECT_EQ(FirstPixelNotOf(Sheet(), GetParam().area, GetParam().colour).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(
    ExplanationSheet, SheetBandTest,
    ::testing::Values(Band{"rule_dark", Span(16, 60, 913, 60), QColor(160, 160, 160)},
                      Band{"rule_light", Span(16, 61, 913, 61), QColor(227, 227, 227)},
                      Band{"above_title", Span(0, 0, 924, 24), kWhite},
                      Band{"between_title_and_rule", Span(0, 40, 924, 59), kWhite},
                      Band{"left_of_rule", Span(0, 60, 15, 61), kWhite},
                      Band{"right_of_rule", Span(914, 60, 924, 61), kWhite},
                      Band{"left_margin", Span(0, 62, 16, 424), kWhite},
                      Band{"gutter_between_columns", Span(441, 62, 488, 424), kWhite},
                      Band{"right_margin", Span(913, 62, 924, 424), kWhite}),
    [](const auto& info) { return info.param.name; });

TEST(ExplanationSheet, TitleIsCentredInItsBand) {
    const QRect title = PaintedBounds(Sheet(), Span(0, 0, 924, 59));
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(title.top(), 25);
    EXPECT_EQ(title.bottom(), 39);
    const int leftMargin = title.left();
    const int rightMargin = Sheet().width() - 1 - title.right();
    EXPECT_NEAR(leftMargin, rightMargin, 1);
}

TEST(ExplanationSheet, BothColumnsAreFilledToTheirEdges) {
    for (const QRect& column : {kLeftColumn, kRightColumn}) {
        const QRect text = InkBounds(Sheet(), column);
        ASSERT_FALSE(text.isEmpty());
        // Justified: the lines reach both edges of the column.
        EXPECT_LE(text.left(), column.left() + 1);
        EXPECT_GE(text.right(), column.right() - 1);
    }
}

// Bullet dots sit at the column's left edge with nothing beside them up to
// the indented text (23 px further right). Counts the runs of rows with ink
// at the edge that have no ink beside them; a line of unindented text has
// ink on the same rows.
int BulletsIn(const QRect& column) {
    const QRect edge(column.left(), 0, 5, 1);
    const QRect beside(column.left() + 6, 0, 16, 1);
    int bullets = 0;
    int y = column.top();
    while (y <= column.bottom()) {
        if (CountInk(Sheet(), edge.translated(0, y)) == 0) {
            ++y;
            continue;
        }
        bool alone = true;
        for (; y <= column.bottom() && CountInk(Sheet(), edge.translated(0, y)) > 0; ++y) {
            alone = alone && CountInk(Sheet(), beside.translated(0, y)) == 0;
        }
        bullets += alone ? 1 : 0;
    }
    return bullets;
}

TEST(ExplanationSheet, BulletsMarkTheThreeForces) {
    EXPECT_EQ(BulletsIn(kLeftColumn), 2);
    EXPECT_EQ(BulletsIn(kRightColumn), 1);
}

} // namespace
