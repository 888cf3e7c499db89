#include "scene/FrameBuffers.h"
#include "scene/SceneDrawing.h"
#include "scene/SlopeGeometry.h"

#include <initializer_list>

namespace {
constexpr int StrokeWidth = 2;
constexpr int WheelRadius = 5;
constexpr std::size_t FrontWheel = 12; // point 13 of the outline
constexpr std::size_t RearWheel = 13;  // point 14

// The outline's strokes as indexes into the glyph (point n is index n - 1).
// 1: bottom under the nose, the slanted front, belt line, rear window edge,
//    roof and windscreen; 2: rear edge and the bottom line to the front wheel;
// 3: the bottom between the wheels once more; 4: the window pillar.
const std::initializer_list<std::size_t> Strokes[] = {
    {0, 1, 2, 3, 4, 5, 2},
    {3, 6, 7},
    {8, 9},
    {10, 11},
};

PixelPoint PointOf(const std::array<TCarPoint, 14>& points, std::size_t i, std::int32_t X,
                   std::int32_t Y) {
    const PixelPoint offset = ScreenOffset(points[i]);
    return PixelPoint{X + offset.X, Y + offset.Y};
}

ShownCar shownCar;

} // namespace

void DrawCarOutline(Canvas& canvas, const std::array<TCarPoint, 14>& points, std::int32_t X,
                    std::int32_t Y) {
    canvas.Pen.Width = StrokeWidth;
    canvas.Brush.Color = clWhite;
    for (const auto& stroke : Strokes) {
        bool first = true;
        for (const std::size_t i : stroke) {
            const PixelPoint p = PointOf(points, i, X, Y);
            if (first) {
                canvas.MoveTo(p.X, p.Y);
                first = false;
            } else {
                canvas.LineTo(p.X, p.Y);
            }
        }
    }
    // Drawn last, each wheel covers the bottom line where it crosses it.
    for (const std::size_t wheel : {FrontWheel, RearWheel}) {
        const PixelPoint c = PointOf(points, wheel, X, Y);
        canvas.Ellipse(c.X - WheelRadius, c.Y - WheelRadius, c.X + WheelRadius, c.Y + WheelRadius);
    }
}

void DrawCar(std::int32_t X, std::int32_t Y) {
    if (!FrameBitmap) {
        return;
    }
    TSimulationState& s = SimulationState;
    s.CarPoints = RotateCarGlyph(s.Alpha);
    shownCar = {{X, Y}, false};
    // Stroked in place every time rather than copied from a picture drawn
    // once: Qt's rasterizer settles the pixels whose centres lie exactly on a
    // round join's edge by floating-point roundings of the absolute
    // coordinates, so the same outline leaves a pixel more or less at another
    // anchor (at 1 %, under the nose in the right half of the scene).
    DrawCarOutline(FrameBitmap->canvas(), s.CarPoints, X, Y);
}

void DrawSlopeWithCarAtTop() {
    DrawSlope();
    const PixelPoint start = StartPosition(SimulationState.Alpha);
    DrawCar(start.X, start.Y);
    shownCar.AtTop = true;
    PresentFrame();
}

const ShownCar& CarShown() {
    return shownCar;
}
