#pragma once

#include <cstdio>
#include <string>

// A standard stream that the caller closed must stay closed to our writes: if
// its descriptor number were free, the next file the program opens (the CSV)
// would get it, and the report meant for standard output would land in the
// file. Call first thing in main: it holds each closed one with a descriptor
// that cannot be written, so writes fail just as on a closed stream.
void HoldClosedStandardStreams();

// Writes `text` to `stream` and flushes it. Returns the reason on failure
// (a full disk, a closed stream), an empty string on success.
std::string WriteAndFlush(std::FILE* stream, const std::string& text);
