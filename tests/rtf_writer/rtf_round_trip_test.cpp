// What the writer writes, the reader reads back as the same document, and writing that
// again gives the same bytes: an entry's body must survive any number of saves.
#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_reader.h"
#include "core/richtext/rtf_to_text.h"
#include "core/richtext/rtf_writer.h"
#include "support/document_description.h"
#include "rtf_writer/rtf_test_scanner.h"
#include "support/editor_documents.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <functional>
#include <memory>
#include <random>

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::describeDocument;
using test::editorDocument;
using test::editorSamples;
using test::kEditorFont;

QByteArray fixture(const QString &name)
{
    return test::readFileBytes(QStringLiteral(BRANCHWISE_FIXTURES "/rtf/") + name);
}


std::unique_ptr<QTextDocument> readRtf(const QByteArray &rtf)
{
    auto document = editorDocument();
    RtfReader reader;
    EXPECT_TRUE(reader.read(rtf, *document)) << reader.errorString().toStdString();
    return document;
}

// The format of the first character of `text` in the document.
QTextCharFormat formatAt(const QTextDocument &document, const char *text)
{
    const QTextCursor found = document.find(QString::fromUtf8(text));
    if (found.isNull()) {
        ADD_FAILURE() << "text not found: " << text;
        return {};
    }
    QTextCursor cursor(found);
    cursor.setPosition(found.selectionStart() + 1);
    return cursor.charFormat();
}


TEST(RtfRoundTrip, EditorDocumentsReadBackTheSameAndWriteTheSameBytes)
{
    for (const test::EditorSample &sample : editorSamples()) {
        SCOPED_TRACE(sample.name);
        const auto original = editorDocument();
        QTextCursor cursor(original.get());
        sample.build(cursor);

        const QByteArray written = RtfWriter(1252).write(*original);
        ASSERT_TRUE(test::isWellFormedRtf(written));
        const auto read = readRtf(written);
        EXPECT_EQ(describeDocument(*read).toStdString(), describeDocument(*original).toStdString());
        EXPECT_EQ(RtfWriter(1252).write(*read).toStdString(), written.toStdString());
        // Search and text export see the stored body through the text converter.
        EXPECT_EQ(RtfToText::convert(written).toStdString(),
                  richtext::documentPlainText(*original).toStdString());
    }
}


TEST(RtfRoundTrip, RandomDocumentsReadBackTheSameAndWriteTheSameBytes)
{
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        const auto original = editorDocument();
        QTextCursor cursor(original.get());
        test::buildRandomDocument(cursor, seed, 25);

        const QByteArray written = RtfWriter(1252).write(*original);
        ASSERT_TRUE(test::isWellFormedRtf(written));
        const auto read = readRtf(written);
        ASSERT_EQ(describeDocument(*read).toStdString(), describeDocument(*original).toStdString());
        ASSERT_EQ(RtfWriter(1252).write(*read).toStdString(), written.toStdString());
        ASSERT_EQ(RtfToText::convert(written).toStdString(),
                  richtext::documentPlainText(*original).toStdString());
    }
}

// A table nested in a cell is followed by one more paragraph of that cell, the one \cell
// ends. Left empty, it still carries its list or its alignment through every save.
TEST(RtfRoundTrip, EmptyParagraphAfterANestedTableKeepsItsFormat)
{
    struct Case
    {
        const char *name;
        std::function<void(QTextCursor &)> format;
    };
    const QList<Case> cases{
        {"list item", [](QTextCursor &c) { c.createList(QTextListFormat::ListDisc); }},
        {"centred",
         [](QTextCursor &c) {
             QTextBlockFormat centred;
             centred.setAlignment(Qt::AlignHCenter);
             c.setBlockFormat(centred);
         }},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        const auto original = editorDocument();
        QTextCursor cursor(original.get());
        QTextTable *outer = test::insertEditorTable(cursor, 1, 2);
        QTextCursor inCell = outer->cellAt(0, 0).lastCursorPosition();
        test::insertEditorTable(inCell, 1, 1);
        QTextCursor afterNested = outer->cellAt(0, 0).lastCursorPosition();
        ASSERT_TRUE(afterNested.block().text().isEmpty());
        test.format(afterNested);

        const QByteArray written = RtfWriter(1252).write(*original);
        const auto read = readRtf(written);
        EXPECT_EQ(describeDocument(*read).toStdString(), describeDocument(*original).toStdString());
        EXPECT_EQ(RtfWriter(1252).write(*read).toStdString(), written.toStdString());
    }
}

