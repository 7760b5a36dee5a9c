// What the exports write: the routes from the store and from a document, and Export
// All's files, names, failures and cancelling.
#include "core/document/outline.h"
#include "core/exchange/entry_export.h"
#include "core/exchange/folder_export.h"
#include "core/richtext/content_exchange.h"
#include "core/richtext/docx_reader.h"
#include "core/richtext/rich_text_properties.h"
#include "core/text/ansi_code_page.h"
#include "core/text/code_page_codec.h"
#include "support/editor_documents.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace bw {
namespace {

// A body as the editor stores it: our RTF of `text`.
QStringList storedBody(const QString &text)
{
    QTextDocument document;
    document.setPlainText(text);
    return editorContentToLines(document);
}

class FolderExport : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_EQ(systemAnsiCodePage(), 1252) << "the expected bytes assume Windows-1252";
        Entry *ideas = outline.appendEntry(nullptr, QStringLiteral("Ideas"));
        ideas->setContentLines(storedBody(QString::fromUtf8("first caf\xC3\xA9\nline two \xE2\x86\x92")));
        Entry *child = outline.appendEntry(ideas, QStringLiteral("Ideas"));
        child->setContentLines(storedBody(QStringLiteral("the child")));
        outline.appendEntry(nullptr, QStringLiteral("a/b"))->setContentLines(storedBody(QStringLiteral("slash")));
        outline.appendEntry(nullptr, QStringLiteral("Ideas"));
    }

    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }
    QByteArray bytesOf(const QString &name) const
    {
        return test::readFileBytes(QDir(folder.path()).filePath(name));
    }

    QTemporaryDir folder;
    Outline outline;
    const QFont font = defaultExportFont();
};

TEST_F(FolderExport, StoreRoutesAreTheStoredRtfAndItsTextInTheAnsiCodePage)
{
    const Entry &ideas = *outline.entryAt(0);
    EXPECT_EQ(storedRtfBytes(ideas), ideas.contentText().toLatin1());
    EXPECT_TRUE(storedRtfBytes(ideas).endsWith("}\r\n"));
    // The arrow is not in Windows-1252.
    EXPECT_EQ(storedTextBytes(ideas), QByteArray("first caf\xE9\r\nline two ?"));
}

// The plain text from the store without building a document is the text of the document
// the stored body reads into, character for character: on what other word processors
// wrote (tables, lists, fields, pictures, other scripts) and on documents put together
// at random, stored as the editor stores them.
TEST_F(FolderExport, StoredTextIsTheTextOfTheDocumentTheBodyReadsInto)
{
    const CodePageCodec codec(systemAnsiCodePage());
    const auto expectedText = [&](const Entry &entry) {
        QString text = richtext::documentPlainText(*entryDocument(entry, font));
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        QByteArray bytes;
        for (const char32_t codePoint : text.toUcs4()) {
            const QByteArray encoded = codec.encodeChar(codePoint);
            bytes += encoded.isEmpty() ? QByteArray("?") : encoded;
        }
        return bytes;
    };
    Outline entries;
    QList<std::pair<QString, QStringList>> bodies;
    const QDir rtfFixtures(QStringLiteral(BRANCHWISE_FIXTURES "/rtf"));
    for (const QString &name : rtfFixtures.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name)) {
        Entry *raw = entries.appendEntry(nullptr);
        raw->setContentText(QString::fromLatin1(test::readFileBytes(rtfFixtures.filePath(name))));
        bodies.append({name, raw->contentLines()});
    }
    const QDir docxFixtures(QStringLiteral(BRANCHWISE_FIXTURES "/docx"));
    for (const QString &name : docxFixtures.entryList({QStringLiteral("*.docx")}, QDir::Files, QDir::Name)) {
        QTextDocument document;
        ASSERT_TRUE(DocxReader().readFile(docxFixtures.filePath(name), document)) << name.toStdString();
        bodies.append({name, editorContentToLines(document)});
    }
    ASSERT_GE(bodies.size(), 10);
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const auto document = test::editorDocument();
        QTextCursor cursor(document.get());
        test::buildRandomDocument(cursor, seed, 25);
        bodies.append({QStringLiteral("random %1").arg(seed), editorContentToLines(*document)});
    }
    for (const auto &[name, lines] : bodies) {
        SCOPED_TRACE(name.toStdString());
        Entry &entry = *entries.appendEntry(nullptr);
        entry.setContentLines(lines);
        const QByteArray text = storedTextBytes(entry);
        EXPECT_FALSE(text.trimmed().isEmpty());
        EXPECT_EQ(text.toStdString(), expectedText(entry).toStdString());
    }
}

