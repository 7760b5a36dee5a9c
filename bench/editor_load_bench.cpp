// Selecting an entry with a large body until the editor shows it laid out, against
// Qt's own HTML import of the same content into a text edit of the same size. And a
// keystroke in the window's editor in a 1 MB body, against one in a 1 KB body.
#include "ratio_reporter.h"
#include "rtf_body_generator.h"

#include "ui/app/app_form.h"
#include "ui/spelling/spelling_commands.h"
#include "core/spelling/live_spelling.h"
#include "support/scripted_prompts.h"
#include "core/document/document_file.h"
#include "core/document/outline.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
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
    explicit LoadedWindow(const QByteArray &largeRtf = body().rtf)
    {
        bw::Outline outline;
        outline.appendEntry(nullptr, QStringLiteral("Short"))
            ->setContentText(QStringLiteral("{\\rtf1\\ansi Short\\par}\r\n"));
        outline.appendEntry(nullptr, QStringLiteral("Large"))
            ->setContentText(QString::fromLatin1(largeRtf));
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

void sendKey(QWidget &to, int key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&to, &release);
    QCoreApplication::processEvents();
}

// A letter typed into the middle of the shown body and taken away again, as key
// events to the window's editor: everything the window does on a keystroke (links,
// live spelling where a dictionary is installed, the modified mark, the commands'
// states) and Qt's layout and painting after it.
void typeInEntry(benchmark::State &state, const QByteArray &rtf)
{
    LoadedWindow loaded(rtf);
    bw::TAppForm &form = loaded.window();
    form.selectEntry(form.outline.entryAt(1));
    QTextEdit &editor = *form.RichEdit1;
    editor.setFocus();
    QTextCursor caret(editor.document()->findBlockByNumber(editor.document()->blockCount() / 2));
    caret.movePosition(QTextCursor::NextWord);
    editor.setTextCursor(caret);
    editor.ensureCursorVisible();
    // Laid out whole and checked whole first: what a keystroke then costs, not the
    // rest of the first layout and check going on in the background.
    showLaidOut(editor);
    if (bw::LiveSpelling *live = form.spellingCommands ? form.spellingCommands->liveSpelling() : nullptr)
        live->finishChecking();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        sendKey(*editor.viewport(), Qt::Key_X, QStringLiteral("x"));
        sendKey(*editor.viewport(), Qt::Key_Backspace, QString());
    }
    // The word count waits for a pause in typing: deferred work, not a keystroke's.
    form.TimerStatCounter->stop();
    state.counters["chars"] = double(editor.document()->characterCount());
    state.counters["spelling"] = form.spellingCommands && form.spellingCommands->liveSpelling() ? 1 : 0;
}

void BM_KeystrokeInWindow1KB(benchmark::State &state)
{
    typeInEntry(state, bw::bench::generateRtfBody(150).rtf);
}

void BM_KeystrokeInWindow1MB(benchmark::State &state)
{
    typeInEntry(state, body().rtf);
}

BENCHMARK(BM_QtSetHtmlIntoEditor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SelectLargeEntry)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_KeystrokeInWindow1KB)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_KeystrokeInWindow1MB)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // The window needs the widget application; offscreen, so nothing appears.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bw::bench::compareAgainst("BM_SelectLargeEntry/real_time", "BM_QtSetHtmlIntoEditor/real_time",
                              1.0);
    bw::bench::compareAgainst("BM_KeystrokeInWindow1MB/real_time", "BM_KeystrokeInWindow1KB/real_time", 2.0);
    return bw::bench::runWithRatios(argc, argv);
}
