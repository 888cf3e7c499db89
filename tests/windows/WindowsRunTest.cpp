// downhill-run.exe as a Windows user meets it (run under Wine in CI): any file
// name works, targets Windows cannot replace are refused before the run with
// the old file intact, standard output carries the file's bytes, and Ctrl+C
// leaves nothing behind.

#include "tools/downhill-run/OutputFile.h"
#include "tools/downhill-run/OutputTarget.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <windows.h>

namespace fs = std::filesystem;

namespace {

constexpr char CsvHeaderLine[] = "elapsed_s,speed_mps,speed_kmh,distance_m,accel_mps2\n";
// A short run that reaches the end (1 km at 30 %).
const std::wstring Arrives = L"--gradient 30 ";

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// "csv" for a whole trace with LF line ends, otherwise the text itself.
std::string Describe(const std::string& text) {
    const bool whole = text.starts_with(CsvHeaderLine) && text.ends_with("\n") &&
                       text.find('\r') == std::string::npos && text.size() > 1000;
    return whole ? "csv" : text;
}

using Entries = std::map<std::wstring, std::string>;

Entries Listing(const fs::path& dir) {
    Entries entries;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::wstring name = entry.path().lexically_relative(dir).wstring();
        entries[name] = entry.is_directory() ? "dir" : Describe(Slurp(entry.path()));
    }
    return entries;
}

// How many entries `dir` holds, without opening any: a file read while the
// program checks its target would look to it like a file open in another program.
std::size_t EntryCount(const fs::path& dir) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator{}));
}

struct Outcome {
    DWORD status = 0;
    std::string out;
    std::string err;
};

// downhill-run.exe, beside this program.
fs::path Program() {
    wchar_t own[MAX_PATH];
    ::GetModuleFileNameW(nullptr, own, MAX_PATH);
    return fs::path(own).parent_path() / L"downhill-run.exe";
}

HANDLE Inheritable(const fs::path& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

class WindowsRun : public testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() /
                ("downhill-run-windows-" + std::to_string(::GetCurrentProcessId()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base_);
        work_ = base_ / "work";
        io_ = base_ / "io";
        fs::create_directories(work_);
        fs::create_directories(io_);
    }
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(base_)) {
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        std::error_code ignored;
        fs::remove_all(base_, ignored);
    }

    // Starts downhill-run.exe in `work_` with `arguments`, its standard output
    // and error going to files.
    PROCESS_INFORMATION Start(const std::wstring& arguments) {
        const HANDLE in = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
        const HANDLE out = Inheritable(io_ / L"out", GENERIC_WRITE, CREATE_ALWAYS);
        const HANDLE err = Inheritable(io_ / L"err", GENERIC_WRITE, CREATE_ALWAYS);
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = in;
        startup.hStdOutput = out;
        startup.hStdError = err;
        std::wstring line = L"\"" + Program().wstring() + L"\" " + arguments;
        PROCESS_INFORMATION process{};
        EXPECT_TRUE(::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                     work_.c_str(), &startup, &process))
            << ::GetLastError();
        ::CloseHandle(in);
        ::CloseHandle(out);
        ::CloseHandle(err);
        return process;
    }

    Outcome Finish(const PROCESS_INFORMATION& process) {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        Outcome outcome;
        ::GetExitCodeProcess(process.hProcess, &outcome.status);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        outcome.out = Slurp(io_ / L"out");
        outcome.err = Slurp(io_ / L"err");
        return outcome;
    }

    Outcome Run(const std::wstring& arguments) { return Finish(Start(arguments)); }

    fs::path base_;
    fs::path work_;
    fs::path io_;
};

