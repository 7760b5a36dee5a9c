// The export commands as the window runs them, through their menu actions, with the file
// dialogs answered by script: names, routes (stored body or shown document), the
// selection, failures and the progress of Export All.
#include "ui/form_fixture.h"
#include "ui/outline_test_support.h"

#include "core/document/content_lines.h"
#include "core/exchange/entry_export.h"
#include "core/richtext/content_exchange.h"
#include "core/richtext/docx_reader.h"
#include "core/richtext/rich_text_properties.h"
#include "ui/exchange/export_commands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeView>

namespace bw {
namespace {

using test::FormTest;

// Turns plain text into stored content lines by way of a QTextDocument.
QStringList body(const QString &text)
{
    QTextDocument document;
    document.setPlainText(text);
    return editorContentToLines(document);
}

class ExportWindowTest : public FormTest
{
protected:
    void SetUp() override { ASSERT_TRUE(out.isValid()); }

    // "Ideas" three times, and "Plans" with the children "Step one" and "Step two".
    void startWithSample()
    {
        Outline outline;
        // Outline order is Ideas 0, Plans 1, Step one 2, Step two 3, Ideas 4, Ideas 5. Each body
        // names its title and index, so files can be told apart.
        test::buildOutline(outline, QStringLiteral("Ideas,Plans(Step one,Step two),Ideas,Ideas"));
        for (int i = 0; i < outline.count(); ++i) {
            Entry *entry = outline.entryAt(i);
            entry->setContentLines(body(QStringLiteral("Body of %1 number %2").arg(entry->title()).arg(i)));
        }
        // Plans gets one character a single-byte code page lacks and one it holds, for the
        // encoding checks below.
        outline.entryAt(1)->setContentLines(body(QString::fromUtf8("Plans \xE2\x86\x92 caf\xC3\xA9")));
        startWithDocument(outline);
    }

    void run(const char *name) { form->action(QString::fromLatin1(name))->trigger(); }
    QString outPath(const QString &name) const { return QDir(out.path()).filePath(name); }
    QStringList outFiles() const { return QDir(out.path()).entryList(QDir::Files, QDir::Name); }
    void select(int index) { form->selectEntry(form->outline.entryAt(index)); }
    const ScriptedPrompts::Call &lastCall() const { return prompts.calls().constLast(); }

