#pragma once

#include "ui/FileFailure.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

// The system's own calls for writing a file whole: Qt's file classes do not
// say why a call failed on every system (its Windows code leaves errno
// alone), and cannot rename over a file. One implementation per platform:
// NativeFilesPosix.cpp, NativeFilesWindows.cpp, chosen by the build.
namespace native_files {

using Handle = std::intptr_t;

// The longest name of one folder entry, in the system's units (bytes of
// UTF-8 on POSIX, UTF-16 code units on Windows).
constexpr std::size_t LongestName = 255;

// Creates `path`, which must not exist yet (not even as a link), for writing.
FileFailure CreateNew(const std::filesystem::path& path, Handle& handle);

// Writes all of `bytes` and puts them onto the disk, then checks the file's
// size: some file systems report a full disk only when syncing.
FileFailure WriteAndSync(Handle handle, const char* bytes, std::size_t size);

// Gives the new file the access rights of the file it is to replace.
FileFailure KeepAccessRightsOf(const std::filesystem::path& existing, Handle handle);

void Close(Handle handle);
void Remove(const std::filesystem::path& path);

// Puts `from` in the place of `to` in one step: `to` is either the old file
// or the new one, never missing or half written.
FileFailure Replace(const std::filesystem::path& from, const std::filesystem::path& to);

// Why the existing regular file `path` may not be replaced: not writable for
// this user, on a read-only disk, or held open by another program.
FileFailure WhyNotReplaceable(const std::filesystem::path& path);

} // namespace native_files
