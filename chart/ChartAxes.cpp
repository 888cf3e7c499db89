#include "chart/ChartDrawing.h"
#include "simulation/NumberFormat.h"
#include "simulation/SimulationState.h"
#include "ui/Unit1.h"

namespace {
constexpr int TimeNumbers = 10; // under the vertical grid lines
constexpr int SpeedNumbers = 5; // beside the horizontal grid lines
constexpr int SecondsPerGridStep = 3;
constexpr int KmhPerGridStep = 25;

// Top-left corners of the numbers' text cells in the paint box.
int TimeNumberX(int i) {
    return 62 * i + 32;
}
constexpr int TimeNumberY = 406;
constexpr int SpeedNumberX = 9;
int SpeedNumberY(int j) {
    return 391 - 70 * j;
}
} // namespace

void DrawChartAxes() {
    PaintBox* box = Form1->PaintBox2;
    // The repaint must be over before the numbers are written, or it would wipe them.
    box->Refresh();
    Canvas& canvas = box->canvas();
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clWhite;
    const TSimulationState& s = SimulationState;
    for (int i = 1; i <= TimeNumbers; ++i) {
        canvas.TextOut(TimeNumberX(i), TimeNumberY,
                       QString::fromStdString(IntToStr(i * s.TimeScale * SecondsPerGridStep)));
    }
    for (int j = 1; j <= SpeedNumbers; ++j) {
        canvas.TextOut(SpeedNumberX, SpeedNumberY(j),
                       QString::fromStdString(IntToStr(j * s.SpeedScale * KmhPerGridStep)));
    }
}

void TForm1::UpDown1Click(UpDownButton /*button*/) {
    SimulationState.TimeScale = UpDown1->position();
    DrawChartAxes();
}

void TForm1::UpDown2Click(UpDownButton /*button*/) {
    SimulationState.SpeedScale = UpDown2->position();
    DrawChartAxes();
}