    QTemporaryDir out;
};

TEST_F(ExportWindowTest, ExportAllNamesRepeatedTitlesAndASecondRunGoesOnNumbering)
{
    startWithSample();
    // pickFile gives the answer for the next dialog the form opens.
    prompts.pickFile(out.path());
    run("ExporttoRTF1");
    EXPECT_EQ(lastCall().kind, ScriptedPrompts::CallKind::Folder);
    EXPECT_EQ(lastCall().caption, QStringLiteral("Select folder:"));
    // On the first run no folder has been chosen, so the chooser starts empty.
    EXPECT_EQ(lastCall().folder, QString());
    // Repeated titles are numbered in outline order: entry 0 is "Ideas", 4 is "Ideas (2)" and 5 is
    // "Ideas (3)". The listing is sorted by name.
    EXPECT_EQ(outFiles(), (QStringList{"Ideas (2).rtf", "Ideas (3).rtf", "Ideas.rtf", "Plans.rtf",
                                       "Step one.rtf", "Step two.rtf"}));
    EXPECT_EQ(form->statusText(3), QStringLiteral("Exported: ") + out.path());
    EXPECT_EQ(form->exportCommands->LastExportFolder, out.path());
    // Export All to RTF writes each entry's stored body as storedRtfBytes gives it.
    EXPECT_EQ(test::readFileBytes(outPath("Step two.rtf")), storedRtfBytes(*form->outline.entryAt(3)));

    // The chooser starts in the folder chosen last; nothing is replaced.
    prompts.pickFile(out.path());
    run("ExporttoRTF1");
    EXPECT_EQ(lastCall().folder, out.path());
    // Six more files: the three "Ideas" go on at 4 to 6, and "Plans" takes "(2)". The second run
    // of Step one and Step two gives their own "(2)" names.
    EXPECT_EQ(outFiles().size(), 12);
    for (const char *name : {"Ideas (4).rtf", "Ideas (5).rtf", "Ideas (6).rtf", "Plans (2).rtf"})
        EXPECT_TRUE(outFiles().contains(QString::fromLatin1(name))) << name;
    // Exporting does not mark the document modified.
    EXPECT_FALSE(form->IsModified);
}

TEST_F(ExportWindowTest, PopupExportOfAChildWritesThatChildUnderItsTitle)
{
    startWithSample();
    select(3); // "Step two", the second child of the second top-level entry
    const QString target = outPath(QStringLiteral("chosen.rtf"));
    prompts.pickFile(target);
    run("ExporttoRTF2");
    const auto &call = lastCall();
    EXPECT_EQ(call.kind, ScriptedPrompts::CallKind::SaveFile);
    // For a save dialog, folder holds the proposed path, whose name is the selected entry's title.
    EXPECT_EQ(QFileInfo(call.folder).fileName(), QStringLiteral("Step two"));
    EXPECT_EQ(call.filter, QStringLiteral("Rich Text File (*.rtf)"));
    EXPECT_EQ(call.defaultSuffix, QStringLiteral("rtf"));
    EXPECT_TRUE(call.confirmOverwrite);
    EXPECT_EQ(test::readFileBytes(target), storedRtfBytes(*form->outline.entryAt(3)));
    EXPECT_EQ(form->statusText(3), QStringLiteral("Exported: ") + target);
}

TEST_F(ExportWindowTest, StoredRoutesMissTypingThatTheShownRoutesInclude)
{
    startWithSample();
    select(0);
    // Typing makes an unsaved edit that is in the editor but not yet in the stored body.
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Typed "));
    ASSERT_TRUE(form->IsModified);
    const struct
    {
        const char *action;
        const char *file;
        bool hasTyping;
    } cases[] = {
        {"ExporttoTXT3", "a.txt", false},
        {"ExporttoRTF2", "a.rtf", false},
        {"ExporttoHTML2", "a.html", true},
        {"ExporttoDOCX3", "a.docx", true},
        {"ExporttoHTML3", "b.html", true}, // Entry > Export > HTML takes the same route
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        const QString target = outPath(QString::fromLatin1(c.file));
        prompts.pickFile(target);
        run(c.action);
        QTextDocument written;
        const QByteArray bytes = test::readFileBytes(target);
        // Each format is read back into a QTextDocument, so that one plain-text check serves all
        // of them.
        if (target.endsWith(QLatin1String(".docx")))
            DocxReader().read(bytes, written);
        else if (target.endsWith(QLatin1String(".rtf")))
            loadLinesIntoEditor(splitContentLines(QString::fromLatin1(bytes)), written);
        else if (target.endsWith(QLatin1String(".html")))
            written.setHtml(QString::fromUtf8(bytes));
        else
            written.setPlainText(QString::fromLatin1(bytes));
        const QString text = richtext::documentPlainText(written);
        EXPECT_TRUE(text.contains(QStringLiteral("Body of Ideas number 0"))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("Typed ")), c.hasTyping) << text.toStdString();
    }
}

TEST_F(ExportWindowTest, EntryMenuTextKeepsEveryCharacterThePopupOnesTheCodePageHolds)
{
    startWithSample();
    select(1);
    prompts.pickFile(outPath(QStringLiteral("entry.txt")));
    run("ExporttoTXT2");
    EXPECT_EQ(lastCall().filter, QStringLiteral("Text File (*.txt)"));
    // The Entry menu's text export is UTF-8 with a byte-order mark and CRLF. The pop-up one uses a
    // single-byte code page: the missing character becomes "?", and there is no line end.
    EXPECT_EQ(test::readFileBytes(outPath(QStringLiteral("entry.txt"))),
              QByteArray("\xEF\xBB\xBFPlans \xE2\x86\x92 caf\xC3\xA9\r\n"));
    prompts.pickFile(outPath(QStringLiteral("popup.txt")));
    run("ExporttoTXT3");
    EXPECT_EQ(test::readFileBytes(outPath(QStringLiteral("popup.txt"))), QByteArray("Plans ? caf\xE9"));
    // The Entry menu's own exports neither beep nor report.
    prompts.pickFile(outPath(QStringLiteral("entry.docx")));
    run("ExporttoDOCX1");
    EXPECT_EQ(lastCall().filter, QStringLiteral("Word 2007 File (*.docx)"));
    // Panel 3 still names popup.txt, which shows the Entry menu's DOCX export did not report.
    EXPECT_EQ(form->statusText(3), QStringLiteral("Exported: ") + outPath(QStringLiteral("popup.txt")));
    QTextDocument docx;
    ASSERT_TRUE(DocxReader().read(test::readFileBytes(outPath(QStringLiteral("entry.docx"))), docx));
    EXPECT_EQ(docx.toPlainText(), QString::fromUtf8("Plans \xE2\x86\x92 caf\xC3\xA9"));
    // Entry > Export to RTF... proposes the name the dialog was last left with.
    prompts.pickFile(outPath(QStringLiteral("entry.rtf")));
    run("Export1");
    // The proposed path is the one the previous save dialog ended on, entry.docx.
    EXPECT_EQ(lastCall().folder, outPath(QStringLiteral("entry.docx")));
    EXPECT_TRUE(test::readFileBytes(outPath(QStringLiteral("entry.rtf"))).startsWith("{\\rtf1"));
}

TEST_F(ExportWindowTest, ExportAllAsShownFormatsEndsOnTheLastEntryAndMatchesTheCommandLine)
{
    startWithSample();
    select(1);
    for (const char *format : {"docx", "html", "rtf", "txt"}) {
        SCOPED_TRACE(format);
        const QString ext = QString::fromLatin1(format);
        const QString mine = outPath(QStringLiteral("window-") + ext);
        const QString theirs = outPath(QStringLiteral("cli-") + ext);
        ASSERT_TRUE(QDir().mkpath(mine) && QDir().mkpath(theirs));
        prompts.pickFile(mine);
        // DOCX and HTML Export All leave the last entry selected, while RTF and TXT keep entry 1.
        // The selection is reset at the end of each round.
        const char *action = ext == "docx"   ? "ExporttoDOCX2"
                             : ext == "html" ? "ExporttoHTML1"
                             : ext == "rtf"  ? "ExporttoRTF1"
                                             : "ExporttoTXT1";
        run(action);
        const bool movesSelection = ext == "docx" || ext == "html";
        EXPECT_EQ(form->selectedEntry(), movesSelection ? form->outline.lastEntry() : form->outline.entryAt(1));
        // The CLI exports the same saved document, so names and bytes must match the window's run
        // file for file.
        const auto result =
            test::runCli({"export", data.filePath(QStringLiteral("notes.bwn")), theirs, "--format", ext});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QStringList names = QDir(mine).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(names.size(), 6);
        EXPECT_EQ(names, QDir(theirs).entryList(QDir::Files, QDir::Name));
        for (const QString &name : names) {
            EXPECT_EQ(test::readFileBytes(QDir(mine).filePath(name)), test::readFileBytes(QDir(theirs).filePath(name)))
                << name.toStdString();
        }
        select(1);
    }
}

// An address in a stored body is a link once the entry is shown; Export All, which
// never shows the entries, must write it as a link all the same.
TEST_F(ExportWindowTest, ExportAllMakesTheLinksTheEditorShows)
{
    startWithSample();
    Entry *entry = form->outline.entryAt(2); // "Step one"
    // The stored body holds a bare web address and a mail address, neither of them yet a link.
    entry->setContentLines(body(QStringLiteral("See www.example.org or mail ann@example.com today")));
    for (const char *format : {"html", "docx"}) {
        SCOPED_TRACE(format);
        const QString ext = QString::fromLatin1(format);
        const bool html = ext == QLatin1String("html");
        const QString folder = outPath(QStringLiteral("all-") + ext);
        ASSERT_TRUE(QDir().mkpath(folder));
        prompts.pickFile(folder);
        run(html ? "ExporttoHTML1" : "ExporttoDOCX2");
        // The same entry shown, then exported from the editor by its pop-up menu.
        form->selectEntry(entry);
        const QString shown = outPath(QStringLiteral("shown.") + ext);
        prompts.pickFile(shown);
        run(html ? "ExporttoHTML2" : "ExporttoDOCX3");
        const QByteArray fromEditor = test::readFileBytes(shown);
        // Export All, which never shows the entry, must write the same bytes as the pop-up export
        // of the shown entry.
        EXPECT_EQ(test::readFileBytes(QDir(folder).filePath(QStringLiteral("Step one.") + ext)), fromEditor);
        if (html) {
            // The address is given its scheme: a browser would look for a file named so.
            EXPECT_TRUE(fromEditor.contains("<a href=\"http://www.example.org\">")) << fromEditor.toStdString();
            EXPECT_TRUE(fromEditor.contains("<a href=\"mailto:ann@example.com\">")) << fromEditor.toStdString();
        }
    }
}

TEST_F(ExportWindowTest, ExportAllWritesTheShownEntrysUnsavedEditsFirst)
{
    startWithSample();
    select(2);
    // Entry 2 is shown with unsaved typing. Export All must store it before writing, so "Step
    // one.txt" starts with it.
    QTest::keyClicks(form->RichEdit1, QStringLiteral("Unsaved "));
    prompts.pickFile(out.path());
    run("ExporttoTXT1");
    EXPECT_TRUE(QString::fromLatin1(test::readFileBytes(outPath(QStringLiteral("Step one.txt"))))
                    .startsWith(QStringLiteral("Unsaved Body of Step one")));
}

TEST_F(ExportWindowTest, FailuresAreReportedWithTheSystemsReason)
{
    startWithSample();
    select(0);
    // The folder "gone" is never created, so every export into it fails at its first file.
    const QString gone = outPath(QStringLiteral("gone"));
    const struct
    {
        const char *action;
        QString answer;
        QString failedPath;
    } cases[] = {
        {"ExporttoRTF1", gone, QDir(gone).filePath(QStringLiteral("Ideas.rtf"))},
        {"ExporttoDOCX2", gone, QDir(gone).filePath(QStringLiteral("Ideas.docx"))},
        {"ExporttoHTML2", QDir(gone).filePath(QStringLiteral("x.html")), QDir(gone).filePath(QStringLiteral("x.html"))},
        {"ExporttoDOCX3", QDir(gone).filePath(QStringLiteral("x.docx")), QDir(gone).filePath(QStringLiteral("x.docx"))},
        {"ExporttoTXT2", QDir(gone).filePath(QStringLiteral("x.txt")), QDir(gone).filePath(QStringLiteral("x.txt"))},
    };
    // Panel 3 is cleared, so any report from a failed export would show there.
    form->setStatusText(3, QString());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.action);
        prompts.pickFile(c.answer);
        run(c.action);
        ASSERT_EQ(lastCall().kind, ScriptedPrompts::CallKind::Message);
        EXPECT_EQ(lastCall().type, DialogType::Error);
        // The error names the first path that could not be written and the system's reason. The
        // status stays empty, and the export does not create the folder.
        EXPECT_TRUE(lastCall().message.startsWith(QStringLiteral("Cannot write ") + c.failedPath))
            << lastCall().message.toStdString();
        EXPECT_TRUE(lastCall().message.contains(QStringLiteral("No such file or directory")))
            << lastCall().message.toStdString();
        EXPECT_EQ(form->statusText(3), QString());
    }
    EXPECT_FALSE(QFileInfo::exists(gone));
}

