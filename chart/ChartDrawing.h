#pragma once

// The speed-time chart lives only on the screen: PaintBox2 lies over the chart
// picture (Image3), and the axis numbers and the trace are drawn straight onto
// it. What carries over from call to call is the paint box canvas's state: pen
// colour, pen position and brush.

// Erases the chart back to its picture and writes the axis numbers for the
// current TimeScale and SpeedScale. Leaves the pen black at the right end of the
// top speed number, so a run going on continues its trace from there, in black.
void DrawChartAxes();

// Starts the trace of a new run: blue pen at the corner of the axes. Earlier
// traces stay.
void BeginSpeedTrace();

// Extends the trace from the pen position to the point of Elapsed and Speed.
void PlotSpeedPoint();
