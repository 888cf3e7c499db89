#include "OutputTargetChecks.h"
#include "PathText.h"
#include "WindowsError.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

// The names Windows keeps for devices, whatever the extension or folder:
// "nul.csv" and "C:\\data\\CON" are the devices too.
bool IsReservedDeviceName(const fs::path& path) {
    std::wstring name = path.filename().wstring();
    name = name.substr(0, name.find(L'.'));
    while (!name.empty() && (name.back() == L' ' || name.back() == L'.')) {
        name.pop_back();
    }
    std::transform(name.begin(), name.end(), name.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
    static const std::array<std::wstring, 6> Plain = {L"CON", L"PRN",    L"AUX",
                                                      L"NUL", L"CONIN$", L"CONOUT$"};
    if (std::find(Plain.begin(), Plain.end(), name) != Plain.end()) {
        return true;
    }
    // COM0-COM9 and LPT0-LPT9, the superscript digits ¹ ² ³ included.
    const bool numbered =
        name.size() == 4 && (name.starts_with(L"COM") || name.starts_with(L"LPT"));
    return numbered && ((name[3] >= L'0' && name[3] <= L'9') || name[3] == L'\u00b9' ||
                        name[3] == L'\u00b2' || name[3] == L'\u00b3');
}

bool SameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return ::GetFileInformationByHandle(a, &first) != 0 &&
           ::GetFileInformationByHandle(b, &second) != 0 &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// Opens `path` only to look at it, letting anyone else do anything meanwhile.
HANDLE OpenToLookAt(const fs::path& path) {
    return ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

} // namespace

std::string WhyNotAFileName(const fs::path& path) {
    if (IsReservedDeviceName(path)) {
        return Quoted(path) + " is a device name Windows reserves, not a file";
    }
    return "";
}

std::optional<TargetKind> StandardStreamAt(const fs::path& path) {
    const HANDLE named = OpenToLookAt(path);
    if (named == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    std::optional<TargetKind> kind;
    if (SameFile(named, ::GetStdHandle(STD_OUTPUT_HANDLE))) {
        kind = TargetKind::StandardOutput;
    } else if (SameFile(named, ::GetStdHandle(STD_ERROR_HANDLE))) {
        kind = TargetKind::StandardError;
    }
    ::CloseHandle(named);
    return kind;
}

std::string WhyNotReplaceable(const fs::path& real, const fs::path&) {
    const DWORD attributes = ::GetFileAttributesW(real.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return ""; // not there yet
    }
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return Quoted(real) + " is read-only";
    }
    // Replacing the file needs the right to write and delete it, and no other
    // program holding it open without letting it go (a spreadsheet does).
    const HANDLE file = ::CreateFileW(real.c_str(), GENERIC_WRITE | DELETE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
            return Quoted(real) +
                   " is open in another program, which keeps it from being replaced; close it "
                   "there first";
        }
        return Quoted(real) + ": " + WindowsError(error).message();
    }
    ::CloseHandle(file);
    return "";
}