// What a paste from a web page leaves in the editor: a heading's size relative to the
// editor's font, small capitals and letter spacing. The first save must keep them.
TEST(RtfRoundTrip, PastedHtmlKeepsHeadingSizeSmallCapitalsAndLetterSpacing)
{
    const auto original = editorDocument();
    original->setHtml(QStringLiteral(
        "<h1>Heading</h1><p><span style=\"font-variant: small-caps\">Small capitals</span> "
        "<span style=\"letter-spacing: 3px\">spaced out</span> "
        "<font size=\"+2\">bigger</font> normal</p>"));
    const QByteArray written = RtfWriter(1252).write(*original);
    const auto read = readRtf(written);
    EXPECT_EQ(RtfWriter(1252).write(*read).toStdString(), written.toStdString());

    struct Probe
    {
        const char *text;
        qreal pointSize;
        QFont::Capitalization capitals;
        qreal letterSpacing;
    };
    const qreal base = kEditorFont.pointSizeF();
    // Qt's scale for <h1> and size +2, against the document's font.
    const Probe probes[] = {{"Heading", base * 2, QFont::MixedCase, 0},
                            {"Small capitals", base, QFont::SmallCaps, 0},
                            {"spaced out", base, QFont::MixedCase, 3},
                            {"bigger", base * 1.5, QFont::MixedCase, 0},
                            {"normal", base, QFont::MixedCase, 0}};
    for (const Probe &probe : probes) {
        SCOPED_TRACE(probe.text);
        const QTextCharFormat before = formatAt(*original, probe.text);
        const QTextCharFormat after = formatAt(*read, probe.text);
        // What the editor shows before the save ...
        EXPECT_DOUBLE_EQ(before.font().pointSizeF(), probe.pointSize);
        EXPECT_EQ(before.fontCapitalization(), probe.capitals);
        EXPECT_DOUBLE_EQ(before.font().letterSpacing(), probe.letterSpacing);
        // ... it shows after it.
        EXPECT_DOUBLE_EQ(after.font().pointSizeF(), probe.pointSize);
        EXPECT_EQ(after.fontCapitalization(), probe.capitals);
        EXPECT_DOUBLE_EQ(after.font().letterSpacing(), probe.letterSpacing);
    }
    EXPECT_EQ(formatAt(*read, "Heading").fontWeight(), QFont::Bold);
}

// Foreign RTF without \fs is 12 points, however small the editor's own font: the first
// save writes 12 points, and our RTF reads back the same.
TEST(RtfRoundTrip, ForeignTextWithoutSizeIsSavedAtTwelvePoints)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Tahoma"), 9));
    RtfReader().read("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Hello\\par"
                     "\\pard\\plain world\\par}",
                     *document);
    EXPECT_DOUBLE_EQ(formatAt(*document, "Hello").font().pointSizeF(), 12);
    EXPECT_DOUBLE_EQ(formatAt(*document, "world").font().pointSizeF(), 12);
    const QByteArray written = RtfWriter(1252).write(*document);
    EXPECT_TRUE(written.contains("\\fs24"));
    EXPECT_FALSE(written.contains("\\fs18"));
    auto again = std::make_unique<QTextDocument>();
    again->setDefaultFont(document->defaultFont());
    RtfReader().read(written, *again);
    EXPECT_EQ(RtfWriter(1252).write(*again), written);
}

TEST(RtfRoundTrip, DoubleByteCodePageRoundTripsToo)
{
    const auto original = editorDocument();
    QTextCursor cursor(original.get());
    cursor.insertText(QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e text \xd0\x96 "
                                        "caf\xc3\xa9 \xf0\x9f\x98\x80 \xe3\x81\x82"));
    const QByteArray written = RtfWriter(932).write(*original);
    ASSERT_TRUE(test::isWellFormedRtf(written));
    const auto read = readRtf(written);
    EXPECT_EQ(read->toPlainText(), original->toPlainText());
    EXPECT_EQ(RtfWriter(932).write(*read), written);
}

// Bodies written by other programs: once read, our RTF of them reads back the same and
// is stable from the first save on.
TEST(RtfRoundTrip, CorpusDocumentsSurviveOurWriter)
{
    const QStringList names =
        QDir(QStringLiteral(BRANCHWISE_FIXTURES "/rtf")).entryList({QStringLiteral("*.rtf")});
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const auto imported = readRtf(fixture(name));
        const QByteArray written = RtfWriter(1252).write(*imported);
        EXPECT_TRUE(test::isWellFormedRtf(written));
        const auto read = readRtf(written);
        EXPECT_EQ(describeDocument(*read).toStdString(), describeDocument(*imported).toStdString());
        EXPECT_EQ(RtfWriter(1252).write(*read).toStdString(), written.toStdString());
    }
}

} // namespace
} // namespace bw
