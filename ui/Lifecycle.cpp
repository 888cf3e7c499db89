// The window's creation and first activation, the gradient slider, and the
// two commands that end things: "Löschen" (reset) and "ENDE" (exit).

#include "chart/ChartDrawing.h"
#include "platform/Application.h"
#include "platform/EditText.h"
#include "scene/FrameBuffers.h"
#include "scene/SceneDrawing.h"
#include "simulation/LatestRun.h"
#include "simulation/ParameterControls.h"
#include "simulation/ReadoutTexts.h"
#include "simulation/SimulationState.h"
#include "simulation/WindowReadouts.h"
#include "ui/DecimalSeparator.h"
#include "ui/Unit1.h"

#include <QCloseEvent>

namespace {
void ShowGradientText() {
    SetEditText(Form1->Edit3, QString::fromStdString(GradientText(Form1->ScrollBar1->value())));
}
} // namespace

void TForm1::FormCreate() {
    ReadTrackLength();
    SetParameterDefaults(SimulationState);
    // The form's surface needs no switch for double buffering: Qt composes
    // every repaint off screen and shows it in one step.
    CreateFrameBitmap();
}

// Runs before the window's first painting (see TForm1::event), so the first
// frame on the screen already shows the scene and the chart; the paint boxes
// keep what is drawn on them, so nothing painted later covers it.
void TForm1::FormActivate() {
    DrawSlopeWithCarAtTop();
    SimulationState.TimeScale = UpDown1->position();
    SimulationState.SpeedScale = UpDown2->position();
    DrawChartAxes();
}

// The gradient: redraws the scene with the car at the top of the new slope. A
// run in progress goes on, on the new slope, from its next step.
void TForm1::ScrollBar1Change() {
    ShowGradientText();
    ResetBackground();
    DrawSlopeWithCarAtTop();
    Label10->setText(QString::fromStdString(AngleText(SimulationState.Alpha, DecimalSeparator())));
    Label10->adjustSize(); // labels size themselves to their text
}

// "Löschen": clears the read-outs, the chart and the recorded rows, puts the
// car back at the top and, last, asks a run in progress to stop at its next end
// test.
void TForm1::Button6Click() {
    LatestRun.Clear();
    DropHeldReadouts();
    SetEditText(Edit1, {});
    SetEditText(Edit2, ResetTimeText);
    SetEditText(Edit7, ResetDistanceText);
    DrawChartAxes();
    ShowGradientText();
    ResetBackground();
    DrawSlopeWithCarAtTop();
    SimulationState.Stopped = true;
}

// "ENDE": a paused run leaves its wait, a running one ends at its next end test
// without drawing again, and the program ends.
void TForm1::Button2Click() {
    SimulationState.Paused = false;
    SimulationState.Stopped = true;
    ReleaseFrameBitmap();
    close();
}

// Closing the window while a run is in progress (paused or not) asks the run to
// stop, as "ENDE" does; the window closes once the outermost run has returned.
// Closing it while no run is in progress ends the program at once.
void TForm1::closeEvent(QCloseEvent* event) {
    if (Runs().InProgress() > 0) {
        SimulationState.Paused = false;
        SimulationState.Stopped = true;
        Runs().CloseAfterLastRun();
        event->ignore();
        return;
    }
    ReleaseFrameBitmap();
    event->accept();
}
