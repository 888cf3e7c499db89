// The scene: the slope triangle, its cache, and the car glyph on it.

#include "scene/SceneDrawing.h"
#include "scene/SlopeGeometry.h"
#include "tests/support/ActiveWindow.h"
#include "tests/support/Pixels.h"

namespace {

const QColor Black(0, 0, 0);
const QColor Silver(192, 192, 192);
const QColor White(255, 255, 255);
const QColor Blue(0, 0, 255);

class Scene : public ActiveWindow {
protected:
    // The slope at a gradient on a blank frame, as the gradient handler draws it.
    void SlopeAt(int gradient) {
        window->ScrollBar1->blockSignals(true);
        window->ScrollBar1->setValue(gradient);
        window->ScrollBar1->blockSignals(false);
        ResetBackground();
        DrawSlope();
    }
    static QImage Frame() { return FrameBitmap->image().convertToFormat(QImage::Format_RGB32); }
    QImage SlopeCache() const {
        return window->Image1->Picture().image().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(Scene, SlopeAtTheTabulatedGradients) {
    struct Row {
        int gradient;
        PixelPoint top;
    };
    for (const Row& row : {Row{1, {995, 290}}, Row{16, {983, 144}}, Row{30, {953, 16}}}) {
        SCOPED_TRACE(row.gradient);
        SlopeAt(row.gradient);
        EXPECT_EQ(SimulationState.TopX, row.top.X);
        EXPECT_EQ(SimulationState.TopY, row.top.Y);
        const QImage f = Frame();
        const int top = row.top.Y;
        const int right = row.top.X;
        // The black outline: base, right side, and the road halfway up.
        EXPECT_EQ(Rgb(f, 500, 300), Black.rgb());
        EXPECT_EQ(Rgb(f, right, (top + 300) / 2), Black.rgb());
        EXPECT_EQ(Rgb(f, (5 + right) / 2, (300 + top) / 2), Black.rgb());
        // Silver inside, from the seed to the corner under the top.
        EXPECT_EQ(Rgb(f, 900, 294), Silver.rgb());
        EXPECT_EQ(Rgb(f, right - 4, 296), Silver.rgb());
        // White outside, and no silver leaked anywhere above the road.
        EXPECT_EQ(Rgb(f, right + 5, 250), White.rgb());
        EXPECT_EQ(Rgb(f, 3, 200), White.rgb());
        EXPECT_EQ(CountColor(f, QRect(0, 0, 1010, top - 2), Silver), 0);
        // The slope cache is the frame, pixel for pixel; the pen is left blue.
        EXPECT_EQ(SlopeCache(), f);
        EXPECT_EQ(FrameBitmap->canvas().Pen.Color, Blue);
    }
}

TEST_F(Scene, OnePercentFillsOnlyAThinSliver) {
    SlopeAt(1);
    const QImage f = Frame();
    int filledColumns = 0;
    for (int x = 0; x < f.width(); ++x) {
        const int silver = CountColor(f, QRect(x, 280, 1, 25), Silver);
        EXPECT_LE(silver, 7) << "column " << x;
        filledColumns += silver > 0 ? 1 : 0;
    }
    EXPECT_EQ(CountColor(f, QRect(100, 280, 1, 25), Silver), 0); // the lines close in
    EXPECT_GT(CountColor(f, QRect(700, 280, 1, 25), Silver), 0);
    EXPECT_GT(filledColumns, 500);
    EXPECT_LT(filledColumns, 800);
}

TEST_F(Scene, SlopeTwiceIsTheSameAndTheCacheSurvivesAReset) {
    SlopeAt(16);
    const QImage once = Frame();
    DrawSlope();
    EXPECT_EQ(Frame(), once);
    ResetBackground();
    EXPECT_EQ(CountColor(Frame(), QRect(0, 0, 1010, 305), White), 1010 * 305);
    EXPECT_EQ(SlopeCache(), once);
    DrawSlope();
    EXPECT_EQ(SlopeCache(), once);
}

TEST_F(Scene, StartUpShowsTheCarAndRestoringTakesItOut) {
    const QImage withCar = Frame();
    EXPECT_TRUE(CarNear(withCar, {963, 144}));
    EXPECT_EQ(window->PaintBox1->backing().convertToFormat(QImage::Format_RGB32), withCar);
    RestoreSlopeBackground();
    EXPECT_EQ(Frame(), SlopeCache());
    EXPECT_FALSE(CarNear(Frame(), {963, 144}));
}

TEST_F(Scene, CarOutlinePointsAtSixteenPercent) {
    SlopeAt(16);
    const QPoint anchor(600, 150); // over white, away from the slope
    DrawCar(anchor.x(), anchor.y());
    const QImage f = Frame();
    // Outline points in the stroke colour; the wheel centres white inside the
    // circles. (Points 8 to 10 lie under the wheels, which are drawn last.)
    const struct {
        int point;
        QPoint offset;
        QColor color;
    } expected[] = {
        {1, {-16, -1}, Blue},  {2, {-28, 0}, Blue},    {3, {-22, -9}, Blue},  {4, {16, -15}, Blue},
        {5, {13, -22}, Blue},  {6, {-15, -18}, Blue},  {7, {19, -7}, Blue},   {11, {-6, -11}, Blue},
        {12, {-7, -19}, Blue}, {13, {-12, -2}, White}, {14, {11, -6}, White},
    };
    for (const auto& e : expected) {
        const QPoint p = anchor + e.offset;
        EXPECT_EQ(Rgb(f, p.x(), p.y()), e.color.rgb()) << "point " << e.point;
    }
    // Each wheel: a blue rim 5 px from its centre.
    EXPECT_EQ(Rgb(f, anchor.x() - 12, anchor.y() - 2 + 4), Blue.rgb());
    EXPECT_EQ(FrameBitmap->canvas().Pen.Width, 2);
    EXPECT_EQ(FrameBitmap->canvas().Brush.Color, White);
    EXPECT_EQ(ScreenOffset(SimulationState.CarPoints[4]), (PixelPoint{13, -22}));
}

TEST_F(Scene, AtThirtyPercentTheTopEdgeClipsTheCar) {
    window->ScrollBar1->setValue(30);
    const QImage f = Frame();
    EXPECT_TRUE(CarNear(f, {933, 19}));
    EXPECT_GT(CountColor(f, QRect(915, 0, 45, 1), Blue), 0);
}

} // namespace
