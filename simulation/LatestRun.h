#pragma once

// The window's recording of the run started last, for "Messwerte speichern".
// Only the window keeps one: downhill-run writes its rows as they come.

#include "simulation/RunRecording.h"

extern RunRecording LatestRun;
