// The controls that set the car's parameters. Each echo text is computed from
// the value as stored; the edits only display it.

#include "simulation/ParameterControls.h"

#include "platform/EditText.h"
#include "simulation/NumberFormat.h"
#include "simulation/SimulationState.h"
#include "simulation/SliderValues.h"
#include "ui/DecimalSeparator.h"
#include "ui/Unit1.h"

#include <array>

void ReadTrackLength() {
    const std::array<QRadioButton*, 5> buttons{Form1->RadioButton1, Form1->RadioButton2,
                                               Form1->RadioButton3, Form1->RadioButton4,
                                               Form1->RadioButton5};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) {
            SimulationState.TrackKm = static_cast<std::int32_t>(i + 1);
        }
    }
}

namespace {
// A slider's echo: the value as stored, in the general format, and its unit.
QString EchoText(double value, const char* unit = "") {
    return QString::fromStdString(FloatToStr(value, DecimalSeparator())) + unit;
}
} // namespace

void TForm1::ScrollBar4Change() {
    SimulationState.Mass = MassFromPosition(ScrollBar4->value());
    SetEditText(Edit6, EchoText(SimulationState.Mass, " kg"));
}

void TForm1::ScrollBar2Change() {
    SimulationState.Cw = CwFromPosition(ScrollBar2->value());
    SetEditText(Edit4, EchoText(SimulationState.Cw));
}

void TForm1::ScrollBar3Change() {
    SimulationState.Area = AreaFromPosition(ScrollBar3->value());
    SetEditText(Edit5, EchoText(SimulationState.Area, " qm"));
}

void TForm1::CheckBox1Click() {
    // Panel4 blanks out the mass, drag and area controls while air drag is off.
    if (CheckBox1->isChecked()) {
        SimulationState.AirFriction = 1;
        Panel4->hide();
    } else {
        SimulationState.AirFriction = 0;
        Panel4->show();
    }
}

void TForm1::CheckBox2Click() {
    SimulationState.RollFriction = CheckBox2->isChecked() ? 1 : 0;
}

namespace {
// A new track length resets the scene and the chart, and ends a run in
// progress, exactly as a click on "Löschen" would.
void TrackLengthChosen() {
    ReadTrackLength();
    Form1->Button6->click();
}
} // namespace

void TForm1::RadioButton1Click() {
    TrackLengthChosen();
}
void TForm1::RadioButton2Click() {
    TrackLengthChosen();
}
void TForm1::RadioButton3Click() {
    TrackLengthChosen();
}
void TForm1::RadioButton4Click() {
    TrackLengthChosen();
}
void TForm1::RadioButton5Click() {
    TrackLengthChosen();
}
