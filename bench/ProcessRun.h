#pragma once

#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace fitxes::bench {

// One run of a program, timed from outside: its wall time from its start to its end, its peak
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

// Runs arguments[0] with the rest as its arguments through probe_measured_run (launcher), which
// times it and reads its peak: spawned from here, a child would count this process's peak as
// its own. Nothing when it could not be run.
inline std::optional<ProcessFigures> runProcess(const char *launcher,
                                                std::vector<std::string> arguments) {
    std::vector<std::string> variables = offscreenEnvironment();
    std::vector<char *> envp;
    for (std::string &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string launcherPath = launcher;
    std::vector<char *> argv{launcherPath.data()};
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int figuresPipe[2];
    if (::pipe2(figuresPipe, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, figuresPipe[1], STDOUT_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, launcher, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(figuresPipe[1]);
    if (spawned != 0) {
        ::close(figuresPipe[0]);
        return std::nullopt;
    }
    std::string line;
    char buffer[256];
    for (ssize_t got; (got = ::read(figuresPipe[0], buffer, sizeof buffer)) > 0;)
        line.append(buffer, static_cast<std::size_t>(got));
    ::close(figuresPipe[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    ProcessFigures figures;
    if (std::sscanf(line.c_str(), "%lf %ld %d", &figures.seconds, &figures.peakKilobytes,
                    &figures.exitStatus) != 3)
        return std::nullopt;
    return figures;
}

} // namespace fitxes::bench
