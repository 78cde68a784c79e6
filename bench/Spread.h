#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <vector>

namespace fitxes::bench {

// Repetitions summed up by their least and greatest as well, beside the mean and median.
inline void spreadStatistics(benchmark::internal::Benchmark *bench) {
    bench
        ->ComputeStatistics(
            "min",
            [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double> &v) {
            return *std::max_element(v.begin(), v.end());
        });
}

// Repetitions reported as their mean, median, least and greatest only.
inline void withSpread(benchmark::internal::Benchmark *bench) {
    spreadStatistics(bench);
    bench->ReportAggregatesOnly(true);
}

// How far one case's time is from another's over their repetitions: the ratio of their medians,
// and the quartiles and extremes of the ratio over every pair of repetitions. Interleaved runs
// are not paired in time, so every pair counts alike.
struct RatioSpread final {
    double ofMedians = 0;
    double least = 0;
    double lowQuartile = 0;
    double highQuartile = 0;
    double greatest = 0;
};

inline double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Empty when either has no repetition.
inline RatioSpread ratioSpread(const std::vector<double> &times, const std::vector<double> &floor) {
    if (times.empty() || floor.empty())
        return {};
    std::vector<double> ratios;
    ratios.reserve(times.size() * floor.size());
    for (const double time : times) {
        for (const double least : floor)
            ratios.push_back(time / least);
    }
    std::sort(ratios.begin(), ratios.end());
    const auto at = [&ratios](double share) {
        return ratios[static_cast<std::size_t>(share * static_cast<double>(ratios.size() - 1))];
    };
    return {medianOf(times) / medianOf(floor), ratios.front(), at(0.25), at(0.75), ratios.back()};
}

} // namespace fitxes::bench
