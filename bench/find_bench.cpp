// Find over a 1 MB entry body against reading that body's RTF, in the same run. The text
// looked for occurs nowhere, so each search walks the whole body, and with wrap around
// on it walks it twice (to the end, then again from the start): the slowest a search
// can be.
#include "ratio_reporter.h"
#include "rtf_body_generator.h"

#include "core/editor/text_search.h"
#include "core/richtext/rtf_reader.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

const bw::bench::GeneratedBody &body()
{
    static const bw::bench::GeneratedBody generated = bw::bench::generateRtfBody();
    return generated;
}

QTextDocument &loadedBody()
{
    static const std::unique_ptr<QTextDocument> document = [] {
        auto loaded = std::make_unique<QTextDocument>();
        bw::RtfReader reader;
        reader.read(body().rtf, *loaded);
        return loaded;
    }();
    return *document;
}

void BM_RtfReader(benchmark::State &state)
{
    const bw::bench::GeneratedBody &generated = body();
    for (auto _ : state) {
        QTextDocument document;
        bw::RtfReader reader;
        reader.read(generated.rtf, document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.counters["rtf_bytes"] = double(generated.rtf.size());
}

void findAbsent(benchmark::State &state, bool matchCase, bool wholeWord, bool backward)
{
    QTextDocument &document = loadedBody();
    bw::TextSearch search;
    search.text = QStringLiteral("xylophone quartet");
    search.matchCase = matchCase;
    search.wholeWord = wholeWord;
    search.backward = backward;
    QTextCursor from(&document);
    from.movePosition(QTextCursor::Start);
    for (auto _ : state) {
        const QTextCursor found = bw::findNext(document, search, from);
        benchmark::DoNotOptimize(found.isNull());
    }
    state.counters["characters"] = double(document.characterCount());
}

void BM_FindAbsent(benchmark::State &state) { findAbsent(state, false, false, false); }
void BM_FindAbsentUp(benchmark::State &state) { findAbsent(state, false, false, true); }
void BM_FindAbsentCaseWholeWord(benchmark::State &state) { findAbsent(state, true, true, false); }

BENCHMARK(BM_RtfReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAbsent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAbsentUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAbsentCaseWholeWord)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts need the GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bw::bench::compareAgainst("BM_FindAbsent", "BM_RtfReader", 0.1);
    bw::bench::compareAgainst("BM_FindAbsentUp", "BM_RtfReader", 0.1);
    bw::bench::compareAgainst("BM_FindAbsentCaseWholeWord", "BM_RtfReader", 0.1);
    return bw::bench::runWithRatios(argc, argv);
}
