// Export All of the large document (20,000 entries). TXT and RTF against writing as many
// files of the same sizes; DOCX and HTML against reading every body with RtfReader,
// which each of them must do anyway. And the peak memory of an export against the
// document's own.
#include "bench_documents.h"
#include "peak_memory.h"
#include "ratio_reporter.h"

#include "core/document/document_file.h"
#include "core/document/outline.h"
#include "core/exchange/entry_export.h"
#include "core/exchange/folder_export.h"
#include "core/richtext/rtf_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

struct LoadedDocument
{
    bw::Outline outline;
    std::vector<qsizetype> rtfSizes;
    std::vector<qsizetype> txtSizes;

    LoadedDocument()
    {
        bw::loadDocument(bw::bench::largeDocumentPath(), outline, 1252);
        for (int i = 0; i < outline.count(); ++i) {
            rtfSizes.push_back(bw::storedRtfBytes(*outline.entryAt(i)).size());
            txtSizes.push_back(bw::storedTextBytes(*outline.entryAt(i)).size());
        }
    }
};

LoadedDocument &document()
{
    static LoadedDocument loaded;
    return loaded;
}

// Each run writes into a folder of its own, removed outside the timing.
void exportAll(benchmark::State &state, bw::ExportFormat format)
{
    LoadedDocument &loaded = document();
    const QFont font = bw::defaultExportFont();
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        const bw::FolderExportResult result = bw::exportToFolder(loaded.outline, folder->path(), format, font);
        if (result.failed() || result.written != loaded.outline.count())
            state.SkipWithError("export failed");
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
    state.counters["files"] = double(loaded.outline.count());
}

void writeFilesOfSizes(benchmark::State &state, const std::vector<qsizetype> &sizes)
{
    const QByteArray block(*std::max_element(sizes.begin(), sizes.end()), 'x');
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<QTemporaryDir>();
        const QDir dir(folder->path());
        state.ResumeTiming();
        for (size_t i = 0; i < sizes.size(); ++i) {
            QFile file(dir.filePath(QStringLiteral("entry %1.txt").arg(i)));
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
                file.write(block.constData(), sizes[i]) != sizes[i])
                state.SkipWithError("write failed");
        }
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
}

void BM_ExportAllTxt(benchmark::State &state) { exportAll(state, bw::ExportFormat::Txt); }
void BM_ExportAllRtf(benchmark::State &state) { exportAll(state, bw::ExportFormat::Rtf); }
void BM_ExportAllDocx(benchmark::State &state) { exportAll(state, bw::ExportFormat::Docx); }
void BM_ExportAllHtml(benchmark::State &state) { exportAll(state, bw::ExportFormat::Html); }
void BM_WriteFilesOfTxtSizes(benchmark::State &state) { writeFilesOfSizes(state, document().txtSizes); }
void BM_WriteFilesOfRtfSizes(benchmark::State &state) { writeFilesOfSizes(state, document().rtfSizes); }

void BM_ReadEveryBodyWithRtfReader(benchmark::State &state)
{
    LoadedDocument &loaded = document();
    for (auto _ : state) {
        for (int i = 0; i < loaded.outline.count(); ++i) {
            QTextDocument body;
            body.setUndoRedoEnabled(false);
            // The generated bodies are 7-bit RTF.
            bw::RtfReader().read(loaded.outline.entryAt(i)->contentText().toLatin1(), body);
            benchmark::DoNotOptimize(body.characterCount());
        }
    }
}

// The export's own peak (what the process holds beyond the open document) against the
// open document's memory, for DOCX, the format that builds the most per entry.
void BM_ExportPeakMemory(benchmark::State &state)
{
    const QString path = bw::bench::largeDocumentPath();
    double ratio = 0;
    for (auto _ : state) {
        const long exported = bw::bench::peakKbOfChild(QStringLiteral("--export-and-report-peak"), path);
        const long opened = bw::bench::peakKbOfChild(QStringLiteral("--open-and-report-peak"), path);
        const long idle = bw::bench::peakKbOfChild(QStringLiteral("--report-peak"), path);
        if (exported < 0 || opened < 0 || idle < 0 || opened <= idle) {
            state.SkipWithError("child process failed");
            return;
        }
        ratio = double(exported - idle) / double(opened - idle);
    }
    state.counters["peak_over_document"] = ratio;
    std::printf("peak memory while exporting all as DOCX: %.2f x the open document's (goal < 2.00: %s)\n",
                ratio, ratio < 2.0 ? "met" : "NOT met");
}

} // namespace

// Repeated, the repetitions interleaved (see main), so that a burst of load on the
// machine cannot fall on one side of a comparison only. DOCX, HTML and TXT files are made
// on worker threads, so CPU time is the whole process's: the ratio's CPU-time line is the
// work done, the real-time line what the user waits.
BENCHMARK(BM_WriteFilesOfTxtSizes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(2)->Repetitions(3);
BENCHMARK(BM_ExportAllTxt)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(2)->Repetitions(3);
BENCHMARK(BM_WriteFilesOfRtfSizes)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(2)->Repetitions(3);
BENCHMARK(BM_ExportAllRtf)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(2)->Repetitions(3);
BENCHMARK(BM_ReadEveryBodyWithRtfReader)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ExportAllDocx)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ExportAllHtml)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_ExportPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--export-and-report-peak") {
        bw::Outline outline;
        bw::loadDocument(QString::fromLocal8Bit(argv[2]), outline, 1252);
        QTemporaryDir folder;
        bw::exportToFolder(outline, folder.path(), bw::ExportFormat::Docx, bw::defaultExportFont());
        std::printf("%ld\n", bw::bench::peakResidentKb());
        return 0;
    }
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
    bw::bench::compareAgainst("BM_ExportAllTxt/iterations:2/repeats:3/process_time/real_time",
                              "BM_WriteFilesOfTxtSizes/iterations:2/repeats:3/process_time/real_time", 2.0);
    bw::bench::compareAgainst("BM_ExportAllRtf/iterations:2/repeats:3/process_time/real_time",
                              "BM_WriteFilesOfRtfSizes/iterations:2/repeats:3/process_time/real_time", 2.0);
    bw::bench::compareAgainst("BM_ExportAllDocx/iterations:1/repeats:3/process_time/real_time",
                              "BM_ReadEveryBodyWithRtfReader/iterations:1/repeats:3/process_time/real_time", 3.0);
    bw::bench::compareAgainst("BM_ExportAllHtml/iterations:1/repeats:3/process_time/real_time",
                              "BM_ReadEveryBodyWithRtfReader/iterations:1/repeats:3/process_time/real_time", 3.0);
    return bw::bench::runWithRatios(argc, argv, {"--benchmark_enable_random_interleaving=true"});
}
