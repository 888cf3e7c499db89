#include "simulation/WindowReadouts.h"

#include "platform/EditText.h"
#include "simulation/ReadoutTexts.h"
#include "ui/DecimalSeparator.h"
#include "ui/Unit1.h"

#include <optional>
#include <utility>

namespace {

std::optional<TSimulationState> held;

// The read-outs are written at every frame of a run, but a text in tenths
// changes only every few frames; an edit given its own text again would still
// repaint.
void Show(QLineEdit* edit, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (edit->text() != shown) {
        SetEditText(edit, shown);
    }
}

void Write(const TSimulationState& s) {
    const ReadoutTexts texts = MakeReadoutTexts(s, DecimalSeparator());
    Show(Form1->Edit1, texts.speed);
    Show(Form1->Edit2, texts.time);
    Show(Form1->Edit7, texts.distance);
}

} // namespace

void ShowReadouts() {
    held.reset();
    Write(SimulationState);
}

void HoldReadouts() {
    held = SimulationState;
}

void WriteHeldReadouts() {
    if (held) {
        const TSimulationState s = *std::exchange(held, std::nullopt);
        Write(s);
    }
}

void DropHeldReadouts() {
    held.reset();
}
