// Where downhill-run's output goes when the target is not a plain new file:
// links, FIFOs, devices, standard output, directories, full and closed
// streams. Each case checks the exit status, the message, and every file left
// in the working directory afterwards: nothing half-written, nothing replaced
// that should have been written into or kept.

#include "RunToolFixture.h"

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Entries = std::map<std::string, std::string>;

// A whole run that completes quickly: at 30 % the car covers 1 km in 26.6 s.
const std::string Arrives = "--gradient 30 ";
// A run cut short by its time limit (exit status 3), for targets that get the
// rows as they come.
const std::string Short = "--max-time 0.01 ";

// 255 bytes, the longest name a file may have on common file systems.
const std::string LongestName = std::string(251, 'n') + ".csv";

struct TargetCase {
    const char* what;
    std::function<void(const fs::path& work)> prepare;
    std::string arguments;
    std::string stdoutTo; // a shell redirection, "" for a file
    std::string before;   // shell commands run first, in the background
    int status;
    std::string message; // a piece of stderr; "" when stderr must be empty
    Entries after;       // the whole working directory afterwards
    std::function<void(const fs::path& work, const Outcome& outcome)> check = {};
};

void Mine(const fs::path& path) {
    WriteFile(path, "mine\n");
}

void StdoutIsTheCsv(const fs::path&, const Outcome& outcome) {
    EXPECT_EQ(DescribeText(outcome.out), "csv");
}

std::vector<TargetCase> TargetCases() {
    return {
        {"a new file", nullptr, Arrives + "--csv trace.csv", "", "", 0, "", {{"trace.csv", "csv"}}},
        {"a file of the user's is replaced and keeps its permissions",
         [](const fs::path& work) {
             Mine(work / "trace.csv");
             fs::permissions(work / "trace.csv", fs::perms(0640));
         },
         Arrives + "--csv trace.csv",
         "",
         "",
         0,
         "",
         {{"trace.csv", "csv"}},
         [](const fs::path& work, const Outcome&) {
             EXPECT_EQ(fs::status(work / "trace.csv").permissions(), fs::perms(0640));
         }},
        {"a link into another directory is kept, its file replaced",
         [](const fs::path& work) {
             fs::create_directory(work / "data");
             Mine(work / "data/real.csv");
             fs::create_symlink("data/real.csv", work / "link.csv");
         },
         Arrives + "--csv link.csv",
         "",
         "",
         0,
         "",
         {{"link.csv", "-> data/real.csv"}, {"data", "dir"}, {"data/real.csv", "csv"}}},
        {"a dangling link is kept and its file created",
         [](const fs::path& work) { fs::create_symlink("made.csv", work / "link.csv"); },
         Arrives + "--csv link.csv",
         "",
         "",
         0,
         "",
         {{"link.csv", "-> made.csv"}, {"made.csv", "csv"}}},
        {"the user's .partial file and what its link points to stay untouched",
         [](const fs::path& work) {
             Mine(work / "victim.csv");
             fs::create_symlink("victim.csv", work / "trace.csv.partial");
         },
         Arrives + "--csv trace.csv",
         "",
         "",
         0,
         "",
         {{"trace.csv", "csv"}, {"trace.csv.partial", "-> victim.csv"}, {"victim.csv", "mine\n"}}},
        {"a name of 255 bytes",
         nullptr,
         Arrives + "--csv " + LongestName,
         "",
         "",
         0,
         "",
         {{LongestName, "csv"}}},
        {"a FIFO is written into, not replaced",
         [](const fs::path& work) { ASSERT_EQ(::mkfifo((work / "fifo").c_str(), 0600), 0); },
         Arrives + "--csv fifo",
         "",
         "timeout 60 cat fifo >../io/read &",
         0,
         "",
         {{"fifo", "fifo"}},
         [](const fs::path& work, const Outcome&) {
             EXPECT_EQ(DescribeText(Slurp(work / "../io/read")), "csv");
         }},
        {"a link to a device is kept",
         [](const fs::path& work) { fs::create_symlink("/dev/null", work / "null"); },
         Short + "--csv null",
         "",
         "",
         3,
         "did not reach the end",
         {{"null", "-> /dev/null"}}},
        {"a full device is exit status 1 and stays",
         [](const fs::path& work) { fs::create_symlink("/dev/full", work / "full"); },
         Short + "--csv full",
         "",
         "",
         1,
         "No space left on device",
         {{"full", "-> /dev/full"}}},
        {"- is standard output, the report goes to stderr",
         nullptr,
         Short + "--csv -",
         "",
         "",
         3,
         "Geschwindigkeit: ",
         {},
         StdoutIsTheCsv},
        {"a path to the program's own standard output is written as -",
         nullptr,
         Arrives + "--csv /proc/self/fd/1",
         "",
         "",
         0,
         "Schritte: ",
         {},
         StdoutIsTheCsv},
        {"- into a full device",
         nullptr,
         Short + "--csv -",
         ">/dev/full",
         "",
         1,
         "No space left on device",
         {}},
        {"a directory is refused before the run",
         [](const fs::path& work) { fs::create_directory(work / "data"); },
         "--gradient 1 --track-km 5 --sim-speed 1 --csv data",
         "",
         "",
         2,
         "is a directory",
         {{"data", "dir"}}},
        {"a missing directory is refused before the run",
         nullptr,
         "--gradient 1 --track-km 5 --sim-speed 1 --csv nowhere/trace.csv",
         "",
         "",
         2,
         "no directory",
         {}},
        // Not even root can create a file there.
        {"an unwritable directory is refused before the run",
         nullptr,
         "--gradient 1 --track-km 5 --sim-speed 1 --csv /proc/self/trace.csv",
         "",
         "",
         2,
         "cannot create a file in",
         {}},
        {"a read-only file is refused, not replaced",
         [](const fs::path& work) {
             Mine(work / "trace.csv");
             fs::permissions(work / "trace.csv", fs::perms(0444));
         },
         "--csv trace.csv",
         "",
         "",
         2,
         "read-only",
         {{"trace.csv", "mine\n"}}},
        {"a closed stdout loses the report, the CSV stays whole",
         nullptr,
         Arrives + "--csv trace.csv",
         ">&-",
         "",
         1,
         "cannot write the report",
         {{"trace.csv", "csv"}}},
        {"the report into a full device",
         nullptr,
         Arrives,
         ">/dev/full",
         "",
         1,
         "cannot write the report: No space left on device",
         {}},
        {"the JSON report into a full device",
         nullptr,
         Arrives + "--json",
         ">/dev/full",
         "",
         1,
         "cannot write the report: No space left on device",
         {}},
        {"the report into a closed stdout",
         nullptr,
         Arrives,
         ">&-",
         "",
         1,
         "cannot write the report",
         {}},
        {"the help into a full device",
         nullptr,
         "--help",
         ">/dev/full",
         "",
         1,
         "No space left on device",
         {}},
    };
}