TEST_F(FolderExport, EditorTextIsUtf8WithAMarkAndCrLfAfterEveryLine)
{
    QTextDocument document;
    document.setPlainText(QString::fromUtf8("caf\xC3\xA9\n\xE2\x86\x92"));
    EXPECT_EQ(documentBytes(document, ExportFormat::Txt, QString()),
              QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9\r\n\xE2\x86\x92\r\n"));
}

TEST_F(FolderExport, EveryEntryInDisplayOrderUnderAFreeName)
{
    for (ExportFormat format : {ExportFormat::Rtf, ExportFormat::Txt, ExportFormat::Docx, ExportFormat::Html}) {
        const QString ext = extensionOf(format);
        SCOPED_TRACE(ext.toStdString());
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        const QString before = outline.entryAt(0)->contentText();
        const FolderExportResult result = exportToFolder(outline, folder.path(), format, font);
        EXPECT_FALSE(result.failed()) << result.errorString.toStdString();
        EXPECT_EQ(result.written, 4);
        EXPECT_EQ(files(), (QStringList{"Ideas (2)." + ext, "Ideas (3)." + ext, "Ideas." + ext, "a_b." + ext}));
        // Display order: the parent, its child, then the next top-level entries.
        EXPECT_EQ(bytesOf("Ideas." + ext), entryExportBytes(*outline.entryAt(0), format, font));
        EXPECT_EQ(bytesOf("Ideas (2)." + ext), entryExportBytes(*outline.entryAt(1), format, font));
        EXPECT_EQ(bytesOf("a_b." + ext), entryExportBytes(*outline.entryAt(2), format, font));
        EXPECT_EQ(outline.entryAt(0)->contentText(), before);
    }
    // A second export into the same folder goes on numbering and replaces nothing.
    const QByteArray first = bytesOf("Ideas.html");
    exportToFolder(outline, folder.path(), ExportFormat::Html, font);
    EXPECT_EQ(files().size(), 8);
    EXPECT_TRUE(files().contains("Ideas (6).html"));
    EXPECT_EQ(bytesOf("Ideas.html"), first);
}

// DOCX and HTML files are made several at a time while they are written in order: with
// bodies of very different sizes, later entries are ready before earlier ones, and each
// file must still hold its own entry.
TEST_F(FolderExport, ManyEntriesMadeAtOnceEachGoToTheirOwnFile)
{
    Outline many;
    for (int i = 0; i < 40; ++i) {
        QString text = QStringLiteral("entry %1 www.example.com/%1").arg(i);
        if (i % 7 == 0)
            text += QStringLiteral("\nlong paragraph").repeated(400);
        many.appendEntry(nullptr, QStringLiteral("Same"))->setContentLines(storedBody(text));
    }
    for (ExportFormat format : {ExportFormat::Docx, ExportFormat::Html}) {
        const QString ext = extensionOf(format);
        SCOPED_TRACE(ext.toStdString());
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        const FolderExportResult result = exportToFolder(many, folder.path(), format, font);
        EXPECT_FALSE(result.failed()) << result.errorString.toStdString();
        ASSERT_EQ(result.written, 40);
        for (int i = 0; i < 40; ++i) {
            const QString name = i == 0 ? "Same." + ext : QStringLiteral("Same (%1).").arg(i + 1) + ext;
            EXPECT_EQ(bytesOf(name), entryExportBytes(*many.entryAt(i), format, font)) << name.toStdString();
        }
    }
}

// The progress callback lets events through, and the outline may change while the
// files are made: the export writes the outline as it was when it began, and stops
// cleanly when cancelled with files still being made.
TEST_F(FolderExport, TheOutlineAsItWasIsExportedAndCancellingStopsCleanly)
{
    Outline many;
    for (int i = 0; i < 30; ++i)
        many.appendEntry(nullptr, QStringLiteral("E%1").arg(i))
            ->setContentLines(storedBody(QStringLiteral("body %1 ").arg(i).repeated(50)));
    const QByteArray lastBefore = entryExportBytes(*many.entryAt(29), ExportFormat::Docx, font);
    const FolderExportResult removed =
        exportToFolder(many, folder.path(), ExportFormat::Docx, font, [&](int done, int) {
            // Entries being made and entries not begun yet both go.
            if (done == 5)
                while (many.count() > 6)
                    many.removeEntry(many.entryAt(many.count() - 1));
            return true;
        });
    EXPECT_FALSE(removed.failed()) << removed.errorString.toStdString();
    EXPECT_EQ(removed.written, 30);
    EXPECT_EQ(files().size(), 30);
    EXPECT_EQ(bytesOf(QStringLiteral("E29.docx")), lastBefore);

    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    const FolderExportResult cancelled = exportToFolder(many, folder.path(), ExportFormat::Html, font,
                                                        [](int done, int) { return done < 4; });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.written, 4);
    EXPECT_EQ(files().size(), 4);
}

