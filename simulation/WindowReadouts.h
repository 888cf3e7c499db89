#pragma once

// Writes the speed, time and distance read-outs (Edit1, Edit2, Edit7) from
// SimulationState, with the user's decimal separator.
void ShowReadouts();
