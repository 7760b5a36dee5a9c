/*
 * Tests the exchange between an editor's QTextDocument and a list of text lines holding its RTF.
 * editorContentToLines writes the document with RtfWriter for the system ANSI code page and splits
 * the result into lines. loadLinesIntoEditor reads such lines back, and copyLines copies lines
 * through that code page. sampleDocument builds one document with non-ASCII text, bold, a decimal
 * list and a fixed-width table, and both round-trip tests use it.
 */
#include "core/richtext/content_exchange.h"

#include "core/richtext/rtf_writer.h"
#include "support/document_description.h"
#include "core/text/ansi_code_page.h"
#include "core/text/code_page_codec.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <memory>

#include <gtest/gtest.h>

namespace bw {
namespace {

std::unique_ptr<QTextDocument> sampleDocument()
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Tahoma"), 12));
    QTextCursor cursor(document.get());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // The é is non-ASCII, so it cannot appear as a raw byte in the 7-bit RTF.
    cursor.insertText(QString::fromUtf8("Caf\xc3\xa9 notes "));
    cursor.insertText(QStringLiteral("bold"), bold);
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDecimal);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.createList(list);
    // A 300-character list item gives the writer a long run of text inside a list.
    cursor.insertText(QString(300, QLatin1Char('x')));
    cursor.insertBlock(QTextBlockFormat());
    // A table as the editor holds it once it was read from RTF.
    QTextTableFormat table;
    table.setBorder(1);
    table.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    table.setBorderCollapse(true);
    table.setCellSpacing(0);
    table.setCellPadding(4);
    table.setColumnWidthConstraints(
        {QTextLength(QTextLength::FixedLength, 90), QTextLength(QTextLength::FixedLength, 150)});
    // Only the second cell gets text, so the table also carries an empty cell.
    cursor.insertTable(1, 2, table)
        ->cellAt(0, 1)
        .firstCursorPosition()
        .insertText(QStringLiteral("cell"));
    return document;
}

// A character the system ANSI code page has no byte for.
QChar characterMissingFromAnsiCodePage()
{
    const CodePageCodec codec(systemAnsiCodePage());
    // The candidates come from different scripts, since a single ANSI code page lacks at least
    // some of them. The first one that encodes to nothing is returned, and the snowman is the
    // fallback.
    for (const char16_t candidate : {u'\u0416', u'\u4E2D', u'\u05D0', u'\u0E01'}) {
        if (codec.encodeChar(candidate).isEmpty())
            return QChar(candidate);
    }
    return QChar(u'\u2603');
}

TEST(ContentExchange, EditorContentBecomesTheLinesOfItsRtf)
{
    const auto document = sampleDocument();
    const QStringList lines = editorContentToLines(*document);
    ASSERT_GT(lines.size(), 3);
    QByteArray joined;
    for (const QString &line : lines) {
        EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')));
        // toLatin1 loses nothing here only because every written byte is 7-bit.
        joined += line.toLatin1() + "\r\n";
    }
    // The RTF is 7-bit, so the lines joined with CR LF are exactly the bytes written.
    EXPECT_EQ(joined, RtfWriter(systemAnsiCodePage()).write(*document));
    EXPECT_TRUE(lines.first().startsWith(
        QStringLiteral("{\\rtf1\\ansi\\ansicpg%1").arg(systemAnsiCodePage())));
    EXPECT_EQ(lines.last(), QStringLiteral("}"));
}

TEST(ContentExchange, LinesLoadBackIntoTheSameDocument)
{
    const auto document = sampleDocument();
    const QStringList lines = editorContentToLines(*document);

    QTextDocument editor;
    // Both documents start from the same default font, so only what the RTF carries can differ.
    editor.setDefaultFont(document->defaultFont());
    loadLinesIntoEditor(lines, editor);
    EXPECT_EQ(test::describeDocument(editor).toStdString(),
              test::describeDocument(*document).toStdString());
    // Selecting away and back without an edit stores the same lines again.
    EXPECT_EQ(editorContentToLines(editor), lines);
}

TEST(ContentExchange, LoadingWhatIsNotRtfOrNothing)
{
    QTextDocument editor;
    // Lines that are not RTF load as plain text joined by newlines. Only the start of the text is
    // checked.
    loadLinesIntoEditor({QStringLiteral("just text"), QStringLiteral("second line")}, editor);
    const QString loaded = editor.toPlainText();
    EXPECT_TRUE(loaded.startsWith(QStringLiteral("just text\nsecond line")))
        << loaded.toStdString();

    // An empty list loads nothing: the editor keeps what it holds.
    loadLinesIntoEditor({}, editor);
    EXPECT_EQ(editor.toPlainText(), loaded);
}

TEST(ContentExchange, CopyLinesGoesThroughTheAnsiCodePage)
{
    const QChar missing = characterMissingFromAnsiCodePage();
    struct Case
    {
        const char *name;
        QStringList source;
        QStringList expected;
    };
    const QList<Case> cases{
        {"rtf lines",
         {QStringLiteral("{\\rtf1"), QStringLiteral("\\par}")},
         {QStringLiteral("{\\rtf1"), QStringLiteral("\\par}")}},
        {"none", {}, {}},
        {"one empty line", {QString()}, {QString()}},
        {"empty lines kept",
         {QStringLiteral("a"), QString(), QString()},
         {QStringLiteral("a"), QString(), QString()}},
        {"line breaks inside lines split them",
         {QStringLiteral("a\rb"), QStringLiteral("c\nd"), QStringLiteral("e\r\nf")},
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
          QStringLiteral("e"), QStringLiteral("f")}},
        {"characters outside the code page",
         {QStringLiteral("x") + missing + QStringLiteral("y")},
         {QStringLiteral("x?y")}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // The target is filled with old content first, so each case, the empty ones included,
        // shows that copyLines replaces the target rather than appending to it.
        QStringList target{QStringLiteral("old"), QStringLiteral("content")};
        copyLines(test.source, target);
        EXPECT_EQ(target, test.expected);
    }
}

} // namespace
} // namespace bw
