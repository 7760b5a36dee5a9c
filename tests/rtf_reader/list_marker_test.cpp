// List items in plain text: each starts with the marker the editor draws for it and a
// tab, in the document's text, in RtfToText's and in what the command line prints.
#include "rtf_test_helpers.h"

#include "core/document/document_file.h"
#include "core/document/outline.h"
#include "core/richtext/list_marker.h"
#include "core/richtext/rtf_document_tables.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <QTextList>
#include <QTextTable>

namespace bw::test {
namespace {

QTextListFormat listFormat(QTextListFormat::Style style, const QString &prefix = {},
                           const QString &suffix = {})
{
    QTextListFormat format;
    format.setStyle(style);
    if (!prefix.isEmpty())
        format.setNumberPrefix(prefix);
    if (!suffix.isEmpty())
        format.setNumberSuffix(suffix);
    return format;
}

// The numbers must be the editor's own: QTextList numbers the items it draws.
TEST(ListMarker, NumbersItemsAsTheEditorDoes)
{
    const QList<QTextListFormat> formats{
        listFormat(QTextListFormat::ListDecimal),
        listFormat(QTextListFormat::ListLowerAlpha, {}, QStringLiteral(")")),
        listFormat(QTextListFormat::ListUpperAlpha),
        listFormat(QTextListFormat::ListLowerRoman, QStringLiteral("("), QStringLiteral(")")),
        listFormat(QTextListFormat::ListUpperRoman, QStringLiteral("Step "), QStringLiteral(":")),
    };
    for (const QTextListFormat &format : formats) {
        SCOPED_TRACE(int(format.style()));
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextList *list = cursor.createList(format);
        // Past z and past the short Roman numerals: aa, xl, xlix ...
        for (int i = 1; i < 60; ++i) {
            cursor.insertBlock();
            list->add(cursor.block());
        }
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(richtext::listMarker(format, i + 1).toStdString(),
                      list->itemText(list->item(i)).toStdString());
    }
}

TEST(ListMarker, BulletsAreTheCharactersOfTheirStyle)
{
    for (const auto style :
         {QTextListFormat::ListDisc, QTextListFormat::ListCircle, QTextListFormat::ListSquare}) {
        // The same character the RTF writer names as the level's bullet.
        EXPECT_EQ(richtext::listMarker(listFormat(style), 7),
                  QString(QChar(RtfDocumentTables::bulletFor(style))));
    }
    EXPECT_EQ(richtext::listMarker(listFormat(QTextListFormat::ListDisc), 1),
              QString::fromUtf8("•"));
}

// One list continues across a table and other paragraphs; items in cells count in
// document order.
TEST(ListMarker, DocumentPlainTextNumbersEachListInDocumentOrder)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextList *steps = cursor.createList(listFormat(QTextListFormat::ListDecimal));
    cursor.insertText(QStringLiteral("one"));
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("between"));
    QTextTable *table = cursor.insertTable(1, 2);
    QTextCursor cell = table->cellAt(0, 1).firstCursorPosition();
    cell.insertText(QStringLiteral("in cell"));
    steps->add(cell.block());
    cursor.setPosition(table->lastPosition() + 1);
    cursor.insertText(QStringLiteral("three"));
    steps->add(cursor.block());
    cursor.insertBlock(QTextBlockFormat());
    cursor.createList(listFormat(QTextListFormat::ListSquare));
    cursor.insertText(QStringLiteral("square"));
    EXPECT_EQ(richtext::documentPlainText(document).toStdString(),
              "1.\tone\nbetween\n\n2.\tin cell\n3.\tthree\n▪\tsquare");
}

const QByteArray kLists =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}"
    "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\u8226 ?;}}\\listid1}"
    "{\\list{\\listlevel\\levelnfc2{\\leveltext\\'03(\\'00);}}"
    "{\\listlevel\\levelnfc3{\\leveltext\\'02\\'01.;}}\\listid2}}"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}"
    "\\pard\\ls1 bullet\\par\\pard\\ls2 first\\par\\pard\\ls2\\ilvl1 sub\\par"
    "\\pard\\ls2 second\\par\\pard plain\\par}";

TEST(ListMarker, ListsOfRtfShowTheirLevelText)
{
    const auto document = readRtf(kLists); // checks RtfToText against the document too
    EXPECT_EQ(RtfToText::convert(kLists).toStdString(),
              "•\tbullet\n(i)\tfirst\nA.\tsub\n(ii)\tsecond\nplain");
}

TEST(ListMarker, CommandLineTextShowsTheMarkers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lists.bwn"));
    Outline outline;
    outline.appendEntry(nullptr, QStringLiteral("Lists"))
        ->setContentText(QString::fromLatin1(kLists));
    ASSERT_TRUE(saveDocumentFile(outline, path));
    const ProcessResult shown =
        runCli({QStringLiteral("show"), path, QStringLiteral("0"), QStringLiteral("--text")});
    EXPECT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(shown.out).toStdString(),
              "•\tbullet\n(i)\tfirst\nA.\tsub\n(ii)\tsecond\nplain\n");
}

} // namespace
} // namespace bw::test
