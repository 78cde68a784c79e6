// Start-up of the program, from process start to the first paint of its title screen, beside a
// bare Qt program whose maximised window holds one label, also ended at its first paint: wall
// time and peak memory of each process. A probe that ends without having painted fails the run.

#include "ProcessRun.h"
#include "probe_first_paint.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using fitxes::bench::ProcessFigures;

// Figures of every run, per program, for the comparison printed at the end.
std::map<std::string, std::vector<ProcessFigures>> &allRuns() {
    static std::map<std::string, std::vector<ProcessFigures>> runs;
    return runs;
}

enum class RunOutcome { Painted, NoPaint, Failed };

// Set when any run went wrong, so the benchmark's exit status says so.
bool &anyRunFailed() {
    static bool failed = false;
    return failed;
}

// Starts the probe, waits for it, and gives its wall time and peak resident memory.
RunOutcome runOnce(const char *program, ProcessFigures &figures) {
    const std::optional<ProcessFigures> run =
        fitxes::bench::runProcess(PROBE_MEASURED_RUN, {program});
    if (!run)
        return RunOutcome::Failed;
    figures = *run;
    if (figures.exitStatus == probe::NoPaintStatus)
        return RunOutcome::NoPaint;
    return figures.exitStatus == 0 ? RunOutcome::Painted : RunOutcome::Failed;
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
    std::vector<ProcessFigures> &bareRuns = allRuns()[PairedBare];
    std::vector<ProcessFigures> &programRuns = allRuns()[PairedProgram];
    for (auto _ : state) {
        ProcessFigures bare;
        ProcessFigures program;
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
    std::vector<ProcessFigures> &runs = allRuns()[label];
    long peak = 0;
    for (auto _ : state) {
        ProcessFigures figures;
        if (reportFailure(state, runOnce(program, figures)))
            return;
        state.SetIterationTime(figures.seconds);
        runs.push_back(figures);
        peak = std::max(peak, figures.peakKilobytes);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
}

double medianSeconds(std::vector<ProcessFigures> runs) {
    std::sort(runs.begin(), runs.end(), [](const ProcessFigures &a, const ProcessFigures &b) {
        return a.seconds < b.seconds;
    });
    return runs.empty() ? 0 : runs[runs.size() / 2].seconds;
}

long medianPeakKilobytes(std::vector<ProcessFigures> runs) {
    std::sort(runs.begin(), runs.end(), [](const ProcessFigures &a, const ProcessFigures &b) {
        return a.peakKilobytes < b.peakKilobytes;
    });
    return runs.empty() ? 0 : runs[runs.size() / 2].peakKilobytes;
}

const char *const Bare = "bare maximised window with a label, painted";
const char *const Program = "program to its title screen, painted";

double medianRatio(const std::vector<ProcessFigures> &bare,
                   const std::vector<ProcessFigures> &program) {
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
    const std::vector<ProcessFigures> &bare = runs.at(PairedBare);
    const std::vector<ProcessFigures> &program = runs.at(PairedProgram);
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
