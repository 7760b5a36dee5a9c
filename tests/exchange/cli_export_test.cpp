// branchwise-cli export: the files Export All writes, or one entry's file, and the exit
// statuses of the other commands.
#include "core/document/document_file.h"
#include "core/document/outline.h"
#include "core/exchange/entry_export.h"
#include "core/richtext/content_exchange.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace bw {
namespace {

using test::runCli;

class CliExport : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The child repeats its parent's title and body, so a second "Plans" must be numbered. The
        // "../up" title must have its slash replaced rather than climb out of the folder.
        Entry *parent = outline.appendEntry(nullptr, QStringLiteral("Plans"));
        QTextDocument body;
        body.setHtml(QStringLiteral("<p>Plans <b>bold</b> <a href=\"https://example.org\">link</a></p>"));
        parent->setContentLines(editorContentToLines(body));
        outline.appendEntry(parent, QStringLiteral("Plans"))->setContentLines(editorContentToLines(body));
        outline.appendEntry(nullptr, QStringLiteral("../up"));
        ASSERT_TRUE(saveDocumentFile(outline, doc));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("out")));
    }

    QTemporaryDir dir;
    QString doc = dir.filePath(QStringLiteral("notes.bwn"));
    QString out = dir.filePath(QStringLiteral("out"));
    Outline outline;
};

TEST_F(CliExport, WritesEveryEntryAsExportAllDoes)
{
    for (const char *format : {"docx", "html", "rtf", "txt"}) {
        SCOPED_TRACE(format);
        // The folder is emptied for each format, so the listing holds only that run's files.
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        const test::ProcessResult result = runCli({"export", doc, out, "--format", format});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        const QString ext = QString::fromLatin1(format);
        // QDir::Hidden is needed because ".._up" starts with a dot and would otherwise not be
        // listed.
        QStringList names = QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        names.sort();
        // Both lists are sorted, so the order of the listing does not matter.
        QStringList expected{".._up." + ext, "Plans (2)." + ext, "Plans." + ext};
        expected.sort();
        EXPECT_EQ(names, expected);
        const std::optional<ExportFormat> parsed = parseExportFormat(ext);
        // The CLI's file must match entryExportBytes for the same entry and default font, byte for
        // byte.
        EXPECT_EQ(test::readFileBytes(QDir(out).filePath("Plans." + ext)),
                  entryExportBytes(*outline.entryAt(0), *parsed, defaultExportFont()));
    }
}

TEST_F(CliExport, OneEntryToOneFile)
{
    const QString target = dir.filePath(QStringLiteral("child.html"));
    // The target already exists with other bytes, to show that a one-entry export replaces it.
    ASSERT_TRUE(test::writeFileBytes(target, "old"));
    // Index 1 is the child "Plans", the second entry in outline order.
    const test::ProcessResult result = runCli({"export", doc, target, "--entry", "1", "--format", "html"});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(test::readFileBytes(target),
              entryExportBytes(*outline.entryAt(1), ExportFormat::Html, defaultExportFont()));
}

TEST_F(CliExport, ExitStatusesForMistakesAndFailures)
{
    const struct
    {
        QStringList args;
        int status;
        const char *says;
    } cases[] = {
        {{"export", doc, out}, 2, "--format"},
        {{"export", doc, out, "--format", "pdf"}, 2, "pdf"},
        {{"export", doc, out, "--format"}, 2, "--format"},
        {{"export", doc, "--format", "txt"}, 2, "export takes"},
        {{"export", doc, out, "--format", "txt", "--entry", "x"}, 2, "INDEX"},
        {{"export", dir.filePath("missing.bwn"), out, "--format", "txt"}, 1, "missing.bwn"},
        {{"export", doc, dir.filePath("nowhere"), "--format", "txt"}, 1, "nowhere"},
        {{"export", doc, dir.filePath("x.txt"), "--format", "txt", "--entry", "7"}, 1, "no entry 7"},
        {{"export", doc, dir.filePath("nowhere/x.txt"), "--format", "txt", "--entry", "0"}, 1, "nowhere/x.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const test::ProcessResult result = runCli(c.args);
        EXPECT_EQ(result.exitCode, c.status);
        EXPECT_TRUE(result.err.contains(c.says)) << result.err.toStdString();
    }
    // None of the failing runs may leave a file in the output folder.
    EXPECT_TRUE(QDir(out).isEmpty());
}

TEST_F(CliExport, ImportReadsHtmlAndDocxToo)
{
    // The upper-case extension and the script in the head test that the file is still taken as
    // HTML and that only the body's text becomes the entry.
    const QString page = dir.filePath(QStringLiteral("Page.HTML"));
    ASSERT_TRUE(test::writeFileBytes(page, "<html><head><title>x</title><script>bad()</script></head>"
                                           "<body><p>From the web</p></body></html>"));
    const QString docx = QStringLiteral(BRANCHWISE_FIXTURES "/docx/links.libreoffice.docx");
    ASSERT_EQ(runCli({"import", doc, page, docx}).exitCode, 0);
    // Imported entries follow the three already there, so the page is entry 3 and the DOCX file
    // entry 4. The DOCX file's title is its file name with only the last suffix dropped.
    EXPECT_EQ(QString::fromUtf8(runCli({"show", doc, "3", "--text"}).out), QStringLiteral("From the web\n"));
    EXPECT_EQ(QString::fromUtf8(runCli({"tree", doc}).out).split('\n').value(4),
              QStringLiteral("4\t0\tlinks.libreoffice"));
}

} // namespace
} // namespace bw