TEST_F(ExportWindowTest, WithoutASelectionTheEntryMenuAsksAndThePopupDoesNothing)
{
    startWithSample();
    // With no selection, the Entry menu commands say so in a message. The pop-up ones do nothing
    // at all, so the count of calls stays the same.
    form->TreeView1->selectionModel()->clear();
    ASSERT_EQ(form->selectedEntry(), nullptr);
    for (const char *action : {"ExporttoDOCX1", "Export1", "ExporttoTXT2"}) {
        run(action);
        EXPECT_EQ(lastCall().kind, ScriptedPrompts::CallKind::Message) << action;
        EXPECT_EQ(lastCall().message, QStringLiteral("You must select an item!")) << action;
    }
    const qsizetype asked = prompts.calls().size();
    for (const char *action : {"ExporttoDOCX3", "ExporttoHTML2", "ExporttoRTF2", "ExporttoTXT3", "ExporttoHTML3"})
        run(action);
    EXPECT_EQ(prompts.calls().size(), asked);
    // Export All of an empty outline still reports.
    form->outline.clear();
    prompts.pickFile(out.path());
    run("ExporttoHTML1");
    EXPECT_TRUE(outFiles().isEmpty());
    EXPECT_EQ(form->statusText(3), QStringLiteral("Exported: ") + out.path());
}

