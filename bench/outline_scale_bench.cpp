// A 100,000-entry outline of short bodies, eight levels deep at most, in the real main
// window: every outline command a user runs on it against the time it takes to read the
// file into the model alone, so a large outline is judged by the same yardstick on any
// machine.
//
// The document: 80,000 generated entries, a top-level entry "Big subtree" heading a
// branch of 10,000 entries (itself included), and a top-level entry "Wide level" with
// 10,000 children whose titles are shuffled before each sort.
#include "bench_documents.h"
#include "peak_memory.h"
#include "ratio_reporter.h"

#include "ui/app/app_form.h"
#include "ui/document/file_commands.h"
#include "support/scripted_prompts.h"
#include "core/document/document_file.h"
#include "core/document/outline.h"
#include "core/outline/body_plain_text.h"
#include "core/outline/search_index.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <unistd.h>

namespace {

constexpr int kBranchEntries = 10000;
constexpr int kWideChildren = 10000;
constexpr int kOtherEntries = 100000 - kBranchEntries - kWideChildren - 1;
const QString kBranchTitle = QStringLiteral("Big subtree");
const QString kWideTitle = QStringLiteral("Wide level");
// Every title holds an "e" ("Entry", "Wide", "Big subtree"), once lower-cased.
const QString kEverywhere = QStringLiteral("e");

QString wideTitle(int number) { return QStringLiteral("Wide %1").arg(number, 5, 10, QLatin1Char('0')); }

void buildScaleDocument(bw::Outline &outline)
{
    bw::Entry *branch = outline.appendEntry(nullptr, kBranchTitle);
    branch->setContentText(bw::bench::shortBody(1));
    bw::bench::generateBranch(outline, branch, kBranchEntries - 1, 300, 7, 7);
    bw::Entry *wide = outline.appendEntry(nullptr, kWideTitle);
    wide->setContentText(bw::bench::shortBody(2));
    std::vector<int> numbers(kWideChildren);
    std::iota(numbers.begin(), numbers.end(), 0);
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(11));
    for (int number : numbers)
        outline.appendEntry(wide, wideTitle(number))->setContentText(bw::bench::shortBody(unsigned(number)));
    bw::bench::generateBranch(outline, nullptr, kOtherEntries, 300, 8, 20261214);
}

class ScaleDocument
{
public:
    ScaleDocument() : folder(QDir::tempPath() + QStringLiteral("/bwscale-XXXXXX"))
    {
        path = folder.filePath(QStringLiteral("scale.bwn"));
        bw::Outline outline;
        buildScaleDocument(outline);
        if (outline.count() != 100000 || !bw::saveDocumentFile(outline, path))
            qFatal("cannot write the benchmark document");
    }
    QString path;
    QTemporaryDir folder;
};

const QString &scaleDocumentPath()
{
    static ScaleDocument document;
    return document.path;
}

bw::Entry *topLevelTitled(const bw::Outline &outline, const QString &title)
{
    for (int row = 0; row < outline.topLevelCount(); ++row) {
        if (outline.topLevelEntry(row)->title() == title)
            return outline.topLevelEntry(row);
    }
    qFatal("the benchmark document lacks a top-level entry");
    return nullptr;
}

// Lets the window finish what a command left for later (the outline's layout, the
// editor's loading) and paints the outline, as the user would see it.
void settle(bw::TAppForm &form)
{
    QCoreApplication::processEvents();
    form.TreeView1->viewport()->repaint();
    benchmark::DoNotOptimize(form.TreeView1->indexAt(QPoint(1, 1)));
}

// The main window, offscreen, with the document open as it is at start-up.
class ScaleWindow
{
public:
    ScaleWindow()
    {
        bw::AppFormEnvironment environment;
        environment.programFolder = folder.path();
        environment.dataFolderOverride = folder.path();
        environment.arguments = {scaleDocumentPath()};
        form = std::make_unique<bw::TAppForm>(prompts, environment);
        form->resize(1000, 700);
        form->show();
        QElapsedTimer waited;
        waited.start();
        while (form->outline.count() != 100000 && waited.elapsed() < 60000)
            QCoreApplication::processEvents();
        if (form->outline.count() != 100000)
            qFatal("the benchmark document did not open");
        settle(*form);
    }

    bw::TAppForm &window() { return *form; }
    bw::ScriptedPrompts prompts;

    void reopen()
    {
        form->fileCommands->OpenDocument(scaleDocumentPath());
        settle(*form);
    }

private:
    QTemporaryDir folder;
    std::unique_ptr<bw::TAppForm> form;
};

// The window is made on first use and closed before the application goes: a window
// left to static destruction would outlive QApplication and crash at exit.
std::unique_ptr<ScaleWindow> &scaleWindowHolder()
{
    static std::unique_ptr<ScaleWindow> window;
    return window;
}

ScaleWindow &scaleWindow()
{
    if (!scaleWindowHolder())
        scaleWindowHolder() = std::make_unique<ScaleWindow>();
    return *scaleWindowHolder();
}

