#include "SizedBitmap.h"
#include "platform/PaintBox.h"
#include "tests/support/Pixels.h"

#include <QPolygonF>
#include <gtest/gtest.h>

namespace {

// The slope triangle as the scene draws it: a 3-px black outline (base from
// right to left, sloping side up, right side down), then a silver fill from
// a seed near the base.
struct Slope {
    int gradient;
    int topX;
    int topY;
};

const Slope kSlopes[] = {{1, 995, 290}, {16, 983, 144}, {30, 953, 16}};
const QPoint kSeed(900, 294);

void DrawSlope(Canvas& canvas, const Slope& slope) {
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 3;
    canvas.MoveTo(slope.topX, 300);
    canvas.LineTo(5, 300);
    canvas.LineTo(slope.topX, slope.topY);
    canvas.LineTo(slope.topX, 300);
    canvas.Brush.Color = clSilver;
    canvas.FloodFill(kSeed.x(), kSeed.y(), clBlack);
}

bool InsideTriangle(const Slope& slope, int x, int y) {
    const QPolygonF triangle(
        {QPointF(5, 300), QPointF(slope.topX, 300), QPointF(slope.topX, slope.topY)});
    return triangle.containsPoint(QPointF(x, y), Qt::OddEvenFill);
}

} // namespace

TEST(CanvasFloodFill, FillsTheSlopeTriangleAndNothingOutside) {
    for (const Slope& slope : kSlopes) {
        SCOPED_TRACE(testing::Message() << "gradient " << slope.gradient);
        SizedBitmap bitmap(1010, 305);
        DrawSlope(bitmap.canvas(), slope);
        const QImage& image = bitmap.image();

        EXPECT_TRUE(Is(image, kSeed.x(), kSeed.y(), clSilver));
        EXPECT_EQ(CountWhere(image,
                             [&](int x, int y, QRgb c) {
                                 return c == Rgb(clSilver) && !InsideTriangle(slope, x, y);
                             }),
                  0)
            << "silver outside the triangle";
        EXPECT_EQ(CountWhere(image,
                             [&](int x, int y, QRgb c) {
                                 return c == Rgb(clWhite) && InsideTriangle(slope, x, y) &&
                                        x > 500 && x < slope.topX - 2 && y < 298;
                             }),
                  0)
            << "white left inside the triangle, away from its sharp corner";
        EXPECT_EQ(CountWhere(image,
                             [](int, int, QRgb c) {
                                 return c != Rgb(clWhite) && c != Rgb(clBlack) &&
                                        c != Rgb(clSilver);
                             }),
                  0)
            << "colours other than background, outline and fill";
    }
}

TEST(CanvasFloodFill, AtTheFlattestSlopeFillsOnlyAThinSliver) {
    SizedBitmap bitmap(1010, 305);
    DrawSlope(bitmap.canvas(), kSlopes[0]);
    const QRect silver = BoundsWhere(bitmap.image(), [](QRgb c) { return c == Rgb(clSilver); });
    EXPECT_LE(silver.height(), 7);
    EXPECT_EQ(silver.right(), 993) << "up to the right side's outline";
    // The two outlines close the gap about a third of the way from the left.
    EXPECT_GT(silver.left(), 200);
    EXPECT_LT(silver.left(), 500);
}

TEST(CanvasFloodFill, FillingAgainChangesNothing) {
    SizedBitmap once(1010, 305);
    DrawSlope(once.canvas(), kSlopes[1]);
    SizedBitmap twice(1010, 305);
    DrawSlope(twice.canvas(), kSlopes[1]);
    DrawSlope(twice.canvas(), kSlopes[1]);
    EXPECT_EQ(once.image(), twice.image());
}

// Pixels that already have the fill colour are part of the region like any
// other: the fill goes on past them.
TEST(CanvasFloodFill, GoesOnPastPixelsAlreadyInTheFillColour) {
    SizedBitmap bitmap(20, 10);
    Canvas& canvas = bitmap.canvas();
    canvas.Pen.Color = clSilver;
    canvas.MoveTo(10, 0);
    canvas.LineTo(10, 9);
    canvas.Pen.Color = clBlue;
    canvas.MoveTo(3, 5);
    canvas.LineTo(4, 5);
    canvas.Brush.Color = clSilver;
    canvas.FloodFill(0, 0, clBlack);
    EXPECT_EQ(CountWhere(bitmap.image(), [](int, int, QRgb c) { return c != Rgb(clSilver); }), 0);
}

// A one-pixel outline with diagonal steps still holds a 4-connected fill.
TEST(CanvasFloodFill, DoesNotSlipThroughDiagonalSteps) {
    SizedBitmap bitmap(40, 40);
    Canvas& canvas = bitmap.canvas();
    canvas.MoveTo(20, 2);
    canvas.LineTo(37, 30);
    canvas.LineTo(3, 36);
    canvas.LineTo(20, 2);
    canvas.Brush.Color = clBlue;
    canvas.FloodFill(20, 25, clBlack);
    const QImage& image = bitmap.image();
    EXPECT_TRUE(Is(image, 20, 25, clBlue));
    EXPECT_TRUE(Is(image, 0, 0, clWhite));
    EXPECT_TRUE(Is(image, 39, 39, clWhite));
    EXPECT_TRUE(Is(image, 39, 0, clWhite));
    EXPECT_TRUE(Is(image, 0, 39, clWhite));
}

TEST(CanvasFloodFill, SeedOnTheBorderOrOutsideFillsNothing) {
    SizedBitmap bitmap(20, 20);
    Canvas& canvas = bitmap.canvas();
    canvas.MoveTo(0, 10);
    canvas.LineTo(19, 10);
    const QImage before = bitmap.image().copy();
    canvas.Brush.Color = clBlue;
    canvas.FloodFill(5, 10, clBlack);
    canvas.FloodFill(-1, 3, clBlack);
    canvas.FloodFill(3, 20, clBlack);
    EXPECT_EQ(bitmap.image(), before);
}

// On a paint box the untouched pixels are transparent; the fill treats them
// as open area like any other colour.
TEST(CanvasFloodFill, WorksOnAPaintBoxBacking) {
    PaintBox box;
    box.resize(30, 20);
    Canvas& canvas = box.canvas();
    canvas.Pen.Color = clBlack;
    canvas.MoveTo(15, 0);
    canvas.LineTo(15, 19);
    canvas.Brush.Color = clSilver;
    canvas.FloodFill(3, 3, clBlack);
    const QImage& backing = box.backing();
    EXPECT_EQ(backing.pixel(0, 0), Rgb(clSilver));
    EXPECT_EQ(backing.pixel(14, 19), Rgb(clSilver));
    EXPECT_EQ(qAlpha(backing.pixel(16, 0)), 0) << "beyond the line stays transparent";
}
