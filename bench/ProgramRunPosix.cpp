/*
 * Spawns the program with its standard output sent to /dev/null, waits for it and converts the
 * usage returned with its exit status to seconds. The clock starts just before the spawn, so
 * process creation counts as wall time. A failed spawn, death by a signal or a nonzero status
 * gives an empty result.
 */
#include "ProgramRun.h"

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

std::optional<ProgramTimes> RunProgram(const std::string& program,
                                       const std::vector<std::string>& options) {
    std::vector<std::string> arguments{program};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        // These pointers reach into `arguments`, which must stay unchanged until the spawn.
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return std::nullopt;
    }
    int status = 0;
    rusage usage{};
    // wait4 gives this child's usage, where getrusage(RUSAGE_CHILDREN) would also add that of
    // earlier runs.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return ProgramTimes{seconds(usage.ru_utime) + seconds(usage.ru_stime), wall.count()};
}

} // namespace bench
