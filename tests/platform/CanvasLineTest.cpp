/*
 * Draws lines through a bitmap's canvas and checks the pixels against geometry worked out here,
 * not against stored pictures. One table of segments feeds both the one-pixel and the wide-pen
 * test, and each segment gets a fresh 40 by 40 bitmap, so the pixels counted belong to that line
 * alone. LineTo starts wherever the pen stands, so each drawing begins with MoveTo or goes on from
 * the previous line's end. Two further tests cover the pen position and lines that leave the
 * picture.
 */
#include "SizedBitmap.h"
#include "tests/support/Pixels.h"

#include <QPointF>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

struct Segment {
    QPoint from;
    QPoint to;
};

// Projects p onto the line through a and b, limits the projection to the segment and measures from
// there. For p (0,5) and the segment (30,5) to (2,5), t is 840 / 784, clamped to 1, so the
// distance is 2, taken from the end point and not from the endless line.
double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double lengthSquared = QPointF::dotProduct(ab, ab);
    // A single point has length 0; t stays 0 then, which avoids dividing by zero and gives the
    // distance to a.
    double t = lengthSquared > 0 ? QPointF::dotProduct(p - a, ab) / lengthSquared : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF d = a + t * ab - p;
    return std::hypot(d.x(), d.y());
}

// Lines in every octant, steep and shallow, and a single point.
const Segment kSegments[] = {
    {{2, 2}, {30, 2}},   {{30, 5}, {2, 5}},    {{5, 1}, {5, 35}},   {{1, 1}, {35, 35}},
    {{35, 1}, {1, 35}},  {{2, 30}, {33, 21}},  {{10, 3}, {17, 38}}, {{33, 38}, {4, 2}},
    {{3, 36}, {37, 34}}, {{20, 20}, {20, 20}},
};

} // namespace

TEST(CanvasPen, MoveToAndLineToLeaveThePenAtTheirEnd) {
    SizedBitmap bitmap(40, 40);
    Canvas& canvas = bitmap.canvas();
    // A deep copy, so later drawing on the bitmap cannot change what it is compared with.
    const QImage blank = bitmap.image().copy();

    canvas.MoveTo(3, 4);
    EXPECT_EQ(canvas.PenPos(), QPoint(3, 4));
    EXPECT_EQ(bitmap.image(), blank) << "MoveTo draws nothing";

    canvas.LineTo(20, 9);
    EXPECT_EQ(canvas.PenPos(), QPoint(20, 9));
    EXPECT_TRUE(Is(bitmap.image(), 3, 4, clBlack));
    EXPECT_TRUE(Is(bitmap.image(), 20, 9, clBlack));

    // A line that ends outside the picture still moves the pen there, and
    // the next line starts from that point.
    canvas.Pen.Width = 3;
    // This one crosses the picture and leaves through the bottom edge, in black, so it adds
    // nothing to the count of blue pixels below.
    canvas.LineTo(-5, 70);
    EXPECT_EQ(canvas.PenPos(), QPoint(-5, 70));
    canvas.Pen.Width = 1;
    // A colour not used so far: any blue pixel must come from the next line, which runs at x = -5
    // for its whole length.
    canvas.Pen.Color = clBlue;
    canvas.LineTo(-5, 0);
    EXPECT_EQ(canvas.PenPos(), QPoint(-5, 0));
    EXPECT_EQ(CountWhere(bitmap.image(), [](int, int, QRgb c) { return c == Rgb(clBlue); }), 0)
        << "a line wholly outside the picture leaves it alone";
}

