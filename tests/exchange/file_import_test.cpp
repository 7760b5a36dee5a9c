// Which reader a file gets, what its entry is called, and how text files are decoded.
#include "core/exchange/file_import.h"
#include "core/richtext/rich_text_properties.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace bw {
namespace {

// Each path is asked under both commands. For the selected entry, only RTF and DOCX give
// Recognised, which leaves the choice to the file's bytes, and everything else is read as text.
// For new entries, the extension picks the reader. Only the last extension counts, in any case:
// "old.rtf.bak" and "/a.rtf/README" are plain text, since a dot in a folder name is not an
// extension. Per these cases, "htmlx" still counts as HTML.
TEST(FileImport, TheLastExtensionInAnyCaseChoosesTheReader)
{
    using F = ImportFormat;
    // Each case holds the reader expected for one path under each command: intoEntry for
    // IntoSelectedEntry and asEntries for AsNewEntries.
    const struct
    {
        const char *path;
        ImportFormat intoEntry;
        ImportFormat asEntries;
    } cases[] = {
        {"/a/REPORT.RTF", F::Recognised, F::Rtf},
        {"/a/letter.docx", F::Recognised, F::Docx},
        {"/a/page.html", F::Text, F::Html},
        {"/a/page.HTM", F::Text, F::Html},
        {"/a/page.htmlx", F::Text, F::Html},
        {"/a/notes.txt", F::Text, F::Text},
        {"/a/README", F::Text, F::Text},
        {"/a.rtf/README", F::Text, F::Text},
        {"/a/old.rtf.bak", F::Text, F::Text},
        {"/a/x.md", F::Text, F::Text},
    };
    for (const auto &c : cases) {
        // Puts the path into any failure message, so the failing case can be told apart inside the
        // loop.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(importFormatFor(QString::fromLatin1(c.path), ImportCommand::IntoSelectedEntry), c.intoEntry);
        EXPECT_EQ(importFormatFor(QString::fromLatin1(c.path), ImportCommand::AsNewEntries), c.asEntries);
    }
}

// importTitle keeps the file name and drops only its last extension, so "notes.2024.txt" keeps
// ".2024" and a dot in a folder name is ignored. A name that starts with its only dot, such as
// ".hidden", loses all of it and gives an empty title.
TEST(FileImport, TitlesLoseTheFolderAndTheLastExtension)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/home/u/notes.2024.txt", "notes.2024"},
        {"/home/u/README", "README"},
        {"/home/u.v/plain", "plain"},
        {"/home/u/.hidden", ""},
        {"/home/u/Report.RTF", "Report"},
    };
    for (const auto &[path, title] : cases)
        EXPECT_EQ(importTitle(QString::fromLatin1(path)), QString::fromLatin1(title)) << path;
}

// A byte-order mark decides the encoding first. Bytes without a mark that are valid UTF-8 are read
// as UTF-8. Other bytes fall back to the ANSI code page: the last case expects 0xEF as "ï" and
// 0x80 as the euro sign, as Windows-1252 maps them. A line end right at the end of the file gives
// no extra empty line. The UTF-16 cases pass their lengths because the bytes hold NULs, where a
// plain C string would end.
TEST(FileImport, TextLinesByMarkUtf8OrTheAnsiCodePage)
{
    const struct
    {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"empty", QByteArray(), {}},
        {"final line end adds nothing", "one\r\ntwo\r\n", {"one", "two"}},
        {"empty lines kept, any line end", "a\n\nb\rc\r\n", {"a", "", "b", "c"}},
        {"UTF-8 without mark", "caf\xC3\xA9", {QString::fromUtf8("caf\xC3\xA9")}},
        {"UTF-8 mark", "\xEF\xBB\xBFx", {"x"}},
        {"UTF-16 LE mark", QByteArray("\xFF\xFEh\0i\0\n\0\xE9\0", 10), {"hi", QString::fromUtf8("\xC3\xA9")}},
        {"UTF-16 BE mark", QByteArray("\xFE\xFF\0h\0i", 6), {"hi"}},
        {"Windows-1252", "na\xEFve \x80", {QString::fromUtf8("na\xC3\xAFve \xE2\x82\xAC")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(readTextFileLines(c.bytes), c.lines) << c.name;
}

// importFile returns an ImportOutcome with a read flag and, on failure, the system's error text.
// The same HTML file is read as HTML into new entries, which turns its paragraphs into lines, and
// as plain text into an entry, which keeps its tags as text.
TEST(FileImport, FilesBecomeDocumentsAndUnreadableOnesSayWhy)
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    ASSERT_TRUE(test::writeFileBytes(dir.filePath("a.txt"), "first\nsecond\n"));
    // The RTF escape \'e9 must come in as "é", which the case for b.rtf expects in UTF-8.
    ASSERT_TRUE(test::writeFileBytes(dir.filePath("b.rtf"), "{\\rtf1\\ansi b\\'e9\\par}"));
    // Entry "Import..." recognises RTF by its bytes, whatever the name says.
    ASSERT_TRUE(test::writeFileBytes(dir.filePath("c.docx"), "{\\rtf1\\ansi really rtf\\par}"));
    ASSERT_TRUE(test::writeFileBytes(dir.filePath("d.htm"), "<p>one</p><p>two</p>"));
    const struct
    {
        const char *name;
        ImportCommand command;
        const char *text;
    } cases[] = {
        {"a.txt", ImportCommand::AsNewEntries, "first\nsecond"},
        {"b.rtf", ImportCommand::AsNewEntries, "b\xC3\xA9"},
        {"c.docx", ImportCommand::IntoSelectedEntry, "really rtf"},
        {"d.htm", ImportCommand::AsNewEntries, "one\ntwo"},
        {"d.htm", ImportCommand::IntoSelectedEntry, "<p>one</p><p>two</p>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        // Each case gets a fresh document, so text read by one case cannot carry over into the
        // next.
        QTextDocument document;
        const ImportOutcome outcome = importFile(path, importFormatFor(path, c.command), document);
        EXPECT_TRUE(outcome.read);
        EXPECT_EQ(richtext::documentPlainText(document), QString::fromUtf8(c.text));
    }
    // The failure cases share one document because only their outcomes are checked.
    QTextDocument document;
    const ImportOutcome missing = importFile(dir.filePath("gone.txt"), ImportFormat::Text, document);
    EXPECT_FALSE(missing.read);
    EXPECT_EQ(missing.errorString, QStringLiteral("No such file or directory"));
    // A folder passed as the path must also fail with some error text, even though it exists.
    const ImportOutcome folderGiven = importFile(folder.path(), ImportFormat::Text, document);
    EXPECT_FALSE(folderGiven.read);
    EXPECT_FALSE(folderGiven.errorString.isEmpty());
}

} // namespace
} // namespace bw
