// Where downhill-run's output goes when the target is not a plain new file:
// links, FIFOs, devices, standard output, directories, full and closed
// streams. Each case checks the exit status, the message, and every file left
// in the working directory afterwards: nothing half-written, nothing replaced
// that should have been written into or kept.

#include "RunToolFixture.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <vector>

extern char** environ;

namespace {

using Entries = std::map<std::string, std::string>;

// A whole run that completes quickly: at 30 % the car covers 1 km in 26.6 s.
const std::string Arrives = "--gradient 30 ";
// A whole run long enough for a folder to be moved while the temporary file
// is being written: 2 km with air drag, more than a second on every path of the
// loop (without air drag the fastest path ends the run in milliseconds).
const std::string Moved = "--track-km 2 --air-drag ";
// Runs `action` in the background once the temporary file matching `partial`
// exists; gives up after 30 s, so a run that ends first fails the test
// instead of leaving the wait hanging.
std::string OnceWritingBegins(const std::string& partial, const std::string& action) {
    return "(for i in $(seq 3000); do if ls " + partial + "; then " + action +
           "; break; fi; sleep 0.01; done) >/dev/null 2>&1 &";
}
// A run cut short by its time limit (exit status 3), for targets that get the
// rows as they come.
const std::string Short = "--max-time 0.01 ";

// 255 bytes, the longest name a file may have on common file systems.
const std::string LongestName = std::string(251, 'n') + ".csv";

// One row: the user's files as `prepare` leaves them, the run, and what it
// must end with. Unset fields are empty: no preparation, stdout to a file of
// the fixture's, nothing run first, nothing on stderr, an empty directory.
struct TargetCase {
    const char* name;
    std::function<void(const fs::path& work)> prepare = {};
    std::string arguments;
    std::string stdoutTo = {}; // a shell redirection, "" for a file
    std::string before = {};   // shell commands run first, in the background
    int status;
    std::string message = {}; // a piece of stderr; "" when stderr must be empty
    Entries after = {};       // the whole working directory afterwards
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
        {.name = "a new file",
         .arguments = Arrives + "--csv trace.csv",
         .status = 0,
         .after = {{"trace.csv", "csv"}}},
        {.name = "a file of the user's is replaced and keeps its permissions",
         .prepare =
             [](const fs::path& work) {
                 Mine(work / "trace.csv");
                 fs::permissions(work / "trace.csv", fs::perms(0640));
             },
         .arguments = Arrives + "--csv trace.csv",
         .status = 0,
         .after = {{"trace.csv", "csv"}},
         .check =
             [](const fs::path& work, const Outcome&) {
                 EXPECT_EQ(fs::status(work / "trace.csv").permissions(), fs::perms(0640));
             }},
        {.name = "a link into another directory is kept, its file replaced",
         .prepare =
             [](const fs::path& work) {
                 fs::create_directory(work / "data");
                 Mine(work / "data/real.csv");
                 fs::create_symlink("data/real.csv", work / "link.csv");
             },
         .arguments = Arrives + "--csv link.csv",
         .status = 0,
         .after = {{"link.csv", "-> data/real.csv"}, {"data", "dir"}, {"data/real.csv", "csv"}}},
        {.name = "a dangling link is kept and its file created",
         .prepare = [](const fs::path& work) { fs::create_symlink("made.csv", work / "link.csv"); },
         .arguments = Arrives + "--csv link.csv",
         .status = 0,
         .after = {{"link.csv", "-> made.csv"}, {"made.csv", "csv"}}},
        {.name = "the user's .partial file and what its link points to stay untouched",
         .prepare =
             [](const fs::path& work) {
                 Mine(work / "victim.csv");
                 fs::create_symlink("victim.csv", work / "trace.csv.partial");
             },
         .arguments = Arrives + "--csv trace.csv",
         .status = 0,
         .after = {{"trace.csv", "csv"},
                   {"trace.csv.partial", "-> victim.csv"},
                   {"victim.csv", "mine\n"}}},
        {.name = "a name of 255 bytes",
         .arguments = Arrives + "--csv " + LongestName,
         .status = 0,
         .after = {{LongestName, "csv"}}},
        {.name = "a FIFO is written into, not replaced",
         .prepare =
             [](const fs::path& work) { ASSERT_EQ(::mkfifo((work / "fifo").c_str(), 0600), 0); },
         .arguments = Arrives + "--csv fifo",
         .before = "timeout 60 cat fifo >../io/read &",
         .status = 0,
         .after = {{"fifo", "fifo"}},
         .check =
             [](const fs::path& work, const Outcome&) {
                 EXPECT_EQ(DescribeText(Slurp(work / "../io/read")), "csv");
             }},
        {.name = "a link to a device is kept",
         .prepare = [](const fs::path& work) { fs::create_symlink("/dev/null", work / "null"); },
         .arguments = Short + "--csv null",
         .status = 3,
         .message = "did not reach the end",
         .after = {{"null", "-> /dev/null"}}},
        {.name = "a full device is exit status 1 and stays",
         .prepare = [](const fs::path& work) { fs::create_symlink("/dev/full", work / "full"); },
         .arguments = Short + "--csv full",
         .status = 1,
         .message = "No space left on device",
         .after = {{"full", "-> /dev/full"}}},
        {.name = "- is standard output, the report goes to stderr",
         .arguments = Short + "--csv -",
         .status = 3,
         .message = "Geschwindigkeit: ",
         .check = StdoutIsTheCsv},
        {.name = "a path to the program's own standard output is written as -",
         .arguments = Arrives + "--csv /proc/self/fd/1",
         .status = 0,
         .message = "Schritte: ",
         .check = StdoutIsTheCsv},
        {.name = "- into a full device",
         .arguments = Short + "--csv -",
         .stdoutTo = ">/dev/full",
         .status = 1,
         .message = "No space left on device"},
        {.name = "a directory is refused before the run",
         .prepare = [](const fs::path& work) { fs::create_directory(work / "data"); },
         .arguments = "--gradient 1 --track-km 5 --sim-speed 1 --csv data",
         .status = 2,
         .message = "is a directory",
         .after = {{"data", "dir"}}},
        {.name = "a missing directory is refused before the run",
         .arguments = "--gradient 1 --track-km 5 --sim-speed 1 --csv nowhere/trace.csv",
         .status = 2,
         .message = "no directory"},
        // Not even root can create a file there.
        {.name = "an unwritable directory is refused before the run",
         .arguments = "--gradient 1 --track-km 5 --sim-speed 1 --csv /proc/self/trace.csv",
         .status = 2,
         .message = "cannot create a file in"},
        {.name = "a read-only file is refused, not replaced",
         .prepare =
             [](const fs::path& work) {
                 Mine(work / "trace.csv");
                 fs::permissions(work / "trace.csv", fs::perms(0444));
             },
         .arguments = "--csv trace.csv",
         .status = 2,
         .message = "read-only",
         .after = {{"trace.csv", "mine\n"}}},
        {.name = "a reader of the report that has gone: the CSV is kept, SIGPIPE ends the program",
         .arguments = Arrives + "--csv trace.csv",
         .stdoutTo = "| true",
         .status = 128 + SIGPIPE,
         .after = {{"trace.csv", "csv"}}},
        {.name = "a folder moved during the run gets the file in its new place",
         .prepare = [](const fs::path& work) { fs::create_directory(work / "data"); },
         .arguments = Moved + "--csv data/trace.csv",
         .before = OnceWritingBegins("data/*.partial", "mv data moved"),
         .status = 0,
         .after = {{"moved", "dir"}, {"moved/trace.csv", "csv"}}},
        {.name = "a closed stdout loses the report, the CSV stays whole",
         .arguments = Arrives + "--csv trace.csv",
         .stdoutTo = ">&-",
         .status = 1,
         .message = "cannot write the report",
         .after = {{"trace.csv", "csv"}}},
        {.name = "the report into a full device",
         .arguments = Arrives,
         .stdoutTo = ">/dev/full",
         .status = 1,
         .message = "cannot write the report: No space left on device"},
        {.name = "the JSON report into a full device",
         .arguments = Arrives + "--json",
         .stdoutTo = ">/dev/full",
         .status = 1,
         .message = "cannot write the report: No space left on device"},
        {.name = "the report into a closed stdout",
         .arguments = Arrives,
         .stdoutTo = ">&-",
         .status = 1,
         .message = "cannot write the report"},
        {.name = "the help into a full device",
         .arguments = "--help",
         .stdoutTo = ">/dev/full",
         .status = 1,
         .message = "No space left on device"},
    };
}

