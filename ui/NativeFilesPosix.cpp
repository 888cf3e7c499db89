/*
 * Creates, writes and renames files through POSIX calls and turns a failed call's errno into a
 * FileFailure; an empty one means success. The handle CreateNew gives is a file descriptor that
 * goes to WriteAndSync and KeepAccessRightsOf and has to be given to Close. Nothing is cleaned up
 * on failure: a half-written file stays until Remove is called.
 */
#include "ui/NativeFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace native_files {
namespace {

FileFailure FromErrno(int number) {
    switch (number) {
    // No error number is still a failure: the cause must differ from None, or the caller would
    // take the result for success.
    case 0:
        return {FileCause::Incomplete, 0};
    case ENOSPC:
        return {FileCause::DiskFull, number};
#ifdef EDQUOT
    case EDQUOT:
        return {FileCause::QuotaExceeded, number};
#endif
    case EACCES:
    case EPERM:
        return {FileCause::AccessDenied, number};
    case EROFS:
        return {FileCause::ReadOnlyDisk, number};
    case ENOENT:
        return {FileCause::NotFound, number};
    case ENOTDIR:
        return {FileCause::NotAFolder, number};
    case EISDIR:
        return {FileCause::IsAFolder, number};
    case ENAMETOOLONG:
        return {FileCause::NameTooLong, number};
    case ELOOP:
        return {FileCause::LinkLoop, number};
    case EFBIG:
        return {FileCause::TooBig, number};
    case EIO:
        return {FileCause::DiskError, number};
    case EMFILE:
    case ENFILE:
        return {FileCause::TooManyOpenFiles, number};
    case EBUSY:
    case ETXTBSY:
        return {FileCause::Busy, number};
    case ENOMEM:
        return {FileCause::OutOfMemory, number};
    case EEXIST:
        return {FileCause::Exists, number};
    default:
        return {FileCause::Other, number};
    }
}

// Has to come straight after the failed call, as a later one may overwrite errno.
FileFailure LastError() {
    return FromErrno(errno);
}

} // namespace

FileFailure CreateNew(const std::filesystem::path& path, Handle& handle) {
    // O_EXCL: anything of that name, a link included, makes this fail.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return LastError();
    }
    handle = descriptor;
    return {};
}

FileFailure WriteAndSync(Handle handle, const char* bytes, std::size_t size) {
    const int descriptor = static_cast<int>(handle);
    std::size_t done = 0;
    while (done < size) {
        // A write that returns 0 need not set errno, so an old value left here would be reported
        // as the cause.
        errno = 0;
        const ssize_t written = ::write(descriptor, bytes + done, size - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return FromErrno(errno != 0 ? errno : ENOSPC); // 0 bytes written: no room
        }
        // A write may take only part: of 10000 bytes with 4096 written, the next turn starts at
        // byte 4096 and asks for 5904.
        done += static_cast<std::size_t>(written);
    }
    // Some file systems report a full disk or a lost connection only here.
    if (::fsync(descriptor) != 0 && errno != EINVAL && errno != ENOTSUP) {
        return LastError();
    }
    struct stat written {};
    if (::fstat(descriptor, &written) != 0) {
        return LastError();
    }
    return static_cast<std::size_t>(written.st_size) == size ? FileFailure{} : FromErrno(EIO);
}

FileFailure KeepAccessRightsOf(const std::filesystem::path& existing, Handle handle) {
    struct stat old {};
    if (::stat(existing.c_str(), &old) != 0) {
        return errno == ENOENT ? FileFailure{} : LastError();
    }
    // The mask drops the file type bits, so 0100640 becomes 0640. Unlike the mode given to open,
    // this one is not cut by the umask.
    if (::fchmod(static_cast<int>(handle), old.st_mode & 07777) != 0) {
        return LastError();
    }
    return {};
}

void Close(Handle handle) {
    ::close(static_cast<int>(handle));
}

void Remove(const std::filesystem::path& path) {
    ::unlink(path.c_str());
}

FileFailure Replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Both paths must be on one file system; rename does not copy between two and fails instead.
    return ::rename(from.c_str(), to.c_str()) == 0 ? FileFailure{} : LastError();
}

FileFailure WhyNotReplaceable(const std::filesystem::path& path) {
    // The right to write into the file, as for cp, and the reason when it is
    // missing: a read-only disk is not a question of permissions.
    return ::access(path.c_str(), W_OK) == 0 ? FileFailure{} : LastError();
}

} // namespace native_files
