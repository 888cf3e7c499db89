#include "simulation/RunRecording.h"

// The rows of the run started last, for "Messwerte speichern".
RunRecording LatestRun;
