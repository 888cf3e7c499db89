#include "simulation/WindowReadouts.h"

#include "platform/EditText.h"
#include "simulation/ReadoutTexts.h"
#include "ui/DecimalSeparator.h"
#include "ui/Unit1.h"

namespace {
// The read-outs are written at every frame of a run, but a text in tenths
// changes only every few frames; an edit given its own text again would still
// repaint.
void Show(QLineEdit* edit, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (edit->text() != shown) {
        SetEditText(edit, shown);
    }
}
} // namespace

void ShowReadouts() {
    const ReadoutTexts texts = MakeReadoutTexts(SimulationState, DecimalSeparator());
    Show(Form1->Edit1, texts.speed);
    Show(Form1->Edit2, texts.time);
    Show(Form1->Edit7, texts.distance);
}
