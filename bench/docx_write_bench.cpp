// Writing a large entry body as DOCX against Qt's own HTML export of the same document:
// exporting an entry must not cost much more than Qt spends on its own rich-text
// format, although the DOCX is compressed as well.
#include "ratio_reporter.h"
#include "rtf_body_generator.h"

#include "core/richtext/docx_writer.h"
#include "core/richtext/rtf_reader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <memory>

namespace {

// The generated body of about 1 MB of RTF, as the editor holds it after loading it.
const QTextDocument &largeBody()
{
    static const std::unique_ptr<QTextDocument> document = [] {
        auto loaded = std::make_unique<QTextDocument>();
        loaded->setDefaultFont(QFont(QStringLiteral("Tahoma"), 12));
        bw::RtfReader().read(bw::bench::generateRtfBody().rtf, *loaded);
        return loaded;
    }();
    return *document;
}

void BM_DocxWriter(benchmark::State &state)
{
    const QTextDocument &document = largeBody();
    const bw::DocxWriter writer;
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray docx = writer.write(document);
        size = docx.size();
        benchmark::DoNotOptimize(docx.constData());
    }
    state.counters["docx_bytes"] = double(size);
}

void BM_QtToHtml(benchmark::State &state)
{
    const QTextDocument &document = largeBody();
    qsizetype size = 0;
    for (auto _ : state) {
        const QString html = document.toHtml();
        size = html.size();
        benchmark::DoNotOptimize(html.constData());
    }
    state.counters["html_chars"] = double(size);
}

BENCHMARK(BM_DocxWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtToHtml)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts need the GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bw::bench::compareAgainst("BM_DocxWriter", "BM_QtToHtml", 1.5);
    return bw::bench::runWithRatios(argc, argv);
}
