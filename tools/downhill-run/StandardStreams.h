#pragma once

#include <cstdio>
#include <string>

// Call first thing in main. The standard streams then carry exactly the bytes
// the program writes, the same on every platform:
// - a standard stream that the caller closed stays closed to our writes: if
//   its descriptor number were free, the next file the program opens (the CSV)
//   would get it, and the report meant for standard output would land in the
//   file. Each closed one is held with a descriptor that cannot be written, so
//   writes fail just as on a closed stream (POSIX);
// - standard output and error are binary, so the CSV written to "-" equals the
//   CSV file byte for byte and every line ends in LF alone, reports included;
//   a console shows the UTF-8 of file names as text (Windows).
void PrepareStandardStreams();

// True when `stream` goes to a terminal (a console on Windows), where a
// progress bar is seen rather than stored.
bool IsTerminal(std::FILE* stream);

// Writes `text` to `stream` and flushes it. Returns the reason on failure
// (a full disk, a closed stream), an empty string on success.
std::string WriteAndFlush(std::FILE* stream, const std::string& text);
