// The explanation sheet, shown over the lower part of the window.

#include "chart/ChartDrawing.h"
#include "simulation/SimulationState.h"
#include "ui/Unit1.h"

void TForm1::Button3Click() {
    Panel5->show();
}

// Closing the sheet uncovers the chart; the chart keeps nothing off screen, so
// it comes back as its picture with fresh numbers and without any trace.
void TForm1::Button7Click() {
    Panel5->hide();
    DrawChartAxes();
}
