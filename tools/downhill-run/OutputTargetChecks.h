#pragma once

#include "TargetKind.h"

#include <filesystem>
#include <optional>
#include <string>

// The platform's part of looking at an output target before the run
// (OutputTargetPosix.cpp, OutputTargetWindows.cpp). Each returns why the
// target cannot be written, or "" when nothing speaks against it.

// A name that is no file at all: Windows reserves device names (NUL, CON,
// COM1, ...) in every folder.
std::string WhyNotAFileName(const std::filesystem::path& path);

// Whether `path` leads to the program's own standard output or error. Writing
// such a target by name would open it a second time, with an offset of its own.
std::optional<TargetKind> StandardStreamAt(const std::filesystem::path& path);

// Why the caller may not replace the existing regular file `real` in
// `directory`. Found now rather than when the finished file is renamed over
// it, after the whole run.
std::string WhyNotReplaceable(const std::filesystem::path& real,
                              const std::filesystem::path& directory);