TEST_F(ExportWindowTest, ALongExportShowsItsProgressAndCancelKeepsWhatWasWritten)
{
    startWithSample();
    // A zero delay makes the progress dialog appear at once, even for six entries.
    form->exportCommands->progressDelayMs = 0;
    bool shown = false;
    QObject::connect(form->exportCommands.get(), &ExportCommands::progressShown, [&] {
        shown = true;
        auto *dialog = form->findChild<QProgressDialog *>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        auto *bar = dialog->findChild<QProgressBar *>();
        auto *cancel = dialog->findChild<QPushButton *>();
        ASSERT_TRUE(bar && cancel);
        EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
        // Cancel is clicked when the bar reaches 2. The export stops with two files written, the
        // status gives "2 of 6", and the dialog is gone afterwards.
        QObject::connect(bar, &QProgressBar::valueChanged, cancel, [cancel](int value) {
            if (value == 2)
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
    });
    prompts.pickFile(out.path());
    run("ExporttoDOCX2");
    EXPECT_TRUE(shown);
    EXPECT_EQ(outFiles().size(), 2);
    EXPECT_EQ(form->statusText(3),
              QStringLiteral("Export cancelled: 2 of 6 files written to ") + out.path());
    EXPECT_EQ(form->findChild<QProgressDialog *>(), nullptr);
}

} // namespace
} // namespace bw
