/*
 * Does the folder work of replacing an output file through one descriptor, which the constructor
 * opens and the destructor closes. The calls that create, rename and remove pass just a file's own
 * name relative to it, so they reach the same folder even after it has been moved. Failures come
 * back as error codes taken from errno.
 */
#include "OutputDirectory.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::error_code LastError() {
    // A code of 0 would read as success, so EIO takes its place. Clearing errno before a call
    // keeps an older error from being reported.
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

// A name inside the open folder: the file's own name, whatever path led there.
std::string Inside(const fs::path& path) {
    // "runs/trace.csv" becomes "trace.csv".
    return path.filename().string();
}

} // namespace

OutputDirectory::OutputDirectory(const fs::path& path) : path_(path.empty() ? "." : path) {
    descriptor_ = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) {
        error_ = LastError();
    }
}

OutputDirectory::~OutputDirectory() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

std::FILE* OutputDirectory::CreateExclusive(const fs::path& name, std::error_code& ec) {
    errno = 0;
    const int descriptor =
        ::openat(descriptor_, Inside(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        ec = LastError();
        return nullptr;
    }
    std::FILE* file = ::fdopen(descriptor, "wb");
    if (file == nullptr) {
        // Saved before the cleanup, whose calls may overwrite errno. A failed fdopen leaves the
        // descriptor with us to close.
        ec = LastError();
        ::close(descriptor);
        ::unlinkat(descriptor_, Inside(name).c_str(), 0);
    }
    return file;
}

std::error_code OutputDirectory::CopyPermissions(std::FILE* file, fs::perms permissions) {
    if (::fchmod(::fileno(file), static_cast<mode_t>(permissions)) != 0) {
        return LastError();
    }
    return {};
}

std::error_code OutputDirectory::Sync(std::FILE* file) {
    errno = 0;
    // Covers only what has left the stdio buffer, so the stream must be flushed beforehand.
    if (::fsync(::fileno(file)) != 0) {
        return LastError();
    }
    return {};
}

std::error_code OutputDirectory::Replace(const fs::path& from, const fs::path& to) {
    errno = 0;
    if (::renameat(descriptor_, Inside(from).c_str(), descriptor_, Inside(to).c_str()) != 0) {
        return LastError();
    }
    return {};
}

std::error_code OutputDirectory::Sync() {
    errno = 0;
    // A file system that cannot sync a folder says EINVAL: nothing to wait for.
    if (::fsync(descriptor_) != 0 && errno != EINVAL) {
        return LastError();
    }
    return {};
}

std::error_code OutputDirectory::Remove(const fs::path& name) {
    errno = 0;
    if (::unlinkat(descriptor_, Inside(name).c_str(), 0) != 0) {
        return LastError();
    }
    return {};
}

std::FILE* OpenStream(const fs::path& path, std::error_code& ec) {
    errno = 0;
    // Opening a FIFO for writing waits here until a reader opens it.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        ec = LastError();
    }
    return file;
}
