#include "OutputDirectory.h"
#include "WindowsError.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

std::error_code LastCError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

} // namespace

OutputDirectory::OutputDirectory(const fs::path& path) : path_(path.empty() ? "." : path) {}

OutputDirectory::~OutputDirectory() = default;

std::FILE* OutputDirectory::CreateExclusive(const fs::path& name, std::error_code& ec) {
    const fs::path full = path_ / name.filename();
    errno = 0;
    // _O_EXCL: create, or fail if anything of that name exists (fopen's "x"
    // is not kept by every C runtime: some truncate the existing file).
    const int descriptor =
        ::_wopen(full.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
    if (descriptor < 0) {
        ec = LastCError();
        return nullptr;
    }
    std::FILE* file = ::_fdopen(descriptor, "wb");
    if (file == nullptr) {
        ec = LastCError();
        ::_close(descriptor);
        ::DeleteFileW(full.c_str());
    }
    return file;
}

std::error_code OutputDirectory::CopyPermissions(std::FILE*, fs::perms) {
    // A file that is not read-only (others are refused before the run) has
    // nothing to carry over: its access rights come from its folder.
    return {};
}

std::error_code OutputDirectory::Sync(std::FILE* file) {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file)));
    if (::FlushFileBuffers(handle) == 0) {
        return WindowsError(::GetLastError());
    }
    return {};
}

std::error_code OutputDirectory::Replace(const fs::path& from, const fs::path& to) {
    // MOVEFILE_WRITE_THROUGH: returns once the rename is on the disk.
    if (::MoveFileExW((path_ / from.filename()).c_str(), (path_ / to.filename()).c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        return WindowsError(::GetLastError());
    }
    return {};
}

std::error_code OutputDirectory::Sync() {
    return {}; // the rename was written through
}

std::error_code OutputDirectory::Remove(const fs::path& name) {
    if (::DeleteFileW((path_ / name.filename()).c_str()) == 0) {
        return WindowsError(::GetLastError());
    }
    return {};
}

std::FILE* OpenStream(const fs::path& path, std::error_code& ec) {
    errno = 0;
    std::FILE* file = ::_wfopen(path.c_str(), L"wb");
    if (file == nullptr) {
        ec = LastCError();
    }
    return file;
}
