#pragma once

// downhill-run as a user calls it: a shell command line in, exit status,
// output and the files it leaves out.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

inline constexpr char CsvHeaderLine[] = "elapsed_s,speed_mps,speed_kmh,distance_m,accel_mps2";

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// "csv" for a whole trace (the header, then rows of five numbers, each line
// complete), otherwise the text itself.
inline std::string DescribeText(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != CsvHeaderLine || text.back() != '\n') {
        return text;
    }
    while (std::getline(lines, line)) {
        double a = 0, b = 0, c = 0, d = 0, e = 0;
        char rest = 0;
        if (std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%lf%c", &a, &b, &c, &d, &e, &rest) != 5) {
            return text;
        }
    }
    return "csv";
}

// Every entry below `dir` with what it is: "dir", "fifo", "-> target" for a
// symbolic link, or DescribeText of a regular file's contents.
inline std::map<std::string, std::string> Listing(const fs::path& dir) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().lexically_relative(dir).string();
        const fs::file_status status = entry.symlink_status();
        if (fs::is_symlink(status)) {
            entries[name] = "-> " + fs::read_symlink(entry.path()).string();
        } else if (fs::is_directory(status)) {
            entries[name] = "dir";
        } else if (fs::is_fifo(status)) {
            entries[name] = "fifo";
        } else {
            entries[name] = DescribeText(Slurp(entry.path()));
        }
    }
    return entries;
}

// Each test gets a working directory of its own (`work_`, the program's
// current directory, where nothing but what a test expects may remain) and
// one beside it for the captured output (`io_`).
class RunTool : public testing::Test {
protected:
    void SetUp() override {
        base_ = fs::temp_directory_path() /
                ("downhill-run-test-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(base_);
        work_ = base_ / "work";
        io_ = base_ / "io";
        fs::create_directories(work_);
        fs::create_directories(io_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(work_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(base_);
    }

    // Runs `before` (shell commands, may be empty), then downhill-run with
    // `arguments` in `work_`, standard output going where `stdoutTo` says
    // (a shell redirection; by default a file read back into Outcome::out).
    Outcome Run(const std::string& arguments, const std::string& stdoutTo = "",
                const std::string& before = "") const {
        const std::string out = (io_ / "out").string();
        const std::string err = (io_ / "err").string();
        std::remove(out.c_str());
        // pipefail: behind a pipe ("| true") the status is still the program's.
        const std::string script = "cd '" + work_.string() + "' || exit 125; " + before + " " +
                                   runAs_ + " " + DOWNHILL_RUN + " " + arguments + " 2>'" + err +
                                   "' " + (stdoutTo.empty() ? ">'" + out + "'" : stdoutTo) +
                                   "; status=$?; wait; exit $status";
        const std::string command = "bash -o pipefail -c \"" + Escaped(script) + "\"";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
    }

    fs::path base_;
    fs::path work_;
    fs::path io_;
    // A command that runs downhill-run as another user ("setpriv ..."), or "".
    std::string runAs_;

private:
    static std::string Escaped(const std::string& text) {
        std::string escaped;
        for (const char c : text) {
            if (c == '"' || c == '\\' || c == '$' || c == '`') {
                escaped += '\\';
            }
            escaped += c;
        }
        return escaped;
    }
};