TEST_F(RunTool, OutputTargets) {
    for (const TargetCase& c : TargetCases()) {
        SCOPED_TRACE(c.what);
        fs::remove_all(work_);
        fs::create_directory(work_);
        if (c.prepare) {
            c.prepare(work_);
        }
        const Outcome outcome = Run(c.arguments, c.stdoutTo, c.before);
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
        if (c.check) {
            c.check(work_, outcome);
        }
    }
}

// SIGINT, SIGTERM or SIGHUP in the middle of a run: the temporary file goes,
// the user's file stays as it was, and the program ends through the signal.
TEST_F(RunTool, InterruptedRunLeavesNothingBehind) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        Mine(work_ / "trace.csv");
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        const std::string target = (work_ / "trace.csv").string();
        // At 1 % over 5 km in the smallest steps: minutes, far longer than the test.
        const char* const arguments[] = {
            DOWNHILL_RUN,  "--gradient", "1",     "--track-km",   "5",
            "--sim-speed", "1",          "--csv", target.c_str(), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, DOWNHILL_RUN, &files, &attributes,
                              const_cast<char* const*>(arguments), environ),
                  0);
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attributes);

        // Wait until the temporary file exists: the run is under way.
        const auto running = [&] { return Listing(work_).size() == 2; };
        for (int waited = 0; !running() && waited < 6000; ++waited) {
            ::usleep(10'000);
        }
        EXPECT_TRUE(running());
        ::kill(child, signal);
        int raw = 0;
        ASSERT_EQ(::waitpid(child, &raw, 0), child);
        EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal) << raw;
        EXPECT_EQ(Listing(work_), (Entries{{"trace.csv", "mine\n"}}));
    }
}

} // namespace
