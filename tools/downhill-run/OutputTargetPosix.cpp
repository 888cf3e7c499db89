#include "OutputTargetChecks.h"
#include "PathText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif

namespace fs = std::filesystem;

namespace {

bool SameFileAsDescriptor(const fs::path& path, int descriptor) {
    struct stat named {};
    struct stat open {};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(descriptor, &open) == 0 &&
           named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// A file that may only be appended to or not changed at all (chattr +a, +i):
// writing into it looks allowed, but renaming over it fails, after the run.
bool IsAppendOnlyOrImmutable([[maybe_unused]] const fs::path& path) {
#if defined(__linux__) && defined(FS_IOC_GETFLAGS)
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    int flags = 0;
    const bool known = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    ::close(descriptor);
    return known && (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL)) != 0;
#else
    return false;
#endif
}

} // namespace

std::string WhyNotAFileName(const fs::path&) {
    return "";
}

std::optional<TargetKind> StandardStreamAt(const fs::path& path) {
    if (SameFileAsDescriptor(path, 1)) {
        return TargetKind::StandardOutput;
    }
    if (SameFileAsDescriptor(path, 2)) {
        return TargetKind::StandardError;
    }
    return std::nullopt;
}

std::string WhyNotReplaceable(const fs::path& real, const fs::path& directory) {
    struct stat file {};
    struct stat folder {};
    if (::lstat(real.c_str(), &file) != 0 || !S_ISREG(file.st_mode) ||
        ::stat(directory.c_str(), &folder) != 0) {
        return "";
    }
    // Writing into a file means having the right to write it, as for cp; the
    // real user's right, as the user who started the program is the one asking.
    if (::access(real.c_str(), W_OK) != 0) {
        return Quoted(real) + ": " + std::strerror(errno);
    }
    if (IsAppendOnlyOrImmutable(real)) {
        return Quoted(real) + " may only be appended to or is immutable, so it cannot be replaced";
    }
    // In a sticky directory (/tmp) only the file's owner, the directory's owner
    // or root may rename over a file.
    const uid_t user = ::geteuid();
    if ((folder.st_mode & S_ISVTX) != 0 && user != 0 && file.st_uid != user &&
        folder.st_uid != user) {
        return Quoted(real) + " belongs to another user in a directory with the sticky bit (" +
               Quoted(directory) + "), so it cannot be replaced";
    }
    return "";
}
