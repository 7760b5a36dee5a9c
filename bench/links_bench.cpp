// The link work on a large entry body: renewing every link when the entry is shown,
// against reading the body from RTF; and the work a keystroke that ends an address
// does at the end of a 1 MB body, against the same in a 1 KB body.
//
// Showing an entry renews its links while the body is read (each paragraph's spans
// restyled before its text goes in), so their cost is what reading with the renewal
// costs beyond reading alone. Renewing the links of a finished document (what a body
// of plain text lines gets) is shown for context.
#include "ratio_reporter.h"
#include "rtf_body_generator.h"

#include "core/links/link_typing.h"
#include "core/links/paragraph_links.h"
#include "core/links/url_scan.h"
#include "core/richtext/rtf_reader.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

// The generated body with an address ending each paragraph, as a note that gathers
// links might: every paragraph has something to look at.
QByteArray bodyWithAddresses(int words)
{
    QByteArray rtf = bw::bench::generateRtfBody(words).rtf;
    rtf.replace("\\par\r\n", " see www.example.com/notes.\\par\r\n");
    return rtf;
}

// The same with two of its words written as addresses too: a twelfth of the words are
// links, far more than notes hold.
QByteArray bodyDenseWithAddresses(int words)
{
    QByteArray rtf = bodyWithAddresses(words);
    rtf.replace(" spade ", " www.spade.example.com/tools ");
    rtf.replace(" frost ", " gardener@example.org ");
    return rtf;
}

const QByteArray &largeBody()
{
    static const QByteArray rtf = bodyWithAddresses(150000);
    return rtf;
}

const QByteArray &denseBody()
{
    static const QByteArray rtf = bodyDenseWithAddresses(150000);
    return rtf;
}

const QByteArray &smallBody()
{
    static const QByteArray rtf = bodyWithAddresses(150);
    return rtf;
}

// Reads `rtf` as showing an entry does, the links renewed on the way in when `renewing`.
void read(benchmark::State &state, const QByteArray &rtf, bool renewing)
{
    int links = 0;
    for (auto _ : state) {
        QTextDocument document;
        bw::RtfReader reader;
        if (renewing)
            reader.setSpanRestyler(bw::links::ParagraphLinkRenewal());
        reader.read(rtf, document);
        benchmark::DoNotOptimize(document.characterCount());

        state.PauseTiming();
        links = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it)
                links += it.fragment().charFormat().isAnchor() ? 1 : 0;
        }
        state.ResumeTiming();
    }
    state.counters["links"] = links;
    state.counters["rtf_bytes"] = double(rtf.size());
}

void BM_ReadLargeBody(benchmark::State &state) { read(state, largeBody(), false); }
void BM_ReadLargeBodyRenewingLinks(benchmark::State &state) { read(state, largeBody(), true); }
void BM_ReadDenseBody(benchmark::State &state) { read(state, denseBody(), false); }
void BM_ReadDenseBodyRenewingLinks(benchmark::State &state) { read(state, denseBody(), true); }

void renewLinksOf(benchmark::State &state, const QByteArray &rtf)
{
    int links = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<QTextDocument>();
        document->setUndoRedoEnabled(false);
        bw::RtfReader().read(rtf, *document);
        state.ResumeTiming();

        benchmark::DoNotOptimize(bw::links::renewLinks(*document));

        state.PauseTiming();
        links = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it)
                links += it.fragment().charFormat().isAnchor() ? 1 : 0;
        }
        document.reset();
        state.ResumeTiming();
    }
    state.counters["links"] = links;
    state.counters["rtf_bytes"] = double(rtf.size());
}

void BM_RenewLinksOfLargeBody(benchmark::State &state) { renewLinksOf(state, largeBody()); }
void BM_RenewLinksOfDenseBody(benchmark::State &state) { renewLinksOf(state, denseBody()); }

// A body shown in a laid-out document, the caret at its end, an address typed in a
// paragraph of its own: the work the space after it does (ending the link style and
// making the word a link), with the layout following the change.
void keystrokeAtEnd(benchmark::State &state, const QByteArray &rtf)
{
    QTextDocument document;
    bw::RtfReader().read(rtf, document);
    document.setTextWidth(700);
    benchmark::DoNotOptimize(document.documentLayout()->documentSize());
    QTextCursor caret(&document);
    caret.movePosition(QTextCursor::End);
    for (auto _ : state) {
        state.PauseTiming();
        caret.insertBlock();
        caret.insertText(QStringLiteral("www.example.com/typed"), QTextCharFormat());
        state.ResumeTiming();

        bw::links::EndLinkStyleAtCaret(caret, true);
        benchmark::DoNotOptimize(bw::links::LinkifyWordBeforeCaret(caret, true));
    }
    state.counters["chars"] = double(document.characterCount());
}

void BM_KeystrokeInLargeBody(benchmark::State &state) { keystrokeAtEnd(state, largeBody()); }

constexpr int kRepetitions = 5;
void BM_KeystrokeInSmallBody(benchmark::State &state) { keystrokeAtEnd(state, smallBody()); }

// Repeated, and the repetitions interleaved (see main), so that a burst of load on the
// machine cannot fall on one side of a comparison only.
BENCHMARK(BM_ReadLargeBody)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_ReadLargeBodyRenewingLinks)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_ReadDenseBody)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_ReadDenseBodyRenewingLinks)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(kRepetitions);
BENCHMARK(BM_RenewLinksOfLargeBody)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenewLinksOfDenseBody)->Unit(benchmark::kMillisecond)->UseRealTime();
// As many keystrokes in both, so both documents grow alike.
BENCHMARK(BM_KeystrokeInSmallBody)->Unit(benchmark::kMicrosecond)->Iterations(3000)->UseRealTime();
BENCHMARK(BM_KeystrokeInLargeBody)->Unit(benchmark::kMicrosecond)->Iterations(3000)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Fonts and layout need the GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bw::bench::compareExtraAgainst("BM_ReadLargeBodyRenewingLinks/repeats:5/real_time",
                                   "BM_ReadLargeBody/repeats:5/real_time", "BM_ReadLargeBody/repeats:5/real_time",
                                   0.25);
    // An address every twelfth word: the cost there is per link (each one a fragment and
    // a format of its own in the document), shown to watch, not judged.
    bw::bench::showExtraRatio("BM_ReadDenseBodyRenewingLinks/repeats:5/real_time",
                              "BM_ReadDenseBody/repeats:5/real_time", "BM_ReadDenseBody/repeats:5/real_time");
    bw::bench::showRatio("BM_RenewLinksOfLargeBody/real_time", "BM_ReadLargeBody/real_time");
    bw::bench::showRatio("BM_RenewLinksOfDenseBody/real_time", "BM_ReadDenseBody/real_time");
    bw::bench::compareAgainst("BM_KeystrokeInLargeBody/iterations:3000/real_time",
                              "BM_KeystrokeInSmallBody/iterations:3000/real_time", 2.0);
    return bw::bench::runWithRatios(argc, argv, {"--benchmark_enable_random_interleaving=true"});
}
