// Selecting an entry with a large body until the editor shows it laid out, against
// Qt's own HTML import of the same content into a text edit of the same size.
#include "ratio_reporter.h"
#include "rtf_body_generator.h"

#include "ui/app/app_form.h"
#include "support/scripted_prompts.h"
#include "core/document/document_file.h"
#include "core/document/outline.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

const bw::bench::GeneratedBody &body()
{
    static const bw::bench::GeneratedBody generated = bw::bench::generateRtfBody();
    return generated;
}

// Makes the editor finish its layout and paint what it shows, as the user would see it.
void showLaidOut(QTextEdit &editor)
{
    benchmark::DoNotOptimize(editor.document()->documentLayout()->documentSize());
    editor.viewport()->repaint();
}

// The main window over a document of two entries: the large body and a short one to
// step away to between measurements.
class LoadedWindow
{
public:
    LoadedWindow()
    {
        bw::Outline outline;
        outline.appendEntry(nullptr, QStringLiteral("Short"))
            ->setContentText(QStringLiteral("{\\rtf1\\ansi Short\\par}\r\n"));
        outline.appendEntry(nullptr, QStringLiteral("Large"))
            ->setContentText(QString::fromLatin1(body().rtf));
        const QString path = folder.filePath(QStringLiteral("bench.bwn"));
        if (!bw::saveDocumentFile(outline, path))
            qFatal("cannot write the benchmark document");

        bw::AppFormEnvironment environment;
        environment.programFolder = folder.path();
        environment.dataFolderOverride = folder.path();
        environment.arguments = {path};
        form = std::make_unique<bw::TAppForm>(prompts, environment);
        form->show();
        // The document opens from a timer once events run.
        QElapsedTimer waited;
        waited.start();
        while (form->outline.count() != 2 && waited.elapsed() < 10000)
            QCoreApplication::processEvents();
        if (form->outline.count() != 2)
            qFatal("the benchmark document did not open");
    }

    bw::TAppForm &window() { return *form; }

private:
    QTemporaryDir folder;
    bw::ScriptedPrompts prompts;
    std::unique_ptr<bw::TAppForm> form;
};

void BM_SelectLargeEntry(benchmark::State &state)
{
    LoadedWindow loaded;
    bw::TAppForm &form = loaded.window();
    bw::Entry *shortEntry = form.outline.entryAt(0);
    bw::Entry *largeEntry = form.outline.entryAt(1);
    for (auto _ : state) {
        state.PauseTiming();
        form.selectEntry(shortEntry);
        QCoreApplication::processEvents();
        state.ResumeTiming();

        form.selectEntry(largeEntry);
        showLaidOut(*form.RichEdit1);

        state.PauseTiming();
        // The word count is deferred work, not part of showing the entry.
        form.TimerStatCounter->stop();
        state.ResumeTiming();
    }
    state.counters["rtf_bytes"] = double(body().rtf.size());
    state.counters["chars"] = double(form.RichEdit1->document()->characterCount());
}

void BM_QtSetHtmlIntoEditor(benchmark::State &state)
{
    const bw::bench::GeneratedBody &generated = body();
    std::vector<QImage> images;
    for (const QByteArray &png : generated.pictures)
        images.push_back(QImage::fromData(png, "PNG"));
    // A text edit of the size the main window gives its editor.
    LoadedWindow sized;
    QTextEdit editor;
    editor.resize(sized.window().RichEdit1->size());
    editor.show();
    for (auto _ : state) {
        state.PauseTiming();
        editor.clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();

        auto *document = new QTextDocument(&editor);
        for (size_t i = 0; i < images.size(); ++i)
            document->addResource(QTextDocument::ImageResource,
                                  QUrl(QStringLiteral("picture%1").arg(i)), images[i]);
        document->setHtml(generated.html);
        editor.setDocument(document);
        showLaidOut(editor);
    }
    state.counters["chars"] = double(editor.document()->characterCount());
}

BENCHMARK(BM_QtSetHtmlIntoEditor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SelectLargeEntry)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The window needs the widget application; offscreen, so nothing appears.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bw::bench::compareAgainst("BM_SelectLargeEntry/real_time", "BM_QtSetHtmlIntoEditor/real_time",
                              1.0);
    return bw::bench::runWithRatios(argc, argv);
}
