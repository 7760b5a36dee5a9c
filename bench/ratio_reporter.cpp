#include "ratio_reporter.h"

#include <cstdio>

namespace bw::bench {
namespace {

struct Comparison
{
    std::string measured;
    std::string baseline;
    double goal;
    std::string goalText; // empty: shown for context only
    std::string without;  // when set, its time is taken from the measured one first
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
        for (const Comparison &c : comparisons())
            print(c);
    }

private:
    void print(const Comparison &c)
    {
        if (!has(c.measured) || !has(c.baseline) || (!c.without.empty() && !has(c.without)))
            return;
        const auto cost = [&](std::map<std::string, double> &times) {
            return times[c.measured] - (c.without.empty() ? 0.0 : times[c.without]);
        };
        const std::string measured = c.without.empty() ? c.measured : "(" + c.measured + " - " + c.without + ")";
        const double ratio = cost(seconds) / seconds[c.baseline];
        std::printf("ratio %-40s / %-40s = %6.3f  ", measured.c_str(), c.baseline.c_str(), ratio);
        if (c.goalText.empty())
            std::printf("(for context)\n");
        else
            std::printf("(goal %s %.2f: %s)\n", c.goalText.c_str(), c.goal,
                        (c.goalText == "<=" ? ratio <= c.goal : ratio >= c.goal) ? "met" : "NOT met");
        // On a loaded machine the wall-clock ratio also measures the other programs;
        // the CPU-time ratio tells how much work each side did.
        if (cpuSeconds[c.baseline] > 0)
            std::printf("      %-40s   %-40s   %6.3f  (CPU time)\n", "", "",
                        cost(cpuSeconds) / cpuSeconds[c.baseline]);
    }

    bool has(const std::string &name) const
    {
        const auto found = seconds.find(name);
        return found != seconds.end() && found->second > 0;
    }

private:
    std::map<std::string, double> seconds;
    std::map<std::string, double> cpuSeconds;
};

} // namespace

void compareAgainst(const std::string &measured, const std::string &baseline, double goal,
                    const std::string &goalText)
{
    comparisons().push_back({measured, baseline, goal, goalText, {}});
}

void compareExtraAgainst(const std::string &measured, const std::string &without,
                         const std::string &baseline, double goal)
{
    comparisons().push_back({measured, baseline, goal, "<=", without});
}

void showRatio(const std::string &measured, const std::string &baseline)
{
    comparisons().push_back({measured, baseline, 0.0, {}, {}});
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
