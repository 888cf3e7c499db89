// The explanation sheet, shown over the lower part of the window.

#include "chart/ChartDrawing.h"
#include "simulation/SimulationState.h"
#include "ui/Unit1.h"

void TForm1::Button3Click() {
    Panel5->show();
}

// Closing the sheet uncovers the chart; the chart keeps nothing off screen, so
// it comes back as its picture with fresh numbers and without any trace. The
// keyboard focus, if "X" had it, goes back to "Info", where the sheet was
// opened, instead of along the tab chain to the top of the window.
void TForm1::Button7Click() {
    const bool focusOnX = Button7->hasFocus();
    Panel5->hide();
    if (focusOnX) {
        Button3->setFocus(Qt::OtherFocusReason);
    }
    DrawChartAxes();
}