// A one-pixel line is the classic staircase: both ends set, one pixel for
// each step along the longer axis, each the nearest to the ideal line.
TEST(CanvasThinLine, OnePixelPerStepNearestToTheIdealLine) {
    for (const Segment& s : kSegments) {
        SCOPED_TRACE(testing::Message() << "from " << s.from.x() << "," << s.from.y() << " to "
                                        << s.to.x() << "," << s.to.y());
        SizedBitmap bitmap(40, 40);
        bitmap.canvas().MoveTo(s.from.x(), s.from.y());
        bitmap.canvas().LineTo(s.to.x(), s.to.y());
        const QImage& image = bitmap.image();

        const int dx = s.to.x() - s.from.x();
        const int dy = s.to.y() - s.from.y();
        // A diagonal counts as x-major; either axis would do, as it has one pixel in each row and
        // each column.
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        const int steps = std::max(std::abs(dx), std::abs(dy));
        // From (2,30) to (33,21) dx is 31 and dy is -9, so 31 steps and 32 pixels. The single
        // point has 0 steps and one pixel.
        EXPECT_EQ(CountWhere(image, [](int, int, QRgb c) { return c == Rgb(clBlack); }), steps + 1);
        EXPECT_TRUE(Is(image, s.from.x(), s.from.y(), clBlack));
        EXPECT_TRUE(Is(image, s.to.x(), s.to.y(), clBlack));
        for (int i = 0; i <= steps; ++i) {
            const int major =
                (xMajor ? s.from.x() : s.from.y()) + i * ((xMajor ? dx : dy) >= 0 ? 1 : -1);
            // The exact minor coordinate at this step. In the example above, step 10 gives 30 - 90
            // / 31, about 27.1, so the pixel has to be at y = 27. With 0 steps there is no slope
            // to divide by, and the start is used.
            const double ideal = steps == 0 ? (xMajor ? s.from.y() : s.from.x())
                                            : (xMajor ? s.from.y() + double(dy) * i / steps
                                                      : s.from.x() + double(dx) * i / steps);
            int found = 0;
            // Searches the full row or column, so a doubled pixel shows up as well as a missing
            // one. The limit of 0.5 accepts either neighbour at a tie: from (33,38) to (4,2), step
            // 18 lies at x = 18.5, and 18 or 19 will do, but not both.
            for (int minor = 0; minor < 40; ++minor) {
                const int x = xMajor ? major : minor;
                const int y = xMajor ? minor : major;
                if (Is(image, x, y, clBlack)) {
                    ++found;
                    EXPECT_LE(std::abs(minor - ideal), 0.5) << "at step " << i;
                }
            }
            EXPECT_EQ(found, 1) << "at step " << i;
        }
    }
}

// Wide pens: solid pen colour only (no antialiasing), nothing farther than
// half the width from the centre line, and the centre band fully covered.
TEST(CanvasWideLine, StaysWithinHalfThePenWidthWithoutAntialiasing) {
    for (const int width : {2, 3}) {
        for (const Segment& s : kSegments) {
            SCOPED_TRACE(testing::Message() << "width " << width << " from " << s.from.x() << ","
                                            << s.from.y() << " to " << s.to.x() << "," << s.to.y());
            SizedBitmap bitmap(40, 40);
            Canvas& canvas = bitmap.canvas();
            canvas.Pen.Width = width;
            canvas.Pen.Color = clBlue;
            canvas.MoveTo(s.from.x(), s.from.y());
            canvas.LineTo(s.to.x(), s.to.y());
            const QImage& image = bitmap.image();
            int drawn = 0;
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 40; ++x) {
                    const QRgb c = image.pixel(x, y);
                    // A blended edge pixel would be neither blue nor white. ASSERT ends the test
                    // at the first one instead of reporting every such pixel.
                    ASSERT_TRUE(c == Rgb(clBlue) || c == Rgb(clWhite)) << "at " << x << "," << y;
                    const double d = DistanceToSegment(QPointF(x, y), s.from, s.to);
                    if (c == Rgb(clBlue)) {
                        ++drawn;
                        // Pixels count as points at whole coordinates. The limit is 1.01 for width
                        // 2 and 1.51 for width 3, the 0.01 allowing for rounding.
                        EXPECT_LE(d, width / 2.0 + 0.01) << "at " << x << "," << y;
                    } else {
                        // A pixel left white must be more than 0.5 from the centre line. Between
                        // 0.5 and half the width either colour passes, so the exact shape of the
                        // edge is left open.
                        EXPECT_GT(d, 0.5) << "gap at " << x << "," << y;
                    }
                }
            }
            EXPECT_GT(drawn, 0);
        }
    }
}

TEST(CanvasClipping, LinesPartlyOutsideDrawTheirVisiblePart) {
    SizedBitmap bitmap(10, 10);
    Canvas& canvas = bitmap.canvas();
    canvas.MoveTo(-5, -5);
    canvas.LineTo(5, 5);
    const QImage& image = bitmap.image();
    // Of the line's 11 pixels, (0,0) to (5,5) are inside, which makes 6. The same total without
    // the diagonal condition shows that no black pixel lies off the diagonal.
    EXPECT_EQ(CountWhere(image, [](int x, int y, QRgb c) { return c == Rgb(clBlack) && x == y; }),
              6);
    EXPECT_EQ(CountWhere(image, [](int, int, QRgb c) { return c == Rgb(clBlack); }), 6);

    // A wide line across the whole picture and far beyond it.
    canvas.Pen.Width = 3;
    canvas.MoveTo(-100000, 5);
    canvas.LineTo(100000, 5);
    for (int x = 0; x < 10; ++x) {
        EXPECT_TRUE(Is(image, x, 5, clBlack)) << x;
    }
}
