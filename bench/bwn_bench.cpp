// Opening and saving the large document against the plain file operations beneath
// them, and the memory that an open document takes.
#include "bench_documents.h"
#include "peak_memory.h"
#include "ratio_reporter.h"

#include "core/document/bwn_writer.h"
#include "core/document/document_file.h"
#include "core/document/outline.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Reads the file and reinterprets its bytes as UTF-16 code units, which is half as many units as
// bytes. main uses this as the baseline that opening the document is compared against.
void BM_ReadBytesAndDecodeUtf16(benchmark::State &state)
{
    const QString path = bw::bench::largeDocumentPath();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()),
                                          bytes.size() / 2);
        benchmark::DoNotOptimize(text.data());
    }
    // Counting the file size per iteration puts this benchmark and BM_OpenDocument on the same
    // bytes-per-second scale.
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

void BM_OpenDocument(benchmark::State &state)
{
    const QString path = bw::bench::largeDocumentPath();
    for (auto _ : state) {
        // A fresh outline each iteration, so every load starts from empty and the teardown of the
        // previous one is included in the timing.
        bw::Outline outline;
        if (!bw::loadDocument(path, outline, 1252).ok)
            state.SkipWithError("document could not be read");
        benchmark::DoNotOptimize(outline.count());
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

// Writes the large document's bytes to a file, as the save's baselines; with `sync`
// the bytes are also flushed to disk, as the save itself does.
void writeBytesBaseline(benchmark::State &state, bool sync)
{
    // The bytes are read once before the loop, so only the writing is timed.
    QFile in(bw::bench::largeDocumentPath());
    in.open(QIODevice::ReadOnly);
    const QByteArray bytes = in.readAll();
    QTemporaryDir dir;
    for (auto _ : state) {
        // Each iteration reopens the same name with WriteOnly, which truncates the file, so every
        // pass replaces the previous file instead of growing it.
        QFile out(dir.filePath(QStringLiteral("raw.bin")));
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        if (sync) {
            // The flush must come first: fsync only reaches bytes that QFile has already handed to
            // the operating system.
            out.flush();
            ::fsync(out.handle());
        }
        out.close();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_WriteBytes(benchmark::State &state) { writeBytesBaseline(state, false); }

void BM_WriteBytesAndSync(benchmark::State &state) { writeBytesBaseline(state, true); }

void BM_SaveDocument(benchmark::State &state)
{
    bw::Outline outline;
    // Loaded once, outside the loop; each iteration saves the same outline over the same target.
    bw::loadDocument(bw::bench::largeDocumentPath(), outline, 1252);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("saved.bwn"));
    for (auto _ : state) {
        if (!bw::saveDocumentFile(outline, target))
            state.SkipWithError("document could not be saved");
    }
    // The size of the saved file, not of the source, since the two may differ.
    state.SetBytesProcessed(state.iterations() * QFileInfo(target).size());
}

// Peak resident memory is process-wide, so it is measured in two child runs of this binary: one
// that loads the document and one that only starts. Their difference is the memory the open
// document takes.
void BM_OpenDocumentPeakMemory(benchmark::State &state)
{
    const QString path = bw::bench::largeDocumentPath();
    const double fileSize = double(QFileInfo(path).size());
    double ratio = 0;
    for (auto _ : state) {
        const long opened = bw::bench::peakKbOfChild(QStringLiteral("--open-and-report-peak"), path);
        const long idle = bw::bench::peakKbOfChild(QStringLiteral("--report-peak"), path);
        if (opened < 0 || idle < 0) {
            state.SkipWithError("child process failed");
            return;
        }
        // The kilobytes are turned into bytes and divided by the file size; for example, opened
        // 300000, idle 100000 and a file of 104857600 bytes give 200000 × 1024 / 104857600 ≈ 1.95,
        // which meets the goal.
        ratio = double(opened - idle) * 1024.0 / fileSize;
    }
    state.counters["peak_over_file_size"] = ratio;
    std::printf("peak memory of an open document: %.2f x the file size (goal <= 2.00: %s)\n",
                ratio, ratio <= 2.0 ? "met" : "NOT met");
}

} // namespace

// Real time rather than CPU time, because waiting on file I/O counts. Each run lasts at least two
// seconds; these options add the suffixes that main names.
BENCHMARK(BM_ReadBytesAndDecodeUtf16)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_WriteBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_WriteBytesAndSync)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
// A single iteration, because each one launches two child processes.
BENCHMARK(BM_OpenDocumentPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same binary serves as the child process for the peak-memory benchmark: with either flag and
// a path it prints its peak resident kilobytes and exits before any benchmark runs.
int main(int argc, char **argv)
{
    if (argc == 3 && std::string(argv[1]) == "--open-and-report-peak") {
        bw::Outline outline;
        bw::loadDocument(QString::fromLocal8Bit(argv[2]), outline, 1252);
        std::printf("%ld\n", bw::bench::peakResidentKb());
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--report-peak") {
        std::printf("%ld\n", bw::bench::peakResidentKb());
        return 0;
    }
    // These names must match the run names exactly, including the min_time and real_time suffixes
    // that the registrations above produce.
    bw::bench::compareAgainst("BM_OpenDocument/min_time:2.000/real_time",
                              "BM_ReadBytesAndDecodeUtf16/min_time:2.000/real_time", 1.5);
    bw::bench::compareAgainst("BM_SaveDocument/min_time:2.000/real_time",
                              "BM_WriteBytes/min_time:2.000/real_time", 1.5);
    bw::bench::compareAgainst("BM_SaveDocument/min_time:2.000/real_time",
                              "BM_WriteBytesAndSync/min_time:2.000/real_time", 1.5);
    return bw::bench::runWithRatios(argc, argv);
}
