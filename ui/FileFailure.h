#pragma once

#include <cstdint>
#include <filesystem>

// Why a file call failed, told apart as far as the user can do something
// about it. The system's own number is kept for causes without a name here.
enum class FileCause {
    None,
    DiskFull,
    QuotaExceeded,
    AccessDenied,
    ReadOnlyDisk,
    NotFound,
    NotAFolder,
    IsAFolder,
    NotARegularFile,
    NameTooLong,
    InvalidName,
    LinkLoop,
    TooBig,
    DiskError,
    TooManyOpenFiles,
    OutOfMemory,
    Busy,
    OpenInAnotherProgram,
    Exists,
    Incomplete,
    Other,
};

struct FileFailure {
    FileCause cause = FileCause::None;
    long systemCode = 0; // errno, or GetLastError() on Windows

    explicit operator bool() const { return cause != FileCause::None; }
};
