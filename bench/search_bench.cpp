// Search mode over the large document, for a text found nowhere so every title and
// every body is examined: the first search (every body converted from RTF) and a
// repeated one (plain texts kept), against a plain substring scan over the same bodies'
// plain text.
#include "bench_documents.h"
#include "ratio_reporter.h"

#include "document/document_file.h"
#include "document/outline.h"
#include "outline/body_plain_text.h"
#include "outline/search_index.h"

#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

const QString kAbsent = QStringLiteral("xylophone quartet");

struct LoadedDocument
{
    bw::Outline outline;
    std::vector<QString> plainTexts;
    double rtfMegabytes = 0;

    LoadedDocument()
    {
        bw::loadDocument(bw::bench::largeDocumentPath(), outline, 1252);
        qint64 rtfBytes = 0;
        for (int i = 0; i < outline.count(); ++i) {
            const QString &content = outline.entryAt(i)->contentText();
            rtfBytes += content.size(); // 7-bit RTF: one byte per character
            plainTexts.push_back(bw::bodyPlainText(content));
        }
        rtfMegabytes = double(rtfBytes) / 1e6;
    }
};

LoadedDocument &document()
{
    static LoadedDocument loaded;
    return loaded;
}

// The fastest iteration of each benchmark, for the MB/s summary at the end.
std::map<std::string, double> &fastestSeconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

class IterationClock
{
public:
    explicit IterationClock(std::string name) : name(std::move(name))
    {
        fastestSeconds().emplace(this->name, std::numeric_limits<double>::max());
    }
    void start() { began = std::chrono::steady_clock::now(); }
    void stop()
    {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - began;
        double &fastest = fastestSeconds()[name];
        fastest = std::min(fastest, took.count());
    }

private:
    std::string name;
    std::chrono::steady_clock::time_point began;
};

void setRtfBytes(benchmark::State &state)
{
    state.SetBytesProcessed(state.iterations() * qint64(document().rtfMegabytes * 1e6));
}

void BM_PlainSubstringScan(benchmark::State &state)
{
    const LoadedDocument &doc = document();
    IterationClock clock("scan");
    for (auto _ : state) {
        clock.start();
        int found = 0;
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
    pool->setMaxThreadCount(1);
    runFirstSearch(state, "first search, one thread");
    pool->setMaxThreadCount(threads);
}

void BM_RepeatedSearch(benchmark::State &state)
{
    LoadedDocument &doc = document();
    bw::SearchIndex index;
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
    const double megabytes = document().rtfMegabytes;
    std::printf("document: %d entries, %.1f MB of RTF\n", document().outline.count(), megabytes);
    for (const auto &[name, seconds] : fastestSeconds()) {
        std::printf("%-26s fastest %8.2f ms  %8.0f MB of RTF per second\n", name.c_str(),
                    seconds * 1e3, megabytes / seconds);
    }
    const double scan = fastestSeconds()["scan"];
    const double first = fastestSeconds()["first search"];
    const double repeated = fastestSeconds()["repeated search"];
    std::printf("first search: %.0f MB/s (goal >= 300: %s), %.1f x the scan\n", megabytes / first,
                megabytes / first >= 300 ? "met" : "NOT met", first / scan);
    std::printf("repeated search: %.2f x the scan (goal <= 2.00: %s)\n", repeated / scan,
                repeated / scan <= 2.0 ? "met" : "NOT met");
}

} // namespace

BENCHMARK(BM_PlainSubstringScan)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_RepeatedSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_FirstSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_FirstSearchOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

int main(int argc, char **argv)
{
    bw::bench::compareAgainst("BM_RepeatedSearch/min_time:2.000/real_time",
                              "BM_PlainSubstringScan/min_time:2.000/real_time", 2.0);
    const int status = bw::bench::runWithRatios(argc, argv);
    printSummary();
    return status;
}
