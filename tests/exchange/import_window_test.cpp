// Import... in the Entry and the File menu as the window runs them, with the open
// dialogs answered by script.
#include "ui/form_fixture.h"
#include "ui/outline_test_support.h"

#include "core/richtext/content_exchange.h"
#include "core/richtext/rich_text_properties.h"

#include <QAction>
#include <QDir>
#include <QTextEdit>
#include <QTreeView>

namespace bw {
namespace {

using test::drawOutline;
using test::FormTest;

// Each test writes its input files into a temporary folder, scripts the answers of the open
// dialogs on `prompts`, triggers a window action by object name and then reads the outline and the
// editor of `form`.
class ImportWindowTest : public FormTest
{
protected:
    // The check comes first because `file()` builds every path from this folder.
    void SetUp() override { ASSERT_TRUE(files.isValid()); }

    // The picture uses the notation that `drawOutline` returns: parentheses hold children and
    // commas separate siblings. For example, "A(A1,A2),B" gives two top-level entries, and A has
    // two children.
    void startWith(const QString &picture)
    {
        Outline outline;
        test::buildOutline(outline, picture);
        startWithDocument(outline);
    }

    // A failed write is only an EXPECT, so the test goes on and fails again on the content it
    // checks later.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = QDir(files.path()).filePath(name);
        EXPECT_TRUE(test::writeFileBytes(path, bytes));
        return path;
    }

    // The action runs synchronously, so the scripted answers must be set before this call.
    void run(const char *name) { form->action(QString::fromLatin1(name))->trigger(); }
    QString shownText() const { return richtext::documentPlainText(*form->RichEdit1->document()); }
    // Loads the entry's stored content lines into a fresh document, so the result is what the
    // entry holds and not what the editor shows. A missing title returns a marker text, so the
    // comparison fails with a readable message.
    QString storedText(const QString &title) const
    {
        QTextDocument document;
        const Entry *entry = test::findEntry(form->outline, title);
        if (!entry)
            return QStringLiteral("(no entry %1)").arg(title);
        loadLinesIntoEditor(entry->contentLines(), document);
        return richtext::documentPlainText(document);
    }
    // The last call is the newest dialog or message, because the prompts record calls in order.
    const ScriptedPrompts::Call &lastCall() const { return prompts.calls().constLast(); }

    QTemporaryDir files;
};

// The entry titles drop only the last suffix, so "notes.2024.txt" becomes "notes.2024" and "wide"
// stays "wide". RTF and HTML are reduced to their text, and head, style and script are left out.
// The UTF-16LE file with a byte order mark decodes to "wide". The byte 0xEF without a mark reads
// as "ï", which is compared in its UTF-8 form C3 AF.
TEST_F(ImportWindowTest, FilesBecomeSiblingsOfTheSelectedEntryInTheDialogsOrder)
{
    startWith(QStringLiteral("A(A1,A2),B"));
    form->selectEntry(test::findEntry(form->outline, QStringLiteral("A1")));
    const QStringList chosen = {
        file(QStringLiteral("notes.2024.txt"), "first\nsecond\n"),
        file(QStringLiteral("REPORT.RTF"), "{\\rtf1\\ansi Report \\b text\\b0\\par}"),
        file(QStringLiteral("page.HTML"), "<html><head><title>t</title><style>p{}</style></head>"
                                          "<body><script>x()</script><p>Web page</p></body></html>"),
        file(QStringLiteral("wide"), QByteArray("\xFF\xFEw\0i\0d\0e\0", 10)),
        file(QStringLiteral("old.txt"), "na\xEFve"),
    };
    prompts.pickFiles(chosen);
    run("Import2");
    const auto &call = prompts.calls().constFirst();
    EXPECT_EQ(call.kind, ScriptedPrompts::CallKind::OpenFiles);
    EXPECT_EQ(call.filter, QStringLiteral("Supported Files (*.txt *.rtf *.docx *.htm*);;Text File (*.txt);;"
                                          "Rich Text File (*.rtf);;Word 2007 File (*.docx);;"
                                          "HTML File (*.htm*);;Any File (*)"));
    // The new entries follow A2, at the end of the selected entry's sibling level, in the order
    // the dialog returned them.
    EXPECT_EQ(drawOutline(form->outline),
              QStringLiteral("A(A1,A2,notes.2024,REPORT,page,wide,old),B"));
    // The trailing newline of the file is not kept as an empty last line.
    EXPECT_EQ(storedText(QStringLiteral("notes.2024")), QStringLiteral("first\nsecond"));
    EXPECT_EQ(storedText(QStringLiteral("REPORT")), QStringLiteral("Report text"));
    EXPECT_EQ(storedText(QStringLiteral("page")), QStringLiteral("Web page"));
    EXPECT_EQ(storedText(QStringLiteral("wide")), QStringLiteral("wide"));
    EXPECT_EQ(storedText(QStringLiteral("old")), QString::fromUtf8("na\xC3\xAFve"));
    // The outline's last entry ends selected; the import marked the document modified.
    EXPECT_EQ(form->selectedEntry(), form->outline.lastEntry());
    EXPECT_TRUE(form->IsModified);
}

// An empty file still makes an entry, and it becomes selected with an empty body.
TEST_F(ImportWindowTest, IntoAnEmptyOutlineTheOneEntryIsShown)
{
    startForm();
    form->outline.clear();
    prompts.pickFiles({file(QStringLiteral("only.txt"), "")});
    run("Import2");
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("only"));
    EXPECT_EQ(form->selectedEntry(), form->outline.entryAt(0));
    EXPECT_EQ(shownText(), QString());
}