TEST_F(RunTool, OutputTargets) {
    for (const TargetCase& c : TargetCases()) {
        SCOPED_TRACE(c.name);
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

// downhill-run started directly, its standard output on `out` (a descriptor
// of the test's, or -1 for /dev/null) and `signal` at its default action, so
// the test can send it while the run goes on.
pid_t Spawn(const std::vector<std::string>& arguments, int out, int signal) {
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    if (out < 0) {
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&files, out, 1);
    }
    std::vector<char*> argv{const_cast<char*>(DOWNHILL_RUN)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, DOWNHILL_RUN, &files, &attributes, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    return child;
}

// Polls `condition` for up to a minute.
bool WaitFor(const std::function<bool()>& condition) {
    for (int waited = 0; !condition() && waited < 6000; ++waited) {
        ::usleep(10'000);
    }
    return condition();
}

// A signal in the middle of a run, or of a series of runs on two threads: the
// temporary file goes, the user's file stays as it was, and the program ends
// through the signal. That holds as well when the folder has been moved
// meanwhile.
TEST_F(RunTool, InterruptedRunLeavesNothingBehind) {
    struct Case {
        int signal;
        bool moveFolder;
        bool series = false;
    };
    // Besides the interrupts, every other signal whose default would end the
    // program (a few of them stand for all); a series is interrupted while its
    // threads run.
    for (const Case c :
         {Case{SIGINT, false}, Case{SIGTERM, false}, Case{SIGHUP, false}, Case{SIGPIPE, false},
          Case{SIGQUIT, false}, Case{SIGUSR1, false}, Case{SIGALRM, false}, Case{SIGXCPU, false},
          Case{SIGRTMIN, false}, Case{SIGINT, true}, Case{SIGINT, false, true},
          Case{SIGTERM, true, true}}) {
        SCOPED_TRACE(testing::Message() << "signal " << c.signal << (c.moveFolder ? ", moved" : "")
                                        << (c.series ? ", series" : ""));
        fs::remove_all(work_);
        fs::create_directories(work_ / "data");
        Mine(work_ / "data/trace.csv");
        // At 1 % over 5 km in the smallest steps with air drag: minutes, far
        // longer than the test (without air drag the fastest path of the loop
        // takes only seconds).
        std::vector<std::string> arguments{
            "--gradient", "1",           "--track-km",
            "5",          "--sim-speed", "1",
            "--air-drag", "--csv",       (work_ / "data/trace.csv").string()};
        if (c.series) {
            // Enough descents to outlast the test, however fast each one is.
            arguments.insert(arguments.end(), {"--mass", "500:5000:10", "--jobs", "2"});
        }
        const pid_t child = Spawn(arguments, -1, c.signal);
        // Wait until the temporary file exists: the run is under way.
        EXPECT_TRUE(WaitFor([&] { return Listing(work_).size() == 3; }));
        fs::path folder = work_ / "data";
        if (c.moveFolder) {
            fs::rename(folder, work_ / "moved");
            folder = work_ / "moved";
        }
        ::kill(child, c.signal);
        int raw = 0;
        ASSERT_EQ(::waitpid(child, &raw, 0), child);
        EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == c.signal) << raw;
        EXPECT_EQ(Listing(folder), (Entries{{"trace.csv", "mine\n"}}));
    }
}

// A signal at the very end: once the new file is in place the status is the
// run's own, never the signal's. Here the report waits on a pipe nobody reads
// (already full), after the file has been committed; SIGINT then cuts the
// report short, which is lost output (status 1), and the new file stays.
TEST_F(RunTool, SignalAfterTheFileIsInPlaceKeepsTheRunsStatus) {
    Mine(work_ / "trace.csv");
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    const std::string fill(4096, 'x');
    while (::write(ends[1], fill.data(), fill.size()) > 0) {
    }
    ::fcntl(ends[1], F_SETFL, 0);
    const pid_t child =
        Spawn({"--gradient", "30", "--csv", (work_ / "trace.csv").string()}, ends[1], SIGINT);
    ::close(ends[1]);
    const bool committed = WaitFor([&] { return Listing(work_) == Entries{{"trace.csv", "csv"}}; });
    EXPECT_TRUE(committed) << "the file is committed before the report is written";
    if (!committed) {
        ::kill(child, SIGKILL); // stuck writing the report before committing
    }
    ::usleep(100'000); // let it reach the blocked write
    ::kill(child, SIGINT);
    int raw = 0;
    ASSERT_EQ(::waitpid(child, &raw, 0), child);
    ::close(ends[0]);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
    EXPECT_EQ(Listing(work_), (Entries{{"trace.csv", "csv"}}));
}

// SIGINT at moments spread around the end of a short run: whichever way it
// ends, the status says what happened to the file. Ended by the signal: the old
// file as it was; otherwise the new file, whole. Never a temporary file.
TEST_F(RunTool, SignalNearTheEndIsToldTruthfully) {
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Run(Arrives + "--csv timed.csv").status, 0);
    const auto duration = std::chrono::steady_clock::now() - started;
    fs::remove(work_ / "timed.csv");
    std::mt19937 random(4711);
    for (int trial = 0; trial < 8; ++trial) {
        Mine(work_ / "trace.csv");
        const pid_t child =
            Spawn({"--gradient", "30", "--csv", (work_ / "trace.csv").string()}, -1, SIGINT);
        const auto delay = std::chrono::duration_cast<std::chrono::microseconds>(
            duration * std::uniform_real_distribution<double>(0.5, 1.2)(random));
        ::usleep(static_cast<useconds_t>(delay.count()));
        ::kill(child, SIGINT);
        int raw = 0;
        ASSERT_EQ(::waitpid(child, &raw, 0), child);
        SCOPED_TRACE(testing::Message() << "trial " << trial << ", status " << raw);
        if (WIFSIGNALED(raw)) {
            EXPECT_EQ(WTERMSIG(raw), SIGINT);
            EXPECT_EQ(Listing(work_), (Entries{{"trace.csv", "mine\n"}}));
        } else {
            EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
            EXPECT_EQ(Listing(work_), (Entries{{"trace.csv", "csv"}}));
        }
    }
}

// Targets of other users, tried as an ordinary user: what the user may not
// write, or may not rename over, is refused before the run with status 2, as
// cp would refuse it; what the user may replace is replaced.
TEST_F(RunTool, TargetsOfOtherUsersAreRefusedBeforeTheRun) {
    if (::getuid() != 0 || std::system("command -v setpriv >/dev/null") != 0) {
        GTEST_SKIP() << "needs root and setpriv to run downhill-run as the user nobody";
    }
    constexpr uid_t Nobody = 65534;
    runAs_ = "setpriv --reuid=nobody --regid=nogroup --clear-groups";
    fs::permissions(base_, fs::perms(0755));
    struct Case {
        const char* what;
        fs::perms folder;
        uid_t owner;
        fs::perms file;
        int status;
        std::string message;
        std::string after;
    };
    const fs::perms sticky = fs::perms(01777);
    const fs::perms open = fs::perms(0777);
    for (const Case& c : {
             Case{"another user's file of mode 666 in a sticky folder", sticky, 0, fs::perms(0666),
                  2, "sticky bit", "mine\n"},
             Case{"another user's file of mode 644 in a sticky folder", sticky, 0, fs::perms(0644),
                  2, "Permission denied", "mine\n"},
             Case{"another user's file of mode 644 in a folder anyone may write to", open, 0,
                  fs::perms(0644), 2, "Permission denied", "mine\n"},
             Case{"the user's own file in a sticky folder", sticky, Nobody, fs::perms(0644), 0, "",
                  "csv"},
             Case{"another user's file of mode 666 in a folder anyone may write to", open, 0,
                  fs::perms(0666), 0, "", "csv"},
         }) {
        SCOPED_TRACE(c.what);
        fs::remove_all(work_);
        fs::create_directory(work_);
        fs::permissions(work_, c.folder);
        Mine(work_ / "trace.csv");
        ASSERT_EQ(::chown((work_ / "trace.csv").c_str(), c.owner, c.owner), 0);
        fs::permissions(work_ / "trace.csv", c.file);
        const Outcome outcome = Run(Arrives + "--csv trace.csv");
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        if (c.message.empty()) {
            EXPECT_EQ(outcome.err, "");
        } else {
            EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
            EXPECT_EQ(outcome.out, "") << "a report means the run took place";
        }
        EXPECT_EQ(Listing(work_), (Entries{{"trace.csv", c.after}}));
        if (c.status != 0) {
            struct stat kept {};
            ASSERT_EQ(::stat((work_ / "trace.csv").c_str(), &kept), 0);
            EXPECT_EQ(kept.st_uid, c.owner);
        }
    }
}

// A file that may only be appended to (chattr +a) seems writable, but cannot
// be renamed over: refused before the run, not after it.
TEST_F(RunTool, AppendOnlyTargetIsRefusedBeforeTheRun) {
    Mine(work_ / "trace.csv");
    const std::string file = (work_ / "trace.csv").string();
    if (std::system(("chattr +a '" + file + "' 2>/dev/null").c_str()) != 0) {
        GTEST_SKIP() << "needs root and a file system that keeps the append-only flag";
    }
    const Outcome outcome = Run(Arrives + "--csv trace.csv");
    // Cleared again, or the work folder could not be removed after the test.
    EXPECT_EQ(std::system(("chattr -a '" + file + "'").c_str()), 0);
    EXPECT_EQ(outcome.status, 2) << outcome.err;
    EXPECT_NE(outcome.err.find("appended"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(Listing(work_), (Entries{{"trace.csv", "mine\n"}}));
}

// The folder becomes read-only during the run: the file cannot be put in
// place, nor its temporary removed. The message names what was left behind.
TEST_F(RunTool, TemporaryThatCannotBeRemovedIsNamed) {
    if (::getuid() != 0 || std::system("command -v setpriv >/dev/null") != 0) {
        GTEST_SKIP() << "needs root and setpriv to run downhill-run as the user nobody";
    }
    constexpr uid_t Nobody = 65534;
    runAs_ = "setpriv --reuid=nobody --regid=nogroup --clear-groups";
    fs::permissions(base_, fs::perms(0755));
    ASSERT_EQ(::chown(work_.c_str(), Nobody, Nobody), 0);
    const Outcome outcome =
        Run(Moved + "--csv trace.csv", "", OnceWritingBegins("*.partial", "chmod a-w ."));
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    const Entries left = Listing(work_);
    ASSERT_EQ(left.size(), 1u);
    const std::string temporary = left.begin()->first;
    EXPECT_TRUE(temporary.ends_with(".partial")) << temporary;
    EXPECT_NE(outcome.err.find("\"" + temporary + "\" is left behind"), std::string::npos)
        << outcome.err;
}

// The file's contents reach the disk before it takes the real name, and the
// new name before the program ends (fsync of the file, rename, fsync of the
// folder), so a power loss leaves the old file or the new one, whole.
TEST_F(RunTool, FileAndFolderAreSyncedAroundTheRename) {
    if (std::system("command -v strace >/dev/null") != 0) {
        GTEST_SKIP() << "needs strace";
    }
    const fs::path calls = io_ / "calls";
    // A sanitizer build's leak check cannot work under ptrace; every other
    // test has it.
    runAs_ = "ASAN_OPTIONS=detect_leaks=0 strace -f -e trace=fsync,fdatasync,rename,renameat,"
             "renameat2 -o '" +
             calls.string() + "'";
    const Outcome outcome = Run(Arrives + "--csv trace.csv");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::istringstream lines(Slurp(calls));
    std::string line;
    std::vector<std::string> order;
    while (std::getline(lines, line)) {
        if (line.find("fsync(") != std::string::npos ||
            line.find("fdatasync(") != std::string::npos) {
            order.push_back("sync");
        } else if (line.find("rename") != std::string::npos &&
                   line.find("trace.csv") != std::string::npos) {
            order.push_back("rename");
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"sync", "rename", "sync"})) << Slurp(calls);
}

} // namespace
