// Reading a large entry body from RTF against Qt's own HTML import of the same content,
// and the speed of the plain-text converter that search and text export use.
#include "ratio_reporter.h"
#include "rtf_body_generator.h"

#include "core/richtext/rtf_reader.h"
#include "core/richtext/rtf_to_text.h"

#include <QGuiApplication>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

namespace {

const bw::bench::GeneratedBody &body()
{
    // The body is generated on the first call. Each benchmark makes that call before its timed
    // loop, so generation is never timed.
    static const bw::bench::GeneratedBody generated = bw::bench::generateRtfBody();
    return generated;
}

void BM_QtSetHtml(benchmark::State &state)
{
    const bw::bench::GeneratedBody &generated = body();
    // The pictures are decoded once, outside the loop, so each iteration times only the resource
    // registration and setHtml.
    std::vector<QImage> images;
    for (const QByteArray &png : generated.pictures)
        images.push_back(QImage::fromData(png, "PNG"));
    for (auto _ : state) {
        // A fresh document each iteration keeps earlier imports from affecting the next one.
        QTextDocument document;
        for (size_t i = 0; i < images.size(); ++i)
            document.addResource(QTextDocument::ImageResource,
                                 QUrl(QStringLiteral("picture%1").arg(i)), images[i]);
        document.setHtml(generated.html);
        // Reading the character count keeps the import from being discarded as unused.
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.counters["html_chars"] = double(generated.html.size());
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
    state.counters["words"] = double(generated.words);
    // The bytes processed make the console report RTF throughput next to the time.
    state.SetBytesProcessed(state.iterations() * generated.rtf.size());
}

void BM_RtfToText(benchmark::State &state)
{
    const bw::bench::GeneratedBody &generated = body();
    for (auto _ : state) {
        const QString text = bw::RtfToText::convert(generated.rtf);
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["rtf_bytes"] = double(generated.rtf.size());
    state.SetBytesProcessed(state.iterations() * generated.rtf.size());
}

BENCHMARK(BM_QtSetHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RtfToText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts and images need the GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The goal is met when the median time of BM_RtfReader is at most half that of BM_QtSetHtml.
    bw::bench::compareAgainst("BM_RtfReader", "BM_QtSetHtml", 0.5);
    return bw::bench::runWithRatios(argc, argv);
}
