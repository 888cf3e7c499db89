#include "SizedBitmap.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

namespace {

struct EllipseCase {
    int penWidth;
    QRect box; // the pixels x1..x2-1, y1..y2-1
};

// The car's wheels (10 x 10, pen 2) and other sizes, round and oblong, odd
// and even, down to a box a pen width wide.
const EllipseCase kCases[] = {
    {2, {10, 10, 10, 10}}, {1, {5, 6, 10, 10}}, {3, {4, 4, 11, 11}}, {1, {3, 20, 25, 7}},
    {2, {8, 2, 9, 30}},    {2, {2, 2, 2, 2}},   {1, {12, 12, 1, 1}}, {3, {1, 1, 31, 24}},
};

} // namespace

TEST(CanvasEllipse, FillsWithTheBrushAndOutlinesWithThePenInsideItsBox) {
    for (const EllipseCase& e : kCases) {
        SCOPED_TRACE(testing::Message()
                     << "pen " << e.penWidth << " box " << e.box.x() << "," << e.box.y() << " "
                     << e.box.width() << "x" << e.box.height());
        SizedBitmap bitmap(40, 40);
        Canvas& canvas = bitmap.canvas();
        canvas.Pen.Width = e.penWidth;
        canvas.Pen.Color = clBlue;
        canvas.Brush.Color = clSilver;
        canvas.Ellipse(e.box.left(), e.box.top(), e.box.right() + 1, e.box.bottom() + 1);
        const QImage& image = bitmap.image();

        EXPECT_EQ(BoundsWhere(image, [](QRgb c) { return c != Rgb(clWhite); }), e.box);
        EXPECT_EQ(CountWhere(image,
                             [](int, int, QRgb c) {
                                 return c != Rgb(clWhite) && c != Rgb(clBlue) && c != Rgb(clSilver);
                             }),
                  0)
            << "only pen and brush colours";

        // The outline crosses the middle of each side of the box; the brush
        // fills the centre once the box is wider than two pen widths.
        const QPoint mid = e.box.center();
        EXPECT_TRUE(Is(image, e.box.left(), mid.y(), clBlue));
        EXPECT_TRUE(Is(image, e.box.right(), mid.y(), clBlue));
        EXPECT_TRUE(Is(image, mid.x(), e.box.top(), clBlue));
        EXPECT_TRUE(Is(image, mid.x(), e.box.bottom(), clBlue));
        if (e.box.width() > 2 * e.penWidth + 1 && e.box.height() > 2 * e.penWidth + 1) {
            EXPECT_TRUE(Is(image, mid.x(), mid.y(), clSilver));
        }

        // Mirror-symmetric about both axes of the box.
        for (int y = e.box.top(); y <= e.box.bottom(); ++y) {
            for (int x = e.box.left(); x <= e.box.right(); ++x) {
                const int mirroredX = e.box.left() + e.box.right() - x;
                const int mirroredY = e.box.top() + e.box.bottom() - y;
                ASSERT_EQ(image.pixel(x, y), image.pixel(mirroredX, y)) << x << "," << y;
                ASSERT_EQ(image.pixel(x, y), image.pixel(x, mirroredY)) << x << "," << y;
            }
        }
    }
}

TEST(CanvasEllipse, TheOutlineClosesTheFilling) {
    // A fill started outside the circle must not reach the brush inside.
    SizedBitmap bitmap(30, 30);
    Canvas& canvas = bitmap.canvas();
    for (const int width : {1, 2}) {
        canvas.Pen.Width = width;
        canvas.Pen.Color = clBlack;
        canvas.Brush.Color = clSilver;
        canvas.Ellipse(3, 3, 27, 25);
        canvas.Brush.Color = clBlue;
        canvas.FloodFill(0, 0, clBlack);
        EXPECT_TRUE(Is(bitmap.image(), 15, 14, clSilver)) << "pen width " << width;
    }
}

TEST(CanvasEllipse, IsClippedAtThePictureEdge) {
    SizedBitmap bitmap(20, 20);
    Canvas& canvas = bitmap.canvas();
    canvas.Pen.Width = 2;
    canvas.Brush.Color = clSilver;
    canvas.Ellipse(-5, -5, 5, 5);
    canvas.Ellipse(15, 15, 25, 25);
    EXPECT_EQ(BoundsWhere(bitmap.image(), [](QRgb c) { return c != Rgb(clWhite); }),
              QRect(0, 0, 20, 20));
    EXPECT_TRUE(Is(bitmap.image(), 10, 10, clWhite));
}