TEST_F(FolderExport, AFolderGoneHalfWayStopsThereAndKeepsWhatWasWritten)
{
    const QString moved = folder.path() + QStringLiteral("-moved");
    const FolderExportResult result =
        exportToFolder(outline, folder.path(), ExportFormat::Rtf, font, [&](int done, int) {
            if (done == 2) {
                EXPECT_TRUE(QDir().rename(folder.path(), moved));
            }
            return true;
        });
    EXPECT_TRUE(result.failed());
    EXPECT_EQ(result.written, 2);
    EXPECT_EQ(result.errorString, QStringLiteral("No such file or directory"));
    EXPECT_EQ(result.failedPath, QDir(folder.path()).filePath(QStringLiteral("a_b.rtf")));
    EXPECT_EQ(QDir(moved).entryList(QDir::Files, QDir::Name), (QStringList{"Ideas (2).rtf", "Ideas.rtf"}));
    QDir(moved).removeRecursively();
}

TEST_F(FolderExport, CancellingKeepsTheFilesWrittenBefore)
{
    const FolderExportResult result = exportToFolder(
        outline, folder.path(), ExportFormat::Txt, font, [](int done, int) { return done < 3; });
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.failed());
    EXPECT_EQ(result.written, 3);
    EXPECT_EQ(files().size(), 3);
}

TEST_F(FolderExport, AnEmptyOutlineWritesNothing)
{
    Outline empty;
    const FolderExportResult result = exportToFolder(empty, folder.path(), ExportFormat::Docx, font);
    EXPECT_FALSE(result.failed());
    EXPECT_EQ(result.written, 0);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(FolderExport, ASingleFileIsReplacedWholeOrNotAtAll)
{
    const QString path = QDir(folder.path()).filePath(QStringLiteral("one.rtf"));
    ASSERT_TRUE(test::writeFileBytes(path, "old"));
    QString error;
    EXPECT_TRUE(writeExportFile(path, "new", &error));
    EXPECT_EQ(test::readFileBytes(path), "new");
    // A path through a file is no folder: the system says so.
    EXPECT_FALSE(writeExportFile(path + QStringLiteral("/x.rtf"), "new", &error));
    EXPECT_EQ(error.isEmpty(), false);
}

} // namespace
} // namespace bw