void trigger(bw::TAppForm &form, const char *command)
{
    form.action(QString::fromLatin1(command))->trigger();
}

void BM_ReadIntoModel(benchmark::State &state)
{
    const QString &path = scaleDocumentPath();
    bw::Outline outline;
    for (auto _ : state) {
        if (!bw::loadDocument(path, outline, 1252).ok)
            state.SkipWithError("document could not be read");
        benchmark::DoNotOptimize(outline.count());
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / 1e6;
}

// Open, as Load... does it, until the outline shows the first entry selected and its
// body is in the editor.
void BM_OpenInWindow(benchmark::State &state)
{
    bw::TAppForm &form = scaleWindow().window();
    for (auto _ : state) {
        form.fileCommands->OpenDocument(scaleDocumentPath());
        form.selectEntry(form.outline.entryAt(0));
        settle(form);
    }
    if (form.selectedEntry() != form.outline.entryAt(0))
        state.SkipWithError("the first entry is not selected");
}

void BM_ExpandAll(benchmark::State &state)
{
    bw::TAppForm &form = scaleWindow().window();
    for (auto _ : state) {
        state.PauseTiming();
        trigger(form, "CollapseAll1");
        settle(form);
        state.ResumeTiming();
        trigger(form, "ExpandAll1");
        settle(form);
    }
}

void BM_CollapseAll(benchmark::State &state)
{
    bw::TAppForm &form = scaleWindow().window();
    for (auto _ : state) {
        state.PauseTiming();
        trigger(form, "ExpandAll1");
        settle(form);
        state.ResumeTiming();
        trigger(form, "CollapseAll1");
        settle(form);
    }
    // Timing has stopped: the next benchmarks start from the expanded outline.
    trigger(form, "ExpandAll1");
    settle(form);
}

// Move to Bottom and Move to Top in turn on the 10,000-entry branch, through the window's
// commands as their keys run them.
void BM_MoveBranch(benchmark::State &state)
{
    bw::TAppForm &form = scaleWindow().window();
    bw::Entry *branch = topLevelTitled(form.outline, kBranchTitle);
    form.selectEntry(branch);
    settle(form);
    bool toBottom = true;
    for (auto _ : state) {
        trigger(form, toBottom ? "MovetoBottom1" : "MovetoTop1");
        settle(form);
        toBottom = !toBottom;
    }
    if (form.selectedEntry() != branch)
        state.SkipWithError("the moved entry lost its selection");
}

// Delete on the branch, answered Yes to "Delete them all?"; the document is opened
// again, untimed, before each run.
void BM_DeleteBranch(benchmark::State &state)
{
    ScaleWindow &scale = scaleWindow();
    bw::TAppForm &form = scale.window();
    for (auto _ : state) {
        state.PauseTiming();
        scale.reopen();
        form.selectEntry(topLevelTitled(form.outline, kBranchTitle));
        settle(form);
        scale.prompts.answer(6); // "Delete them all?" Yes
        state.ResumeTiming();
        trigger(form, "Delete1");
        settle(form);
    }
    if (form.outline.count() != 100000 - kBranchEntries)
        state.SkipWithError("the branch was not deleted");
    scale.reopen();
}

// Sort Selected Level on the wide level, whose titles are shuffled again before each run.
void BM_SortWideLevel(benchmark::State &state)
{
    bw::TAppForm &form = scaleWindow().window();
    bw::Entry *wide = topLevelTitled(form.outline, kWideTitle);
    std::mt19937 shuffler(5);
    std::vector<int> numbers(kWideChildren);
    std::iota(numbers.begin(), numbers.end(), 0);
    for (auto _ : state) {
        state.PauseTiming();
        std::shuffle(numbers.begin(), numbers.end(), shuffler);
        for (int row = 0; row < kWideChildren; ++row)
            wide->child(row)->setTitle(wideTitle(numbers[size_t(row)]));
        form.selectEntry(wide);
        settle(form);
        state.ResumeTiming();
        trigger(form, "Sortthislevel1");
        settle(form);
    }
    for (int row = 0; row < kWideChildren; ++row) {
        if (wide->child(row)->title() != wideTitle(row))
            state.SkipWithError("the level is not sorted");
    }
}

// The tree laying out every expanded row again, as it does after any row is removed,
// moved or reordered: the part of a move, a delete or a sort that is Qt's tree view's
// own, shown for context.
void BM_RelayoutExpandedTree(benchmark::State &state)
{
    bw::TAppForm &form = scaleWindow().window();
    for (auto _ : state) {
        form.TreeView1->doItemsLayout();
        settle(form);
    }
}

// The search box's search for a text that every entry holds, as Enter runs it, after a
// first search has kept the bodies' plain texts.
void BM_SearchMatchingEverything(benchmark::State &state)
{
    bw::TAppForm &form = scaleWindow().window();
    form.SearchBox1->setText(kEverywhere);
    emit form.SearchBox1->returnPressed();
    settle(form);
    for (auto _ : state) {
        emit form.SearchBox1->returnPressed();
        settle(form);
    }
    if (form.statusText(3) != QStringLiteral("100000 items found"))
        state.SkipWithError(qPrintable(QStringLiteral("the search found: ") + form.statusText(3)));
    form.SearchBox1->clear();
    settle(form);
}

// The same test, done plainly: each lower-cased title, and its body's plain text when
// the title does not hold the text, as search examines them.
void BM_PlainScan(benchmark::State &state)
{
    bw::Outline outline;
    bw::loadDocument(scaleDocumentPath(), outline, 1252);
    std::vector<QString> titles;
    std::vector<QString> bodies;
    for (int i = 0; i < outline.count(); ++i) {
        titles.push_back(outline.entryAt(i)->title());
        bodies.push_back(bw::asciiLowered(bw::bodyPlainText(outline.entryAt(i)->contentText())));
    }
    for (auto _ : state) {
        int found = 0;
        for (size_t i = 0; i < titles.size(); ++i) {
            if (bw::asciiLowered(titles[i]).contains(kEverywhere) || bodies[i].contains(kEverywhere))
                ++found;
        }
        if (found != outline.count())
            state.SkipWithError("the text is not everywhere");
        benchmark::DoNotOptimize(found);
    }
}

// Peak memory (VmHWM) of a window that opened the document minus that of a window that
// did not, each measured in a process of its own so that neither sees the other's peak
// nor this process's other documents.
void BM_PeakMemoryOfOpenDocument(benchmark::State &state)
{
    const double fileSize = double(QFileInfo(scaleDocumentPath()).size());
    double ratio = 0;
    for (auto _ : state) {
        const long opened = bw::bench::peakKbOfChild(QStringLiteral("--open-and-report-peak"), scaleDocumentPath());
        const long idle = bw::bench::peakKbOfChild(QStringLiteral("--report-peak"), scaleDocumentPath());
        if (opened < 0 || idle < 0) {
            state.SkipWithError("child process failed");
            return;
        }
        ratio = double(opened - idle) * 1024.0 / fileSize;
    }
    state.counters["peak_over_file_size"] = ratio;
    std::printf("peak memory of the open window: %.2f x the file size of %.1f MB (goal <= 3.00: %s)\n",
                ratio, fileSize / 1e6, ratio <= 3.0 ? "met" : "NOT met");
}

int reportPeak(bool open, const QString &path)
{
    bw::ScriptedPrompts prompts;
    QTemporaryDir folder;
    bw::AppFormEnvironment environment;
    environment.programFolder = folder.path();
    environment.dataFolderOverride = folder.path();
    if (open)
        environment.arguments = {path};
    bw::TAppForm form(prompts, environment);
    form.resize(1000, 700);
    form.show();
    QElapsedTimer waited;
    waited.start();
    // Without a document the window makes its first-run document of one entry.
    const int expected = open ? 100000 : 1;
    while (form.outline.count() != expected && waited.elapsed() < 60000)
        QCoreApplication::processEvents();
    form.selectEntry(form.outline.entryAt(0));
    settle(form);
    std::printf("%ld\n", bw::bench::peakResidentKb());
    return 0;
}

} // namespace

