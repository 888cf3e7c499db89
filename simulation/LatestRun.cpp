/*
 * Supplies the single definition behind the header's extern, initially without rows.
 */
#include "simulation/LatestRun.h"

RunRecording LatestRun;
