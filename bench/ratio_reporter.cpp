#include "ratio_reporter.h"

#include <cstdio>

namespace bw::bench {
namespace {

struct Comparison
{
    std::string measured;
    std::string baseline;
    double goal;
    std::string goalText;
};

std::vector<Comparison> &comparisons()
{
    static std::vector<Comparison> list;
    return list;
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
                cpuSeconds[run.benchmark_name()] = run.GetAdjustedCPUTime();
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Comparison &c : comparisons()) {
            const auto measured = seconds.find(c.measured);
            const auto baseline = seconds.find(c.baseline);
            if (measured == seconds.end() || baseline == seconds.end() || baseline->second <= 0)
                continue;
            const double ratio = measured->second / baseline->second;
            std::printf("ratio %-40s / %-40s = %6.3f  (goal %s %.2f: %s)\n", c.measured.c_str(),
                        c.baseline.c_str(), ratio, c.goalText.c_str(), c.goal,
                        (c.goalText == "<=" ? ratio <= c.goal : ratio >= c.goal) ? "met"
                                                                                 : "NOT met");
            // On a loaded machine the wall-clock ratio also measures the other programs;
            // the CPU-time ratio tells how much work each side did.
            const double measuredCpu = cpuSeconds[c.measured];
            const double baselineCpu = cpuSeconds[c.baseline];
            if (baselineCpu > 0)
                std::printf("      %-40s   %-40s   %6.3f  (CPU time)\n", "", "", measuredCpu / baselineCpu);
        }
    }

private:
    std::map<std::string, double> seconds;
    std::map<std::string, double> cpuSeconds;
};

} // namespace

void compareAgainst(const std::string &measured, const std::string &baseline, double goal,
                    const std::string &goalText)
{
    comparisons().push_back({measured, baseline, goal, goalText});
}

int runWithRatios(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bw::bench