BENCHMARK(BM_ReadIntoModel)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);
BENCHMARK(BM_OpenInWindow)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);
BENCHMARK(BM_ExpandAll)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);
BENCHMARK(BM_CollapseAll)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);
BENCHMARK(BM_MoveBranch)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(6);
BENCHMARK(BM_DeleteBranch)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);
BENCHMARK(BM_SortWideLevel)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(3);
BENCHMARK(BM_RelayoutExpandedTree)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);
BENCHMARK(BM_PlainScan)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);
BENCHMARK(BM_SearchMatchingEverything)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Iterations(5);
BENCHMARK(BM_PeakMemoryOfOpenDocument)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--open-and-report-peak")
        return reportPeak(true, QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "--report-peak")
        return reportPeak(false, QString::fromLocal8Bit(argv[2]));
    const std::string model = "BM_ReadIntoModel/iterations:5/process_time/real_time";
    bw::bench::compareAgainst("BM_OpenInWindow/iterations:5/process_time/real_time", model, 1.5);
    bw::bench::compareAgainst("BM_ExpandAll/iterations:5/process_time/real_time", model, 0.5);
    bw::bench::compareAgainst("BM_CollapseAll/iterations:5/process_time/real_time", model, 0.5);
    bw::bench::compareAgainst("BM_MoveBranch/iterations:6/process_time/real_time", model, 0.2);
    bw::bench::compareAgainst("BM_DeleteBranch/iterations:3/process_time/real_time", model, 0.2);
    bw::bench::compareAgainst("BM_SortWideLevel/iterations:3/process_time/real_time", model, 0.2);
    bw::bench::showRatio("BM_RelayoutExpandedTree/iterations:5/process_time/real_time", model);
    bw::bench::compareAgainst("BM_SearchMatchingEverything/iterations:5/process_time/real_time",
                              "BM_PlainScan/iterations:5/process_time/real_time", 2.0);
    const int status = bw::bench::runWithRatios(argc, argv);
    scaleWindowHolder().reset();
    return status;
}
