#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace fitxes::bench {

// A case's name with its argument, as TimesReporter keys it: "BM_CreateSheet/20000".
inline std::string caseName(const std::string &function, long long argument) {
    std::string name = function;
    name += '/';
    name += std::to_string(argument);
    return name;
}

// The console's report, keeping each case's times in seconds so that a program can print its
// ratios once all have run. A case is named as registered, with its arguments
// ("BM_CreateSheet/20000"). Of a repeated case the console shows only the summary, while every
// repetition's time is kept.
class TimesReporter final : public benchmark::ConsoleReporter {
public:
    // Coloured only on a terminal, as the library's own console report.
    TimesReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override {
        std::vector<Run> shown;
        for (const Run &run : runs) {
            const std::string name = nameOf(run);
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Iteration) {
                if (!run.error_occurred)
                    m_repetitions[name].push_back(seconds);
                if (run.repetitions <= 1)
                    m_times[name] = seconds;
                else if (!run.report_big_o && !run.report_rms && !run.error_occurred)
                    continue; // shown through the summary
            } else if (run.aggregate_name == "median") {
                m_times[name] = seconds;
            }
            shown.push_back(run);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    // The single run's time or the median of the repetitions; 0 for a case that did not run
    // (left out by --benchmark_filter, or failed).
    double seconds(const std::string &name) const {
        const auto found = m_times.find(name);
        return found == m_times.end() ? 0.0 : found->second;
    }

    // Every repetition that ran to its end, in the order run.
    std::vector<double> repetitions(const std::string &name) const {
        const auto found = m_repetitions.find(name);
        return found == m_repetitions.end() ? std::vector<double>{} : found->second;
    }

private:
    static std::string nameOf(const Run &run) {
        const benchmark::BenchmarkName &name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }

    std::map<std::string, double> m_times;
    std::map<std::string, std::vector<double>> m_repetitions;
};

} // namespace fitxes::bench
