#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bw::bench {

// Declares that the benchmark named `measured` is judged against `baseline`; after all
// runs the reporter prints measured/baseline (real time per iteration) with the goal.
void compareAgainst(const std::string &measured, const std::string &baseline, double goal,
                    const std::string &goalText = "<=");

// Judges what `measured` costs beyond `without` (the same work lacking one step):
// prints (measured - without)/baseline with the goal, and the CPU-time figure too.
void compareExtraAgainst(const std::string &measured, const std::string &without,
                         const std::string &baseline, double goal);

// The same extra cost, printed for context with no goal.
void showExtraRatio(const std::string &measured, const std::string &without, const std::string &baseline);

// Prints measured/baseline for context, with no goal.
void showRatio(const std::string &measured, const std::string &baseline);

// Runs the registered benchmarks with a console reporter that adds the ratio lines.
// A benchmark given repetitions is judged by the median of its repetitions.
// `defaultFlags` go before the command line's own, which can override them.
int runWithRatios(int argc, char **argv, const std::vector<std::string> &defaultFlags = {});

} // namespace bw::bench
