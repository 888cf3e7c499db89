#pragma once

#include "CommandLineRun.h"

#include <string>

// The result as the read-out lines of the window plus the step count.
std::string TextReport(const RunResult& result, char separator);

// The result as one JSON object: steps, speed, elapsed, distance and the read-out texts.
std::string JsonReport(const RunResult& result, char separator);
