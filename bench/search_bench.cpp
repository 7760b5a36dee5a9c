// Search mode over the large document, for a text found nowhere so every title and
// every body is examined: the first search (every body converted from RTF) and a
// repeated one (plain texts kept), against a plain substring scan over the same bodies'
// plain text.
#include "bench_documents.h"
#include "ratio_reporter.h"

#include "core/document/document_file.h"
#include "core/document/outline.h"
#include "core/outline/body_plain_text.h"
#include "core/outline/search_index.h"

#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <time.h>
#include <vector>

namespace {

// Every benchmark checks that this text is found nowhere and marks its run as an error otherwise,
// so each pass examines every title and body.
const QString kAbsent = QStringLiteral("xylophone quartet");

struct LoadedDocument
{
    bw::Outline outline;
    std::vector<QString> plainTexts;
    double rtfMegabytes = 0;

    // The document is loaded and each body is converted to plain text once, here, so the scan
    // benchmark times only the substring search.
    LoadedDocument()
    {
        bw::loadDocument(bw::bench::largeDocumentPath(), outline, 1252);
        qint64 rtfBytes = 0;
        for (int i = 0; i < outline.count(); ++i) {
            const QString &content = outline.entryAt(i)->contentText();
            rtfBytes += content.size(); // 7-bit RTF: one byte per character
            plainTexts.push_back(bw::bodyPlainText(content));
        }
        // The size is in decimal megabytes: 30,000,000 characters give 30.0.
        rtfMegabytes = double(rtfBytes) / 1e6;
    }
};

LoadedDocument &document()
{
    // The first call loads the document. Each benchmark makes it before its timed loop, so loading
    // is never timed.
    static LoadedDocument loaded;
    return loaded;
}

// The fastest iteration of each benchmark by wall-clock time and by the CPU time of the
// whole process (all threads), for the summary at the end. On a busy machine the CPU
// time still tells how much work a search is.
struct Fastest
{
    // The maximum start value means the first stop always replaces it.
    double wall = std::numeric_limits<double>::max();
    double cpu = std::numeric_limits<double>::max();
};

std::map<std::string, Fastest> &fastest()
{
    static std::map<std::string, Fastest> times;
    return times;
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // Process CPU time counts every thread, so a multi-threaded search reports its total work.
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

class IterationClock
{
public:
    explicit IterationClock(std::string name) : name(std::move(name)) {}
    void start()
    {
        began = std::chrono::steady_clock::now();
        cpuBegan = processCpuSeconds();
    }
    // The fastest iteration is kept across all iterations and repetitions of a benchmark that
    // share one name.
    void stop()
    {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
        Fastest &best = fastest()[name];
        best.wall = std::min(best.wall, took.count());
        best.cpu = std::min(best.cpu, processCpuSeconds() - cpuBegan);
    }

private:
    std::string name;
    std::chrono::steady_clock::time_point began;
    double cpuBegan = 0;
};

void setRtfBytes(benchmark::State &state)
{
    // The bytes come back from the rounded megabytes, so they can differ slightly from the exact
    // character count.
    state.SetBytesProcessed(state.iterations() * qint64(document().rtfMegabytes * 1e6));
}

void BM_PlainSubstringScan(benchmark::State &state)
{
    const LoadedDocument &doc = document();
    IterationClock clock("scan");
    for (auto _ : state) {
        clock.start();
        int found = 0;
        // QString::contains compares case-sensitively by default.
        for (const QString &text : doc.plainTexts)
            found += text.contains(kAbsent) ? 1 : 0;
        clock.stop();
        if (found != 0)
            state.SkipWithError("the absent text was found");
        benchmark::DoNotOptimize(found);
    }
    setRtfBytes(state);
}

void runFirstSearch(benchmark::State &state, const std::string &name)
{
    LoadedDocument &doc = document();
    IterationClock clock(name);
    for (auto _ : state) {
        clock.start();
        // A new index each iteration makes every timed search a first search on that index.
        bw::SearchIndex index;
        const bw::SearchResult result = index.search(doc.outline, kAbsent);
        clock.stop();
        if (result.count() != 0)
            state.SkipWithError("the absent text was found");
    }
    setRtfBytes(state);
}

void BM_FirstSearch(benchmark::State &state)
{
    runFirstSearch(state, "first search");
}

// The same on one thread, to show what one core converts.
void BM_FirstSearchOneThread(benchmark::State &state)
{
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    // The global pool is capped at one thread while this benchmark runs, and the earlier count is
    // restored afterwards.
    pool->setMaxThreadCount(1);
    runFirstSearch(state, "first search, one thread");
    pool->setMaxThreadCount(threads);
}

// The conversion alone, on this thread: what search cannot do faster on one core.
void BM_ConvertBodiesOneThread(benchmark::State &state)
{
    LoadedDocument &doc = document();
    IterationClock clock("RTF to text, one thread");
    for (auto _ : state) {
        clock.start();
        for (int i = 0; i < doc.outline.count(); ++i)
            benchmark::DoNotOptimize(bw::bodyPlainText(doc.outline.entryAt(i)->contentText()));
        clock.stop();
    }
    setRtfBytes(state);
}

void BM_RepeatedSearch(benchmark::State &state)
{
    LoadedDocument &doc = document();
    bw::SearchIndex index;
    // This untimed search lets the index keep what it builds, so the loop times only repeated
    // searches.
    index.search(doc.outline, kAbsent);
    IterationClock clock("repeated search");
    for (auto _ : state) {
        clock.start();
        const bw::SearchResult result = index.search(doc.outline, kAbsent);
        clock.stop();
        if (result.count() != 0)
            state.SkipWithError("the absent text was found");
    }
    setRtfBytes(state);
}

void printSummary()
{
    // The map is empty when no benchmark ran, for example when a filter matched none.
    if (fastest().empty())
        return;
    const double megabytes = document().rtfMegabytes;
    std::printf("document: %d entries, %.1f MB of RTF\n", document().outline.count(), megabytes);
    std::printf("%-26s %10s %10s %12s %12s\n", "fastest iteration", "wall ms", "CPU ms",
                "MB/s wall", "MB/CPU-s");
    for (const auto &[name, best] : fastest()) {
        std::printf("%-26s %10.1f %10.1f %12.0f %12.0f\n", name.c_str(), best.wall * 1e3,
                    best.cpu * 1e3, megabytes / best.wall, megabytes / best.cpu);
    }
    // The two goal lines need the scan as a reference. Without it only the table above is printed.
    const auto scan = fastest().find("scan");
    if (scan == fastest().end())
        return;
    const auto first = fastest().find("first search");
    if (first != fastest().end()) {
        // Example: 30 MB searched in 0.1 s gives 300 MB/s, which just meets the goal.
        const double rate = megabytes / first->second.wall;
        std::printf("first search: %.0f MB/s (goal >= 300: %s), %.1f x the scan\n", rate,
                    rate >= 300 ? "met" : "NOT met", first->second.wall / scan->second.wall);
    }
    const auto repeated = fastest().find("repeated search");
    if (repeated != fastest().end()) {
        // Example: a repeated search of 50 ms against a 30 ms scan gives 1.67, which meets the
        // goal.
        const double ratio = repeated->second.wall / scan->second.wall;
        std::printf("repeated search: %.2f x the scan (goal <= 2.00: %s)\n", ratio,
                    ratio <= 2.0 ? "met" : "NOT met");
    }
}

} // namespace

// MinTime(2) runs at least 2 seconds, and these options add
// "/min_time:2.000/process_time/real_time" to the reported name.
BENCHMARK(BM_PlainSubstringScan)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(BM_RepeatedSearch)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(BM_FirstSearch)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(BM_FirstSearchOneThread)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(2);
BENCHMARK(BM_ConvertBodiesOneThread)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(2);

int main(int argc, char **argv)
{
    // The names must match the reported names exactly, including the option suffix. Otherwise the
    // reporter finds no times and prints no ratio line.
    bw::bench::compareAgainst("BM_RepeatedSearch/min_time:2.000/process_time/real_time",
                              "BM_PlainSubstringScan/min_time:2.000/process_time/real_time", 2.0);
    const int status = bw::bench::runWithRatios(argc, argv);
    // The summary comes after benchmark::Shutdown, below the ratio lines; runWithRatios always
    // returns 0.
    printSummary();
    return status;
}
