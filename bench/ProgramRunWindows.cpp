/*
 * Joins the program and its options into one UTF-16 command line, starts it with its output sent
 * to NUL and waits for it to end. Exit code and processor times are then read through the process
 * handle, which keeps them available after the end and is closed only afterwards. A failed start,
 * a failed reading or a nonzero status gives an empty result.
 */
#include "ProgramRun.h"

#include <chrono>
#include <windows.h>

namespace bench {

namespace {

std::wstring Widened(const std::string& text) {
    // The first call only measures. As the length passed in excludes a terminator, so does the
    // size returned, and the string needs no trimming.
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          size);
    return wide;
}

double Seconds(const FILETIME& time) {
    // The two 32-bit halves form one 64-bit count: high 0 and low 10,000,000 make 1 s.
    ULARGE_INTEGER ticks{};
    ticks.LowPart = time.dwLowDateTime;
    ticks.HighPart = time.dwHighDateTime;
    return static_cast<double>(ticks.QuadPart) * 1e-7; // 100 ns ticks
}

} // namespace

std::optional<ProgramTimes> RunProgram(const std::string& program,
                                       const std::vector<std::string>& options) {
    // The benchmarks pass plain words (no quotes, no trailing backslashes):
    // quoting each is all the command line needs.
    std::wstring line = L"\"" + Widened(program) + L"\"";
    for (const std::string& option : options) {
        line += L" \"" + Widened(option) + L"\"";
    }
    // TRUE makes the NUL handle inheritable; without it the child could not use it as its output.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    const HANDLE nowhere = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                         &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = nowhere;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    const auto start = std::chrono::steady_clock::now();
    PROCESS_INFORMATION process{};
    // With no application name given, the program is taken from the first quoted word of the line.
    // CreateProcessW may write to that buffer, so it has to be a modifiable string.
    const bool started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          nullptr, &startup, &process) != 0;
    ::CloseHandle(nowhere);
    if (!started) {
        return std::nullopt;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    DWORD status = 1;
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    const bool timed = ::GetExitCodeProcess(process.hProcess, &status) != 0 &&
                       ::GetProcessTimes(process.hProcess, &created, &exited, &kernel, &user) != 0;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    if (!timed || status != 0) {
        return std::nullopt;
    }
    return ProgramTimes{Seconds(kernel) + Seconds(user), wall.count()};
}

} // namespace bench
