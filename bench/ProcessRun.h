#pragma once

#include <chrono>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace fitxes::bench {

// One run of a program, timed from outside: its wall time from the spawn to its end, its peak
// resident memory, and its exit status (-1 when a signal ended it).
struct ProcessFigures final {
    double seconds = 0;
    long peakKilobytes = 0;
    int exitStatus = -1;
};

// This process's environment on the offscreen platform, so that no run needs a display.
inline std::vector<std::string> offscreenEnvironment() {
    std::vector<std::string> variables;
    for (char **variable = environ; *variable; ++variable) {
        if (std::string(*variable).rfind("QT_QPA_PLATFORM=", 0) != 0)
            variables.emplace_back(*variable);
    }
    variables.emplace_back("QT_QPA_PLATFORM=offscreen");
    return variables;
}

// Starts arguments[0] with the rest as its arguments, its output and errors thrown away (they
// would drown the figures), and waits for it; nothing when it could not be started.
inline std::optional<ProcessFigures> runProcess(std::vector<std::string> arguments) {
    std::vector<std::string> variables = offscreenEnvironment();
    std::vector<char *> envp;
    for (std::string &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return std::nullopt;
    const auto end = std::chrono::steady_clock::now();
    ProcessFigures figures;
    figures.seconds = std::chrono::duration<double>(end - start).count();
    // The child's own peak, in KiB: what /usr/bin/time -v calls its maximum resident set size.
    figures.peakKilobytes = usage.ru_maxrss;
    figures.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return figures;
}

} // namespace fitxes::bench
