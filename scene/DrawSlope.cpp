#include "scene/FrameBuffers.h"
#include "scene/SceneDrawing.h"
#include "scene/SlopeGeometry.h"
#include "ui/Unit1.h"

namespace {
// Inside the triangle at every gradient from 1 to 30 %: 6 px above the base,
// at least 53 px left of the right side, and about 1.5 px below the 3-px road
// line even at 1 %, where the triangle is flattest.
constexpr int FillSeedX = 900;
constexpr int FillSeedY = 294;
constexpr int OutlineWidth = 3;
} // namespace

void DrawSlope() {
    if (!FrameBitmap) {
        return;
    }
    TSimulationState& s = SimulationState;
    s.Alpha = SlopeAlpha(Form1->ScrollBar1->value());
    const PixelPoint top = SlopeTop(s.Alpha);
    s.TopX = top.X;
    s.TopY = top.Y;

    Canvas& canvas = FrameBitmap->canvas();
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = OutlineWidth;
    // The base from right to left, the road up to the top, the right side down.
    canvas.MoveTo(s.TopX, scene::BaseY);
    canvas.LineTo(scene::LeftX, scene::BaseY);
    canvas.LineTo(s.TopX, s.TopY);
    canvas.LineTo(s.TopX, scene::BaseY);
    canvas.Brush.Color = clSilver;
    canvas.FloodFill(FillSeedX, FillSeedY, clBlack);
    canvas.Pen.Color = clBlue;

    Form1->Image1->Picture().canvas().Draw(0, 0, FrameBitmap->canvas());
    PresentFrame();
}
