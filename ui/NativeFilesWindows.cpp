/*
 * Does through the Windows API what writing a file whole needs, and turns the system's error
 * numbers into FileFailure causes; an empty one means success. A new file is created unshared,
 * filled, flushed and measured through one handle, and once that is closed it can be moved over
 * the old file. WhyNotReplaceable looks at the old file beforehand and leaves its content alone.
 * After a failure the new file stays where it is until Remove is called.
 */
#include "ui/NativeFiles.h"

#include <algorithm>
#include <windows.h>

namespace native_files {
namespace {

FileFailure FromSystemError(DWORD number) {
    switch (number) {
    case ERROR_SUCCESS:
        return {FileCause::Incomplete, 0};
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return {FileCause::DiskFull, static_cast<long>(number)};
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return {FileCause::AccessDenied, static_cast<long>(number)};
    case ERROR_WRITE_PROTECT:
        return {FileCause::ReadOnlyDisk, static_cast<long>(number)};
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
        return {FileCause::NotFound, static_cast<long>(number)};
    case ERROR_DIRECTORY:
        return {FileCause::NotAFolder, static_cast<long>(number)};
    case ERROR_FILENAME_EXCED_RANGE:
        return {FileCause::NameTooLong, static_cast<long>(number)};
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return {FileCause::InvalidName, static_cast<long>(number)};
    case ERROR_CANT_RESOLVE_FILENAME:
        return {FileCause::LinkLoop, static_cast<long>(number)};
    case ERROR_FILE_TOO_LARGE:
        return {FileCause::TooBig, static_cast<long>(number)};
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
    case ERROR_NOT_READY:
    case ERROR_WRITE_FAULT:
    case ERROR_NETNAME_DELETED:
        return {FileCause::DiskError, static_cast<long>(number)};
    case ERROR_TOO_MANY_OPEN_FILES:
        return {FileCause::TooManyOpenFiles, static_cast<long>(number)};
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return {FileCause::OutOfMemory, static_cast<long>(number)};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return {FileCause::OpenInAnotherProgram, static_cast<long>(number)};
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return {FileCause::Exists, static_cast<long>(number)};
    default:
        return {FileCause::Other, static_cast<long>(number)};
    }
}

// GetLastError holds only the latest number of this thread, so no other system call may come
// between the failure and this.
FileFailure LastError() {
    return FromSystemError(::GetLastError());
}

HANDLE Native(Handle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

FileFailure CreateNew(const std::filesystem::path& path, Handle& handle) {
    // CREATE_NEW fails if anything of that name exists. No sharing: nobody
    // reads the file before it is complete.
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileW reports failure with this value and not with null; `handle` is then left as it
    // was, with nothing to close.
    if (file == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    handle = reinterpret_cast<Handle>(file);
    return {};
}

FileFailure WriteAndSync(Handle handle, const char* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        // WriteFile takes a 32-bit count, so large data goes in pieces of at most 1 GiB: 2.5 GiB
        // takes pieces of 1, 1 and 0.5 GiB if each is written whole.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size - done, 1U << 30));
        DWORD written = 0;
        if (!::WriteFile(Native(handle), bytes + done, chunk, &written, nullptr)) {
            return LastError();
        }
        // Without this a call that succeeds but writes nothing would repeat the loop forever.
        if (written == 0) {
            return {FileCause::DiskFull, ERROR_DISK_FULL};
        }
        done += written;
    }
    if (!::FlushFileBuffers(Native(handle))) {
        return LastError();
    }
    LARGE_INTEGER length{};
    if (!::GetFileSizeEx(Native(handle), &length)) {
        return LastError();
    }
    return static_cast<std::size_t>(length.QuadPart) == size
               ? FileFailure{}
               : FileFailure{FileCause::Incomplete, 0};
}

FileFailure KeepAccessRightsOf(const std::filesystem::path&, Handle) {
    // The new file inherits the folder's access rights, as a file saved by
    // any Windows program does.
    return {};
}

// Must come before Replace or Remove: the handle from CreateNew shares nothing, so the file cannot
// be moved or deleted while it is open.
void Close(Handle handle) {
    ::CloseHandle(Native(handle));
}

void Remove(const std::filesystem::path& path) {
    ::DeleteFileW(path.c_str());
}

FileFailure Replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Without the first flag an existing target makes the move fail; the second lets the call
    // return only once the move is on the disk. Copying to another volume is not allowed for, so
    // such a move fails.
    return ::MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? FileFailure{}
               : LastError();
}

FileFailure WhyNotReplaceable(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return LastError();
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return {FileCause::AccessDenied, ERROR_ACCESS_DENIED};
    }
    // A spreadsheet holding the file open keeps others from writing or
    // replacing it; asking now names that cause instead of a denied rename.
    const HANDLE probe = ::CreateFileW(path.c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The probe itself shares everything, so what typically fails it is another program's handle
    // that refuses writers, or missing rights. OPEN_EXISTING neither creates nor empties the file.
    if (probe == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    ::CloseHandle(probe);
    return {};
}

} // namespace native_files
