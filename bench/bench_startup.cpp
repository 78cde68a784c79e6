// Start-up of the program, from process start to the first paint of its title screen, beside a
// bare Qt program whose maximised window holds one label, also ended at its first paint: wall
// time and peak memory of each process. A probe that ends without having painted fails the run.

#include "probe_first_paint.h"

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

enum class RunOutcome { Painted, NoPaint, Failed };

// Set when any run went wrong, so the benchmark's exit status says so.
bool &anyRunFailed() {
    static bool failed = false;
    return failed;
}

// Starts the program, waits for it, and gives its wall time and peak resident memory.
RunOutcome runOnce(const char *program, RunFigures &figures) {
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
        return RunOutcome::Failed;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return RunOutcome::Failed;
    const auto end = std::chrono::steady_clock::now();
    figures.seconds = std::chrono::duration<double>(end - start).count();
    figures.peakKilobytes = usage.ru_maxrss;
    if (!WIFEXITED(status))
        return RunOutcome::Failed;
    if (WEXITSTATUS(status) == probe::NoPaintStatus)
        return RunOutcome::NoPaint;
    return WEXITSTATUS(status) == 0 ? RunOutcome::Painted : RunOutcome::Failed;
}

// Fails the iteration unless the probe painted and ended cleanly.
bool reportFailure(benchmark::State &state, RunOutcome outcome) {
    if (outcome == RunOutcome::Painted)
        return false;
    anyRunFailed() = true;
    state.SkipWithError(outcome == RunOutcome::NoPaint
                            ? "the probe ended without painting a window"
                            : "the program did not start and end cleanly");
    return true;
}

const char *const PairedBare = "paired: bare window";
const char *const PairedProgram = "paired: program";

// The two probes one after the other in each iteration, taking turns at going first, so a change
// in the machine's load weighs on both alike; the comparison at the end is made from these runs.
void measurePairedStartup(benchmark::State &state) {
    std::vector<RunFigures> &bareRuns = allRuns()[PairedBare];
    std::vector<RunFigures> &programRuns = allRuns()[PairedProgram];
    for (auto _ : state) {
        RunFigures bare;
        RunFigures program;
        const bool bareFirst = bareRuns.size() % 2 == 0;
        if ((bareFirst && reportFailure(state, runOnce(PROBE_BARE_WINDOW, bare))) ||
            reportFailure(state, runOnce(PROBE_PROGRAM_STARTUP, program)) ||
            (!bareFirst && reportFailure(state, runOnce(PROBE_BARE_WINDOW, bare))))
            return;
        state.SetIterationTime(program.seconds);
        bareRuns.push_back(bare);
        programRuns.push_back(program);
    }
}

void measureStartup(benchmark::State &state, const char *label, const char *program) {
    std::vector<RunFigures> &runs = allRuns()[label];
    long peak = 0;
    for (auto _ : state) {
        RunFigures figures;
        if (reportFailure(state, runOnce(program, figures)))
            return;
        state.SetIterationTime(figures.seconds);
        runs.push_back(figures);
        peak = std::max(peak, figures.peakKilobytes);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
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

const char *const Bare = "bare maximised window with a label, painted";
const char *const Program = "program to its title screen, painted";

double medianRatio(const std::vector<RunFigures> &bare, const std::vector<RunFigures> &program) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < std::min(bare.size(), program.size()); ++i)
        ratios.push_back(program[i].seconds / bare[i].seconds);
    std::sort(ratios.begin(), ratios.end());
    return ratios.empty() ? 0 : ratios[ratios.size() / 2];
}

} // namespace

BENCHMARK_CAPTURE(measureStartup, bare_window, Bare, PROBE_BARE_WINDOW)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(measureStartup, program_title, Program, PROBE_PROGRAM_STARTUP)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(measurePairedStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const auto &runs = allRuns();
    if (anyRunFailed())
        return 1;
    if (!runs.count(PairedBare) || !runs.count(PairedProgram))
        return 0;
    const std::vector<RunFigures> &bare = runs.at(PairedBare);
    const std::vector<RunFigures> &program = runs.at(PairedProgram);
    const double bareSeconds = medianSeconds(bare);
    const double programSeconds = medianSeconds(program);
    const long bareKilobytes = medianPeakKilobytes(bare);
    const long programKilobytes = medianPeakKilobytes(program);
    std::printf("\nPaired runs, median start-up to the first paint: program %.1f ms, bare window "
                "%.1f ms, ratio of medians %.2f, median ratio of pairs %.2f (goal <= 1.25)\n",
                programSeconds * 1000, bareSeconds * 1000,
                bareSeconds > 0 ? programSeconds / bareSeconds : 0.0, medianRatio(bare, program));
    std::printf("Median peak memory: program %.1f MiB, bare window %.1f MiB, extra %.1f MiB "
                "(goal <= 4 MiB)\n",
                programKilobytes / 1024.0, bareKilobytes / 1024.0,
                (programKilobytes - bareKilobytes) / 1024.0);
    return 0;
}