// The file in the middle never exists on disk.
TEST_F(ImportWindowTest, AFileThatCannotBeReadStopsTheImportThere)
{
    startWith(QStringLiteral("A"));
    form->selectEntry(form->outline.entryAt(0));
    prompts.pickFiles({file(QStringLiteral("good.txt"), "good"), QDir(files.path()).filePath(QStringLiteral("gone.txt")),
                       file(QStringLiteral("later.txt"), "later")});
    run("Import2");
    ASSERT_EQ(lastCall().kind, ScriptedPrompts::CallKind::Message);
    EXPECT_EQ(lastCall().type, DialogType::Error);
    // The message shows the path and the system's reason, separated by two carriage returns.
    EXPECT_EQ(lastCall().message, QStringLiteral("Cannot read %1\r\rNo such file or directory")
                                      .arg(QDir(files.path()).filePath(QStringLiteral("gone.txt"))));
    // The entry for the unreadable file stays behind as an empty "New Note", and "later.txt" is
    // never read.
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A,good,New Note"));
    EXPECT_EQ(storedText(QStringLiteral("good")), QStringLiteral("good"));
    EXPECT_EQ(storedText(QStringLiteral("New Note")), QString());
}

// In this action the .html file is read as plain text, so the markup is kept literally. The filter
// offers no HTML entry, and the outline keeps its shape.
TEST_F(ImportWindowTest, EntryImportReplacesTheShownBodyAndReadsHtmlAsText)
{
    startWith(QStringLiteral("A,B"));
    form->selectEntry(test::findEntry(form->outline, QStringLiteral("B")));
    prompts.pickFile(file(QStringLiteral("page.html"), "<p>markup</p>"));
    run("Import1");
    const auto &call = prompts.calls().constFirst();
    EXPECT_EQ(call.kind, ScriptedPrompts::CallKind::OpenFile);
    EXPECT_EQ(call.filter, QStringLiteral("Supported Files (*.txt *.rtf *.docx);;Text File (*.txt);;"
                                          "Rich Text File (*.rtf);;Word 2007 File (*.docx);;Any File (*)"));
    EXPECT_EQ(call.defaultSuffix, QStringLiteral("txt"));
    EXPECT_EQ(shownText(), QStringLiteral("<p>markup</p>"));
    EXPECT_TRUE(form->IsModified);
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A,B"));

    // A DOCX replaces it again; the dialog starts where it was left.
    prompts.pickFile(QStringLiteral(BRANCHWISE_FIXTURES "/docx/links.libreoffice.docx"));
    run("Import1");
    // The second dialog opens at the path of the file picked before.
    EXPECT_EQ(lastCall().folder, QDir(files.path()).filePath(QStringLiteral("page.html")));
    EXPECT_FALSE(shownText().contains(QStringLiteral("markup")));
    EXPECT_FALSE(shownText().isEmpty());
    // Stored when the selection moves on.
    form->selectEntry(test::findEntry(form->outline, QStringLiteral("A")));
    EXPECT_EQ(storedText(QStringLiteral("B")).isEmpty(), false);
}

// Without a selection, only the message appears: no dialog opens and the document stays
// unmodified.
TEST_F(ImportWindowTest, EntryImportWithoutASelectionAsks)
{
    startWith(QStringLiteral("A,B"));
    form->TreeView1->selectionModel()->clear();
    run("Import1");
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(lastCall().message, QStringLiteral("You must select an item!"));
    EXPECT_FALSE(form->IsModified);
}

} // namespace
} // namespace bw
