// Reading the large generated entry body from DOCX against Qt's own HTML import of the
// same content.
#include "ratio_reporter.h"
#include "rtf_body_generator.h"

#include "core/richtext/docx_reader.h"
#include "core/richtext/docx_writer.h"
#include "core/richtext/rtf_reader.h"

#include <QGuiApplication>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

namespace {

// The generated body together with its DOCX, so both benchmarks read the same content.
struct Inputs
{
    bw::bench::GeneratedBody body;
    QByteArray docx;
};

const Inputs &inputs()
{
    // Built once on the first call: generating the body, reading the RTF and writing the DOCX stay
    // outside every timed loop. The DOCX comes from the document the RTF reader produced.
    static const Inputs generated = [] {
        Inputs result;
        result.body = bw::bench::generateRtfBody();
        QTextDocument document;
        bw::RtfReader().read(result.body.rtf, document);
        result.docx = bw::DocxWriter().write(document);
        return result;
    }();
    return generated;
}

void BM_QtSetHtml(benchmark::State &state)
{
    const bw::bench::GeneratedBody &generated = inputs().body;
    // The PNGs are decoded once; each iteration only registers the images as resources, under
    // picture0, picture1 and so on, before setHtml.
    std::vector<QImage> images;
    for (const QByteArray &png : generated.pictures)
        images.push_back(QImage::fromData(png, "PNG"));
    for (auto _ : state) {
        QTextDocument document;
        for (size_t i = 0; i < images.size(); ++i)
            document.addResource(QTextDocument::ImageResource,
                                 QUrl(QStringLiteral("picture%1").arg(i)), images[i]);
        document.setHtml(generated.html);
        // DoNotOptimize on the character count keeps the parse from being discarded as unused.
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.counters["html_chars"] = double(generated.html.size());
}

void BM_DocxReader(benchmark::State &state)
{
    const QByteArray &docx = inputs().docx;
    for (auto _ : state) {
        QTextDocument document;
        bw::DocxReader reader;
        reader.read(docx, document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.counters["docx_bytes"] = double(docx.size());
    // Bytes processed count the compressed DOCX size, so the rate is per byte of the package read.
    state.SetBytesProcessed(state.iterations() * docx.size());
}

BENCHMARK(BM_QtSetHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocxReader)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts and images need the GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The DOCX reader is held to 0.75 of the time Qt takes to import the same content as HTML.
    bw::bench::compareAgainst("BM_DocxReader", "BM_QtSetHtml", 0.75);
    return bw::bench::runWithRatios(argc, argv);
}
