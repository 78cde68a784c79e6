// Start-up of the program, from process start to the title screen shown, beside a bare Qt
// program that shows one empty maximised window: wall time and peak memory of each process.

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

struct RunFigures {
    double seconds = 0;
    long peakKilobytes = 0;
};

// Figures of every run, per program, for the comparison printed at the end.
std::map<std::string, std::vector<RunFigures>> &allRuns() {
    static std::map<std::string, std::vector<RunFigures>> runs;
    return runs;
}

std::vector<std::string> offscreenEnvironment() {
    std::vector<std::string> variables;
    for (char **variable = environ; *variable; ++variable) {
        if (std::string(*variable).rfind("QT_QPA_PLATFORM=", 0) != 0)
            variables.emplace_back(*variable);
    }
    variables.emplace_back("QT_QPA_PLATFORM=offscreen");
    return variables;
}

// Starts the program, waits for it, and gives its wall time and peak resident memory.
bool runOnce(const char *program, RunFigures &figures) {
    std::vector<std::string> variables = offscreenEnvironment();
    std::vector<char *> envp;
    for (std::string &variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string path = program;
    char *argv[] = {path.data(), nullptr};

    const auto start = std::chrono::steady_clock::now();
    // The platform's warnings would drown the figures.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return false;
    const auto end = std::chrono::steady_clock::now();
    figures.seconds = std::chrono::duration<double>(end - start).count();
    figures.peakKilobytes = usage.ru_maxrss;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void measureStartup(benchmark::State &state, const char *label, const char *program) {
    std::vector<RunFigures> &runs = allRuns()[label];
    long peak = 0;
    for (auto _ : state) {
        RunFigures figures;
        if (!runOnce(program, figures)) {
            state.SkipWithError("the program did not start and end cleanly");
            return;
        }
        state.SetIterationTime(figures.seconds);
        runs.push_back(figures);
        peak = std::max(peak, figures.peakKilobytes);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peak) / 1024.0;
}

double medianSeconds(std::vector<RunFigures> runs) {
    std::sort(runs.begin(), runs.end(),
              [](const RunFigures &a, const RunFigures &b) { return a.seconds < b.seconds; });
    return runs.empty() ? 0 : runs[runs.size() / 2].seconds;
}

long medianPeakKilobytes(std::vector<RunFigures> runs) {
    std::sort(runs.begin(), runs.end(), [](const RunFigures &a, const RunFigures &b) {
        return a.peakKilobytes < b.peakKilobytes;
    });
    return runs.empty() ? 0 : runs[runs.size() / 2].peakKilobytes;
}

const char *const Bare = "bare maximised window";
const char *const Program = "program to title screen";

} // namespace

BENCHMARK_CAPTURE(measureStartup, bare_window, Bare, PROBE_BARE_WINDOW)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(measureStartup, program_title, Program, PROBE_PROGRAM_STARTUP)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const auto &runs = allRuns();
    if (!runs.count(Bare) || !runs.count(Program))
        return 0;
    const double bareSeconds = medianSeconds(runs.at(Bare));
    const double programSeconds = medianSeconds(runs.at(Program));
    const long bareKilobytes = medianPeakKilobytes(runs.at(Bare));
    const long programKilobytes = medianPeakKilobytes(runs.at(Program));
    std::printf(
        "\nMedian start-up: program %.1f ms, bare window %.1f ms, ratio %.2f (goal <= 1.5)\n",
        programSeconds * 1000, bareSeconds * 1000,
        bareSeconds > 0 ? programSeconds / bareSeconds : 0.0);
    std::printf("Median peak memory: program %.1f MB, bare window %.1f MB, extra %.1f MB "
                "(goal <= 15 MB)\n",
                programKilobytes / 1024.0, bareKilobytes / 1024.0,
                (programKilobytes - bareKilobytes) / 1024.0);
    return 0;
}