// Names a Windows user types, new and over an existing file; and names that
// are no file or a file Windows will not let the program replace: refused
// before the run (nothing on standard output), the old file as it was.
TEST_F(WindowsRun, OutputTargets) {
    struct Case {
        std::string name;
        std::function<void(const fs::path&)> prepare;
        std::wstring arguments;
        DWORD status = 0;
        std::string message;
        Entries after;
    };
    const auto mine = [](const fs::path& file) { WriteFile(file, "mine\n"); };
    const std::vector<Case> cases = {
        {"an umlaut", {}, Arrives + L"--csv \u00dcbung.csv", 0, "", {{L"\u00dcbung.csv", "csv"}}},
        {"an umlaut over an existing file",
         [&](const fs::path& work) { mine(work / L"\u00dcbung.csv"); },
         Arrives + L"--csv \u00dcbung.csv",
         0,
         "",
         {{L"\u00dcbung.csv", "csv"}}},
        {"a Cyrillic name",
         {},
         Arrives + L"--csv \u0414\u0430\u043d\u043d\u044b\u0435.csv",
         0,
         "",
         {{L"\u0414\u0430\u043d\u043d\u044b\u0435.csv", "csv"}}},
        {"a profile folder with an umlaut",
         [](const fs::path& work) { fs::create_directory(work / L"J\u00fcrgen"); },
         Arrives + L"--csv J\u00fcrgen\\x.csv",
         0,
         "",
         {{L"J\u00fcrgen", "dir"}, {L"J\u00fcrgen\\x.csv", "csv"}}},
        {"NUL", {}, Arrives + L"--csv NUL", 2, "reserves", {}},
        {"CON", {}, Arrives + L"--csv CON", 2, "reserves", {}},
        {"a device name with an extension", {}, Arrives + L"--csv com1.csv", 2, "reserves", {}},
        {"a read-only file",
         [&](const fs::path& work) {
             mine(work / L"trace.csv");
             ::SetFileAttributesW((work / L"trace.csv").c_str(), FILE_ATTRIBUTE_READONLY);
         },
         Arrives + L"--csv trace.csv",
         2,
         "read-only",
         {{L"trace.csv", "mine\n"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(work_)) {
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        fs::remove_all(work_);
        fs::create_directories(work_);
        if (c.prepare) {
            c.prepare(work_);
        }
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        if (c.message.empty()) {
            EXPECT_EQ(outcome.err, "");
        } else {
            EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        }
        if (c.status == 2) {
            EXPECT_EQ(outcome.out, "") << "a report means the run took place";
        }
        EXPECT_EQ(Listing(work_), c.after);
    }
}

// A spreadsheet holds the file open and lets others only read it: replacing it
// would fail after the whole run. It is refused before, and stays as it was.
TEST_F(WindowsRun, FileOpenInAnotherProgramIsRefusedBeforeTheRun) {
    WriteFile(work_ / "trace.csv", "mine\n");
    const HANDLE held = ::CreateFileW((work_ / "trace.csv").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const Outcome outcome = Run(Arrives + L"--csv trace.csv");
    ::CloseHandle(held);
    EXPECT_EQ(outcome.status, 2u) << outcome.err;
    EXPECT_NE(outcome.err.find("open in another program"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(Listing(work_), (Entries{{L"trace.csv", "mine\n"}}));
}

// The CSV on standard output is the file's bytes (no CR added), and the
// report's lines end in LF as on Linux.
TEST_F(WindowsRun, StandardOutputCarriesTheFilesBytes) {
    const Outcome toFile = Run(Arrives + L"--csv trace.csv");
    ASSERT_EQ(toFile.status, 0u) << toFile.err;
    EXPECT_EQ(toFile.out.find('\r'), std::string::npos) << toFile.out;
    EXPECT_TRUE(toFile.out.ends_with("\n"));
    const Outcome toStdout = Run(Arrives + L"--csv -");
    ASSERT_EQ(toStdout.status, 0u) << toStdout.err;
    EXPECT_TRUE(toStdout.out == Slurp(work_ / "trace.csv"))
        << toStdout.out.size() << " bytes on standard output against "
        << Slurp(work_ / "trace.csv").size() << " in the file";
    EXPECT_EQ(Describe(toStdout.out), "csv");
}

// Someone has put a file of their own at the first temporary name: creating
// the temporary file must not take it over (CREATE_NEW semantics), the next
// name is taken instead.
TEST_F(WindowsRun, FileAtTheTemporaryNameIsNeverTakenOver) {
    constexpr std::uint32_t Guessed = 0x1234abcd;
    constexpr std::uint32_t Next = 0x0badf00d;
    const fs::path planted = work_ / TemporaryNameFor("trace.csv", Guessed);
    WriteFile(planted, "mine\n");
    std::uint32_t calls = 0;
    {
        OutputFile file((work_ / "trace.csv").string(),
                        [&calls] { return calls++ == 0 ? Guessed : Next; });
        ASSERT_TRUE(file.ok()) << file.error();
        file.Write("new\n");
        ASSERT_TRUE(file.Commit()) << file.error();
    }
    EXPECT_EQ(calls, 2u);
    EXPECT_EQ(Slurp(planted), "mine\n");
    EXPECT_EQ(Slurp(work_ / "trace.csv"), "new\n");
}

// A folder where the user may create no file (prepared by
// tests/windows/unwritable-folder.sh, which names it): refused before the run,
// with status 2, nothing on standard output and nothing left in the folder.
TEST_F(WindowsRun, FolderWithoutTheRightToWriteIsRefusedBeforeTheRun) {
    const wchar_t* given = ::_wgetenv(L"DOWNHILL_UNWRITABLE_FOLDER");
    if (given == nullptr) {
        GTEST_SKIP() << "no folder without the right to write: run it through "
                        "tests/windows/unwritable-folder.sh";
    }
    const fs::path folder = given;
    const Outcome outcome = Run(Arrives + L"--csv \"" + (folder / L"trace.csv").wstring() + L"\"");
    EXPECT_EQ(outcome.status, 2u) << outcome.err;
    EXPECT_NE(outcome.err.find("cannot create a file in"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "") << "a report means the run took place";
    EXPECT_TRUE(fs::is_empty(folder));
}

// Ctrl+C in the middle of a run, and of a series on several threads: the
// temporary file goes, the user's file stays, the program ends as Windows ends
// one interrupted. Console events reach the programs sharing a console, so
// this runs where it has one (tests/windows/in-console.sh gives it one under
// Wine). Wine's server delivers only Ctrl+C: Ctrl+Break and closing the
// console take the same way through the program but cannot be sent there.
class WindowsConsole : public WindowsRun {
protected:
    void SetUp() override {
        WindowsRun::SetUp();
        if (::GetConsoleCP() == 0) {
            GTEST_SKIP() << "no console to send Ctrl+C through: run it in one "
                            "(tests/windows/in-console.sh)";
        }
        // Ctrl+C reaches this program too, which takes it and goes on.
        ::SetConsoleCtrlHandler(TakeAndGoOn, TRUE);
    }
    void TearDown() override {
        ::SetConsoleCtrlHandler(TakeAndGoOn, FALSE);
        WindowsRun::TearDown();
    }

private:
    static BOOL WINAPI TakeAndGoOn(DWORD) { return TRUE; }
};

TEST_F(WindowsConsole, InterruptedRunLeavesNothingBehind) {
    struct Case {
        std::string name;
        std::wstring arguments;
    };
    // At 1 % over 5 km in the smallest steps: minutes, far longer than the test;
    // the series has enough such descents to outlast it on any number of cores.
    const std::wstring slow = L"--gradient 1 --track-km 5 --sim-speed 1 --csv trace.csv";
    for (const Case& c :
         {Case{"a single run", slow},
          Case{"a series on two threads", slow + L" --mass 500:5000:10 --jobs 2"}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work_);
        fs::create_directories(work_);
        WriteFile(work_ / "trace.csv", "mine\n");
        // In the console's own process group: a new group would ignore Ctrl+C.
        const PROCESS_INFORMATION process = Start(c.arguments);
        const auto started = std::chrono::steady_clock::now();
        while (EntryCount(work_) < 2 &&
               std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(EntryCount(work_), 2u) << "the run never created its temporary file";
        EXPECT_TRUE(::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) << ::GetLastError();
        if (::WaitForSingleObject(process.hProcess, 60'000) != WAIT_OBJECT_0) {
            ::TerminateProcess(process.hProcess, 1);
            ADD_FAILURE() << "Ctrl+C did not end the run";
        }
        const Outcome outcome = Finish(process);
        EXPECT_EQ(outcome.status, 0xC000013Au) << outcome.err;
        EXPECT_EQ(Listing(work_), (Entries{{L"trace.csv", "mine\n"}}));
    }
}

} // namespace
