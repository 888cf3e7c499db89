#include "simulation/WindowReadouts.h"

#include "platform/DecimalSeparator.h"
#include "simulation/ReadoutTexts.h"
#include "ui/Unit1.h"

void ShowReadouts() {
    const ReadoutTexts texts = MakeReadoutTexts(SimulationState, DecimalSeparator());
    Form1->Edit1->setText(QString::fromStdString(texts.speed));
    Form1->Edit2->setText(QString::fromStdString(texts.time));
    Form1->Edit7->setText(QString::fromStdString(texts.distance));
}
