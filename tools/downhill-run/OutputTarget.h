#pragma once

#include "TargetKind.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct OutputTarget {
    TargetKind kind = TargetKind::File;
    // Stream: the path as given. File: the real file after all symbolic links,
    // so that renaming over it keeps the links.
    std::filesystem::path path;
};

struct TargetResolution {
    std::optional<OutputTarget> target;
    std::string error; // why the target cannot be written, when there is none
};

// Looks at the target before anything is computed, so that a directory, a
// missing directory or a read-only file is refused at once.
TargetResolution ResolveOutputTarget(const std::string& given);

// The name of a temporary file beside `name`, distinguished by `tag`. It stays
// within 255 bytes, the longest file name most file systems take, even when
// `name` itself is that long.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& name, std::uint32_t tag);
