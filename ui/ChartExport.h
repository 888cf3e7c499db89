#pragma once

#include <QImage>

class TForm1;

// The chart as the user sees it: the chart picture (Image3) with what is drawn
// on its paint box (PaintBox2) over it, without the scale arrows. Exactly the
// chart picture's rectangle, 690 x 444.
QImage ChartPicture(const TForm1& form);

// The context menu of the chart and of the scene, its commands also reachable
// by their keys anywhere in the window: "Diagramm kopieren" (Ctrl+C, unless a
// text field has the focus, which copies its text as usual), "Diagramm
// speichern …" (PNG), "Messwerte speichern …" (Ctrl+S, the latest run's
// rows as CSV), "Messreihe anzeigen …" (Ctrl+M, see RunTableWindow.h) and,
// set apart, "Kräfte anzeigen" (Ctrl+K, see ForceDisplay.h) and the pace of
// the runs (see RunPace.h). Run from inside
// a run's message pump like every handler, a command makes the run wait
// until it, and any dialog it opens, has finished.
void InstallChartAndDataMenu(TForm1& form);
