#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace fitxes::bench {

// Repetitions reported as their mean, median, least and greatest.
inline void withSpread(benchmark::internal::Benchmark *bench) {
    bench->ReportAggregatesOnly(true)
        ->ComputeStatistics(
            "min",
            [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); })
        ->ComputeStatistics("max", [](const std::vector<double> &v) {
            return *std::max_element(v.begin(), v.end());
        });
}

} // namespace fitxes::bench
