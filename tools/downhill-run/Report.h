#pragma once

#include "CommandLineRun.h"

#include <string>

// The result as the read-out lines of the window plus the step count.
std::string TextReport(const RunResult& result, char separator);

// The result as one JSON object: steps, speed, elapsed, distance and the read-out texts.
std::string JsonReport(const RunResult& result, char separator);

// Why the car did not reach the end of the track (the run ended with
// RunEnd::CannotMove or RunEnd::TimeLimit), as one line for stderr
// (without the program name).
std::string NotArrivedMessage(const RunResult& result, const RunOptions& options);

// A number in plain decimal notation, never with an exponent: "0,0000001".
std::string PlainDecimal(double value, char separator);
