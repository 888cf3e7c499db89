#pragma once

#include <cstdio>
#include <filesystem>
#include <system_error>

// The folder an output file is replaced in, and what is done there by name,
// for OutputFile (OutputDirectoryPosix.cpp, OutputDirectoryWindows.cpp).
// POSIX holds the folder open and works relative to it: should the folder be
// moved or renamed during the run, a path would no longer find the temporary
// file. Windows works by path, in UTF-16: an open folder there would keep the
// user from moving it.
class OutputDirectory {
public:
    // Opens `path` (empty for the current folder); on failure error() says why.
    explicit OutputDirectory(const std::filesystem::path& path);
    ~OutputDirectory();
    OutputDirectory(const OutputDirectory&) = delete;
    OutputDirectory& operator=(const OutputDirectory&) = delete;

    std::error_code error() const { return error_; }

    // Creates `name` for writing, or fails if anything of that name exists (a
    // link is not followed): it never takes over a file of someone else's.
    std::FILE* CreateExclusive(const std::filesystem::path& name, std::error_code& ec);
    // Gives the new file the permissions of the file it is to replace.
    std::error_code CopyPermissions(std::FILE* file, std::filesystem::perms permissions);
    // Puts what was written to `file` on the disk, so that the rename cannot
    // reach the disk before the contents do (a power loss would leave an empty
    // or partial file under the real name).
    static std::error_code Sync(std::FILE* file);
    // Renames `from` over `to` in one step.
    std::error_code Replace(const std::filesystem::path& from, const std::filesystem::path& to);
    // Puts the folder's last changes (the rename) on the disk.
    std::error_code Sync();
    std::error_code Remove(const std::filesystem::path& name);

private:
    std::filesystem::path path_;
    int descriptor_ = -1; // POSIX: the open folder
    std::error_code error_;
};

// Opens a FIFO, a device or another file that is not regular for writing into.
std::FILE* OpenStream(const std::filesystem::path& path, std::error_code& ec);
