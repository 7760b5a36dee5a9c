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

// Prints measured/baseline for context, with no goal.
void showRatio(const std::string &measured, const std::string &baseline);

// Runs the registered benchmarks with a console reporter that adds the ratio lines.
int runWithRatios(int argc, char **argv);

} // namespace bw::bench
