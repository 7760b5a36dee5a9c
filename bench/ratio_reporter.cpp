/*
 * Holds ratio comparisons in a static list and prints them once Google Benchmark has finished. The
 * free functions append Comparison records, and runWithRatios runs every registered benchmark
 * through RatioReporter. The reporter passes each run on to the console reporter and keeps the
 * adjusted real and CPU times of each successful iteration run, keyed by benchmark name. In
 * Finalize it reduces those times to medians, then prints one ratio line and a CPU-time line per
 * comparison. Comparisons must be registered before runWithRatios reaches Finalize.
 */
#include "ratio_reporter.h"

#include <algorithm>
#include <cstdio>

namespace bw::bench {
namespace {

struct Comparison
{
    std::string measured;
    std::string baseline;
    // The goal is read only when goalText is set: it is checked with <= when goalText is "<=", and
    // with >= otherwise.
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
            // Aggregate rows (the mean or median reported with repetitions) and runs stopped by
            // SkipWithError are left out, so only the individual repetitions feed the median.
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                realTimes[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
                cpuTimes[run.benchmark_name()].push_back(run.GetAdjustedCPUTime());
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto &[name, times] : realTimes)
            seconds[name] = median(times);
        for (const auto &[name, times] : cpuTimes)
            cpuSeconds[name] = median(times);
        for (const Comparison &c : comparisons())
            print(c);
    }

private:
    void print(const Comparison &c)
    {
        // A comparison whose benchmarks did not run (filtered out, failed, or timed at zero)
        // prints nothing. Requiring a positive baseline also keeps the division below away from
        // zero.
        if (!has(c.measured) || !has(c.baseline) || (!c.without.empty() && !has(c.without)))
            return;
        // Example: measured 30 ms, without 20 ms and baseline 50 ms give (30 - 20) / 50 = 0.200.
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

    // A benchmark repeated (with its repetitions interleaved with the other
    // benchmarks' ones) is judged by its median, which a burst of load on the machine
    // during one repetition does not move.
    static double median(std::vector<double> times)
    {
        std::sort(times.begin(), times.end());
        const size_t middle = times.size() / 2;
        // Example: {3, 1, 2, 4} sorts to 1, 2, 3, 4 and middle is 2, so the even case gives (2 +
        // 3) / 2 = 2.5. An empty vector never reaches this, because ReportRuns creates an entry
        // only when it pushes a time.
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

    bool has(const std::string &name) const
    {
        const auto found = seconds.find(name);
        return found != seconds.end() && found->second > 0;
    }

private:
    std::map<std::string, std::vector<double>> realTimes;
    std::map<std::string, std::vector<double>> cpuTimes;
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

void showExtraRatio(const std::string &measured, const std::string &without, const std::string &baseline)
{
    comparisons().push_back({measured, baseline, 0.0, {}, without});
}

void showRatio(const std::string &measured, const std::string &baseline)
{
    comparisons().push_back({measured, baseline, 0.0, {}, {}});
}

int runWithRatios(int argc, char **argv, const std::vector<std::string> &defaultFlags)
{
    // flags is a writable copy whose strings the char pointers in arguments point into; it lives
    // until the function returns.
    std::vector<std::string> flags = defaultFlags;
    std::vector<char *> arguments{argv[0]};
    for (std::string &flag : flags)
        arguments.push_back(flag.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    arguments.push_back(nullptr);
    // The count leaves out the trailing null. Initialize removes the flags it recognises and
    // lowers the count to match.
    int count = int(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Returns 0 whatever the benchmarks did.
    return 0;
}

} // namespace bw::bench
