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

// Runs the registered benchmarks with a console reporter that adds the ratio lines.
int runWithRatios(int argc, char **argv);

} // namespace bw::bench
