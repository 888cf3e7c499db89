/*
 * Draws the speed trace one segment at a time; the canvas's pen position joins the calls, so
 * BeginSpeedTrace must come before a run's first PlotSpeedPoint.
 */
#include "chart/ChartDrawing.h"
#include "chart/TraceGeometry.h"
#include "simulation/SimulationState.h"
#include "ui/Unit1.h"

void BeginSpeedTrace() {
    Canvas& canvas = Form1->PaintBox2->canvas();
    canvas.Pen.Color = clBlue;
    canvas.MoveTo(chart::TraceOrigin.X, chart::TraceOrigin.Y);
}

void PlotSpeedPoint() {
    const TSimulationState& s = SimulationState;
    const PixelPoint p = TracePoint(s.Elapsed, s.Speed, s.TimeScale, s.SpeedScale);
    Form1->PaintBox2->canvas().LineTo(p.X, p.Y);
}
