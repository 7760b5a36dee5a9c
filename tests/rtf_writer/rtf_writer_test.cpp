/*
 * Tests the RTF writer by building QTextDocuments through a cursor, writing them with RtfWriter
 * and checking the bytes with the scanner helpers rather than with an RTF reader. Most tests build
 * a document in a lambda through documentWith, which sets the Tahoma 12 default font, so every run
 * starts "\plain\f0\fs24" (half-points: 12 × 2 = 24). Checks either search for exact control-word
 * sequences, usually in bodyOf so header tables cannot match, or compare visibleText with the text
 * that was inserted. Table-driven tests name each case with SCOPED_TRACE, so a failure shows the
 * case that broke.
 */
#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_writer.h"
#include "rtf_writer/rtf_test_scanner.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::isWellFormedRtf;
using test::visibleText;

// Reads a fixture file from the rtf folder under the BRANCHWISE_FIXTURES directory that the build
// passes in.
QByteArray corpusFile(const char *name)
{
    return test::readFileBytes(QStringLiteral(BRANCHWISE_FIXTURES "/rtf/") + QLatin1String(name));
}

// Every document built here gets the same default font, so expected strings can rely on font 0
// being Tahoma and on the default size being written as \fs24.
std::unique_ptr<QTextDocument> documentWith(const std::function<void(QTextCursor &)> &build)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Tahoma"), 12));
    QTextCursor cursor(document.get());
    build(cursor);
    return document;
}

// The default code page is 1252, so tests that pass none expect Western fallback bytes and
// \fcharset0.
QByteArray rtfOf(const QTextDocument &document, int codePage = 1252)
{
    return RtfWriter(codePage).write(document);
}

QByteArray rtfOf(const std::function<void(QTextCursor &)> &build, int codePage = 1252)
{
    return rtfOf(*documentWith(build), codePage);
}

// The body of a document after its header tables: where the text's own words are.
QByteArray bodyOf(const QByteArray &rtf)
{
    // The search starts at the first \pard, so the font, colour and list tables and the \rtf1
    // header are all skipped; with no paragraph at all the result is empty and every contains()
    // check on it fails.
    const qsizetype at = rtf.indexOf("\\pard");
    return at < 0 ? QByteArray() : rtf.mid(at);
}

void insertPicture(QTextCursor &cursor, const QByteArray &data, richtext::PictureType type,
                   QSizeF displaySize = {})
{
    // The picture carries raw bytes, their kind and an optional display size; an empty QSizeF
    // leaves the writer to use the image's own size (see the 120x80 PNG giving goal 1800x1200
    // twips).
    richtext::Picture picture;
    picture.data = data;
    picture.type = type;
    picture.displaySize = displaySize;
    // addPicture registers the picture with the document, and its result is what the cursor
    // inserts as the image.
    cursor.insertImage(richtext::addPicture(*cursor.document(), picture));
}

// A document with every kind of content the writer handles.
std::unique_ptr<QTextDocument> everythingDocument()
{
    // Holds plain and bold coloured text with braces, a backslash and non-ASCII characters
    // including one outside the Basic Multilingual Plane, a centred paragraph, a two-item decimal
    // list, a 2x2 table with a nested 1x2 table in its last cell, a hyperlink and a PNG picture.
    return documentWith([](QTextCursor &cursor) {
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setForeground(QColor(0x12, 0x34, 0x56));
        cursor.insertText(QStringLiteral("Plain "));
        cursor.insertText(QString::fromUtf8("b\xc3\xb6ld {x} \\ \xe2\x82\xac \xf0\x9f\x98\x80"),
                          bold);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        cursor.insertBlock(centred);
        cursor.insertText(QStringLiteral("centred"));
        cursor.insertBlock(QTextBlockFormat());
        QTextListFormat listFormat;
        listFormat.setStyle(QTextListFormat::ListDecimal);
        cursor.insertList(listFormat);
        cursor.insertText(QStringLiteral("first"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("second"));
        // An empty block format here ends the list before the table; the next insertBlock would
        // otherwise stay in the list.
        cursor.insertBlock(QTextBlockFormat());
        QTextTable *table = cursor.insertTable(2, 2);
        table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("cell"));
        table->cellAt(1, 1).firstCursorPosition().insertTable(1, 2);
        // Inserting the tables left the cursor inside them; moving to the end puts the link and
        // picture after the outer table.
        cursor.movePosition(QTextCursor::End);
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(QStringLiteral("https://example.org/"));
        cursor.insertText(QStringLiteral("link"), link);
        insertPicture(cursor, corpusFile("pic1.png"), richtext::PictureType::Png);
    });
}

TEST(RtfWriterOutput, EveryDocumentIsWellFormedSevenBitRtfWithShortCrLfLines)
{
    const QString longWord(1000, QLatin1Char('x'));
    QString longSentence;
    for (int i = 0; i < 300; ++i)
        longSentence += QStringLiteral("word%1 ").arg(i);
    const QString longNonAscii = QString(400, QChar(0x00E9)) + QString(300, QChar(0x4E2D));

    struct Case
    {
        const char *name;
        std::function<void(QTextCursor &)> build;
    };
    const QList<Case> cases{
        {"empty", [](QTextCursor &) {}},
        {"one word without spaces", [&](QTextCursor &c) { c.insertText(longWord); }},
        {"long sentence", [&](QTextCursor &c) { c.insertText(longSentence); }},
        {"long non-ASCII", [&](QTextCursor &c) { c.insertText(longNonAscii); }},
        {"many bold toggles",
         [&](QTextCursor &c) {
             QTextCharFormat bold;
             bold.setFontWeight(QFont::Bold);
             // Alternating plain and bold runs make 200 separate groups, so line breaks must also
             // fall between groups.
             for (int i = 0; i < 200; ++i)
                 c.insertText(QStringLiteral("w%1 ").arg(i), i % 2 ? bold : QTextCharFormat());
         }},
        {"braces and backslashes",
         [](QTextCursor &c) { c.insertText(QStringLiteral("{}\\{\\}\\\\ \\par {\\rtf1}")); }},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_TRUE(isWellFormedRtf(rtfOf(test.build)));
    }
    const QByteArray everything = rtfOf(*everythingDocument());
    EXPECT_TRUE(isWellFormedRtf(everything));
    // The same long non-ASCII text in Central European, Cyrillic and the four East Asian code
    // pages, so single- and double-byte fallbacks are both checked.
    for (int codePage : {1250, 1251, 932, 936, 949, 950}) {
        SCOPED_TRACE(codePage);
        EXPECT_TRUE(
            isWellFormedRtf(rtfOf([&](QTextCursor &c) { c.insertText(longNonAscii); }, codePage)));
    }
}

TEST(RtfWriterOutput, LineBreaksNeverChangeTheText)
{
    QString text;
    // 400 repetitions make the output far longer than one line; the tab, the double space, ü and
    // U+2028 each have their own escape, and any space the writer added or lost at a line break
    // would show in the comparison below.
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("a%1\t b  ").arg(i) + QChar(0x00FC) + QChar(0x2028);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    const auto document = documentWith([&](QTextCursor &c) {
        c.insertText(text);
        c.insertText(QStringLiteral(" 12 34 "), italic);
    });
    const QByteArray rtf = rtfOf(*document);
    ASSERT_TRUE(isWellFormedRtf(rtf));
    // visibleText turns \tab back into '\t' and \line into U+2028, so the text read back must
    // equal the input exactly.
    EXPECT_EQ(visibleText(rtf, 1252), text + QStringLiteral(" 12 34 "));
}

TEST(RtfWriterOutput, IsDeterministic)
{
    const auto document = everythingDocument();
    // Writing the same document twice and writing a clone of it must give identical bytes.
    const QByteArray first = rtfOf(*document);
    EXPECT_EQ(first, rtfOf(*document));
    const std::unique_ptr<QTextDocument> copy(document->clone());
    EXPECT_EQ(first, rtfOf(*copy));
}

TEST(RtfWriterOutput, HeaderDeclaresCodePageAndMatchingFontCharset)
{
    struct Case
    {
        int codePage;
        const char *charset;
    };
    // Each code page must bring its own \fcharset on the default font: 0 for 1252, 238 for 1250,
    // 204 for 1251, 128 for 932 and 134 for 936.
    for (const Case &test :
         {Case{1252, "\\fcharset0 "}, Case{1250, "\\fcharset238 "}, Case{1251, "\\fcharset204 "},
          Case{932, "\\fcharset128 "}, Case{936, "\\fcharset134 "}}) {
        SCOPED_TRACE(test.codePage);
        const QByteArray rtf = rtfOf([](QTextCursor &c) { c.insertText("x"); }, test.codePage);
        EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg" + QByteArray::number(test.codePage)));
        EXPECT_TRUE(rtf.contains("{\\f0\\fnil" + QByteArray(test.charset) + "Tahoma;}"));
    }
}

TEST(RtfWriterText, CharactersAreEscapedWithFallbacksInTheDeclaredCodePage)
{
    struct Case
    {
        int codePage;
        QString text;
        QByteArray expected;
    };
    const QList<Case> cases{
        {1252, QStringLiteral("a\\b{c}d"), "a\\\\b\\{c\\}d"},
        {1252, QStringLiteral("x\ty"), "x\\tab y"},
        {1252, QString(QChar(0x2028)), "\\line"},
        {1252, QString(QChar(0x00E9)), "\\u233\\'e9"},
        {1252, QString(QChar(0x20AC)), "\\u8364\\'80"},
        // Cyrillic is missing from 1252: a question mark as a byte, never a literal '?'.
        {1252, QString(QChar(0x0416)), "\\u1046\\'3f"},
        {1251, QString(QChar(0x0416)), "\\u1046\\'c6"},
        {1250, QString(QChar(0x0159)), "\\u345\\'f8"},
        // Above U+7FFF N is negative, as RTF's signed 16-bit numbers are.
        {1252, QString(QChar(0xFB01)), "\\u-1279\\'3f"},
        {932, QString(QChar(0x3042)), "\\uc2\\u12354\\'82\\'a0"},
        {936, QString(QChar(0x4E2D)), "\\uc2\\u20013\\'d6\\'d0"},
        {949, QString(QChar(0xD55C)), "\\uc2\\u-10916\\'c7\\'d1"},
        {932, QString(QChar(0x0416)), "\\uc2\\u1046\\'84\\'47"},
        // Outside the Basic Multilingual Plane: the two surrogates, each with its '?'.
        {1252, QString::fromUtf8("\xf0\x9f\x98\x80"), "\\u-10179\\'3f\\u-8704\\'3f"},
        {932, QString::fromUtf8("\xf0\x9f\x98\x80"), "\\u-10179\\'3f\\u-8704\\'3f"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.text.toStdString() + " in " + std::to_string(test.codePage));
        const QByteArray rtf =
            rtfOf([&](QTextCursor &c) { c.insertText(test.text); }, test.codePage);
        // The body is printed on failure so the actual escapes can be compared with the expected
        // ones.
        EXPECT_TRUE(bodyOf(rtf).contains(test.expected)) << bodyOf(rtf).toStdString();
        EXPECT_TRUE(isWellFormedRtf(rtf));
        EXPECT_EQ(visibleText(rtf, test.codePage), test.text);
    }
}

TEST(RtfWriterText, ControlCharactersAreLeftOut)
{
    QString text = QStringLiteral("a");
    // Every C0 control except tab, LF and CR goes between "a" and "b"; none of them may reach the
    // output, so the run must read exactly "ab" followed by \tab and "c".
    for (char16_t control = 0; control < 0x20; ++control) {
        if (control != '\t' && control != '\n' && control != '\r')
            text += QChar(control);
    }
    text += QStringLiteral("b\tc");
    const QByteArray rtf = rtfOf([&](QTextCursor &c) { c.insertText(text); });
    EXPECT_TRUE(isWellFormedRtf(rtf));
    EXPECT_TRUE(bodyOf(rtf).contains("{\\plain\\f0\\fs24 ab\\tab c}")) << bodyOf(rtf).toStdString();
}

TEST(RtfWriterText, FallbackByteCountFollowsTheCharacters)
{
    // Single- and double-byte fallbacks mixed in one run: \uc changes with them.
    const QString text = QString::fromUtf8("a\xe3\x81\x82"
                                           "b\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80z");
    const QByteArray rtf = rtfOf([&](QTextCursor &c) { c.insertText(text); }, 932);
    EXPECT_TRUE(isWellFormedRtf(rtf));
    EXPECT_EQ(visibleText(rtf, 932), text);
    EXPECT_TRUE(bodyOf(rtf).contains("\\uc1")) << bodyOf(rtf).toStdString();
}

TEST(RtfWriterFormats, CharacterFormatsBecomeControlWords)
{
    struct Case
    {
        const char *name;
        std::function<void(QTextCharFormat &)> set;
        QByteArray expected;
    };
    // Colour 17 and font 1 are the first entries added after the sixteen fixed colours and the
    // default font 0; 10.5 pt is written as 21 half-points.
    const QList<Case> cases{
        {"bold", [](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); }, "\\b"},
        {"italic", [](QTextCharFormat &f) { f.setFontItalic(true); }, "\\i"},
        {"underline", [](QTextCharFormat &f) { f.setFontUnderline(true); }, "\\ul"},
        {"strike", [](QTextCharFormat &f) { f.setFontStrikeOut(true); }, "\\strike"},
        {"superscript",
         [](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); },
         "\\super"},
        {"subscript",
         [](QTextCharFormat &f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); },
         "\\sub"},
        {"size", [](QTextCharFormat &f) { f.setFontPointSize(10.5); }, "\\fs21"},
        {"family", [](QTextCharFormat &f) { f.setFontFamilies({QStringLiteral("Courier New")}); },
         "\\f1"},
        {"colour", [](QTextCharFormat &f) { f.setForeground(QColor(1, 2, 3)); }, "\\cf17"},
        {"highlight yellow", [](QTextCharFormat &f) { f.setBackground(QColor(255, 255, 0)); },
         "\\highlight7"},
        {"other background", [](QTextCharFormat &f) { f.setBackground(QColor(1, 2, 3)); },
         "\\chcbpat17\\cb17"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        QTextCharFormat format;
        test.set(format);
        const QByteArray rtf = rtfOf([&](QTextCursor &c) {
            c.insertText(QStringLiteral("plain "));
            c.insertText(QStringLiteral("styled"), format);
        });
        const QByteArray body = bodyOf(rtf);
        // The styled run is the last group: from the last '{' to the end of "styled}", whose 7
        // characters the +7 takes in.
        const QByteArray styledRun = body.mid(body.lastIndexOf('{'), body.lastIndexOf("styled}") +
                                                                         7 - body.lastIndexOf('{'));
        // The word must be followed by a space or another backslash, so that "\cf17" cannot be
        // matched by a longer number or word that begins the same way.
        EXPECT_TRUE(styledRun.contains(test.expected + ' ') ||
                    styledRun.contains(test.expected + '\\'))
            << styledRun.toStdString();
        EXPECT_TRUE(styledRun.endsWith("styled}")) << styledRun.toStdString();
        // The plain run carries none of it.
        const QByteArray plainRun =
            body.mid(body.indexOf('{'), body.indexOf('}') + 1 - body.indexOf('{'));
        EXPECT_FALSE(plainRun.contains(test.expected + ' ')) << plainRun.toStdString();
        EXPECT_TRUE(plainRun.startsWith("{\\plain\\f0\\fs24 plain")) << plainRun.toStdString();
    }
}

TEST(RtfWriterFormats, FontTableListsFamiliesInOrderOfUse)
{
    QTextCharFormat arial, courier;
    arial.setFontFamilies({QStringLiteral("Arial")});
    courier.setFontFamilies({QString::fromUtf8("Courier \xc3\x9c")});
    // Courier is used first and twice, Arial second: the table must list each family once, in
    // order of first use after Tahoma as \f0.
    const QByteArray rtf = rtfOf([&](QTextCursor &c) {
        c.insertText("a", courier);
        c.insertText("b", arial);
        c.insertText("c", courier);
    });
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}"
                             "{\\f1\\fnil\\fcharset0 Courier \\u220\\'dc;}"
                             "{\\f2\\fnil\\fcharset0 Arial;}}"))
        << rtf.left(300).toStdString();
}

TEST(RtfWriterFormats, HighlightColoursHoldTheirFixedPlacesInTheColourTable)
{
    // The sixteen highlight colours in order; colorTable leaves out entry 0, so expected[n − 1] is
    // table entry n.
    const QList<QRgb> expected{0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFF00FF, 0xFF0000,
                               0xFFFF00, 0xFFFFFF, 0x000080, 0x008080, 0x008000, 0x800080,
                               0x800000, 0x808000, 0x808080, 0xC0C0C0};
    const QByteArray plain = rtfOf([](QTextCursor &c) { c.insertText("x"); });
    QList<QRgb> table = test::colorTable(plain);
    // Only the RGB bits are compared; the mask drops the alpha byte colorTable may carry.
    for (QRgb &rgb : table)
        rgb &= 0xFFFFFF;
    // Even a document with no colours written carries all sixteen fixed entries.
    EXPECT_EQ(table, expected);

    // Each highlight colour is written as its own \highlightN, and N is its table entry.
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE(n);
        QTextCharFormat marked;
        // Yellow, the seventh entry, must give \highlight7 and blue the second \highlight2; white
        // is the eighth entry.
        marked.setBackground(QColor::fromRgb(expected[n - 1]));
        const QByteArray rtf = rtfOf([&](QTextCursor &c) { c.insertText("x", marked); });
        if (n == 8) // white: not a highlight to every reader, so written as shading
            EXPECT_TRUE(bodyOf(rtf).contains("\\chcbpat8\\cb8")) << bodyOf(rtf).toStdString();
        else
            EXPECT_TRUE(bodyOf(rtf).contains("\\highlight" + QByteArray::number(n) + ' '));
        // Using a highlight colour must never add a new table entry.
        EXPECT_EQ(test::colorTable(rtf).size(), 16);
    }
}

TEST(RtfWriterFormats, ParagraphFormatsBecomeControlWords)
{
    struct Case
    {
        const char *name;
        std::function<void(QTextBlockFormat &)> set;
        QByteArray expected;
    };
    // Block lengths are pixels written as twips at 15 per pixel: margin 20 → \li300, each indent
    // level 600 (2 → 1200), right 10 → 150, first line −8 → −120, top 4 → 60, bottom 6 → 90.
    const QList<Case> cases{
        {"centre", [](QTextBlockFormat &f) { f.setAlignment(Qt::AlignHCenter); }, "\\qc"},
        {"right", [](QTextBlockFormat &f) { f.setAlignment(Qt::AlignRight); }, "\\qr"},
        {"justify", [](QTextBlockFormat &f) { f.setAlignment(Qt::AlignJustify); }, "\\qj"},
        {"left margin", [](QTextBlockFormat &f) { f.setLeftMargin(20); }, "\\li300"},
        {"indent level", [](QTextBlockFormat &f) { f.setIndent(2); }, "\\li1200"},
        {"right margin", [](QTextBlockFormat &f) { f.setRightMargin(10); }, "\\ri150"},
        {"first line", [](QTextBlockFormat &f) { f.setTextIndent(-8); }, "\\fi-120"},
        {"space before", [](QTextBlockFormat &f) { f.setTopMargin(4); }, "\\sb60"},
        {"space after", [](QTextBlockFormat &f) { f.setBottomMargin(6); }, "\\sa90"},
        {"one and a half lines",
         [](QTextBlockFormat &f) { f.setLineHeight(150, QTextBlockFormat::ProportionalHeight); },
         "\\sl360\\slmult1"},
        {"exact height",
         [](QTextBlockFormat &f) { f.setLineHeight(20, QTextBlockFormat::FixedHeight); },
         "\\sl-300\\slmult0"},
        {"at least",
         [](QTextBlockFormat &f) { f.setLineHeight(20, QTextBlockFormat::MinimumHeight); },
         "\\sl300\\slmult0"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        QTextBlockFormat format;
        test.set(format);
        const QByteArray rtf = rtfOf([&](QTextCursor &c) {
            c.insertText(QStringLiteral("before"));
            c.insertBlock(format);
            c.insertText(QStringLiteral("formatted"));
        });
        const QByteArray body = bodyOf(rtf);
        // The first paragraph is everything before its \par; searching \pard from 1 skips the
        // \pard that bodyOf starts with and finds the second paragraph's.
        const QByteArray first = body.left(body.indexOf("\\par"));
        const QByteArray second = body.mid(body.indexOf("\\pard", 1));
        // The paragraph word must come right after \pard and end there, not be a prefix of a
        // longer word.
        EXPECT_TRUE(second.startsWith("\\pard" + test.expected + '\\')) << second.toStdString();
        EXPECT_FALSE(first.contains(test.expected)) << first.toStdString();
    }
}

TEST(RtfWriterFormats, PageBreakBeforeABlockIsAPageCharacterBeforeIt)
{
    QTextBlockFormat breakBefore;
    breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    const QByteArray rtf = rtfOf([&](QTextCursor &c) {
        c.insertText(QStringLiteral("first page"));
        c.insertBlock(breakBefore);
        c.insertText(QStringLiteral("second page"));
    });
    // Line ends are dropped so that a break the writer put inside the sequence does not fail the
    // match.
    const QByteArray body = bodyOf(rtf).replace("\r\n", "");
    EXPECT_EQ(body.count("\\page"), 1);
    // \page is written once, after the previous paragraph's \par and before the new block's \pard.
    EXPECT_TRUE(body.contains("first page}\\par \\page\\pard\\plain")) << body.toStdString();
}

TEST(RtfWriterLists, ListsAreWrittenAsListTablesWithMarkerText)
{
    struct Case
    {
        QTextListFormat::Style style;
        QString prefix, suffix;
        QByteArray numberFormat, levelText, firstMarker, secondMarker;
    };
    // \levelnfc23 marks a bullet, 0 decimal, 4 lower and 3 upper letters, 2 lower and 1 upper
    // roman; \leveltext starts with a length byte, and \'00 stands for the level-0 number, so
    // "(\'00)" is 3 characters and begins \'03.
    const QList<Case> cases{
        {QTextListFormat::ListDisc,
         {},
         {},
         "\\levelnfc23",
         "{\\leveltext\\'01\\u8226\\'95;}",
         "\\u8226\\'95",
         "\\u8226\\'95"},
        {QTextListFormat::ListCircle,
         {},
         {},
         "\\levelnfc23",
         "{\\leveltext\\'01\\u9702\\'3f;}",
         "\\u9702\\'3f",
         "\\u9702\\'3f"},
        {QTextListFormat::ListSquare,
         {},
         {},
         "\\levelnfc23",
         "{\\leveltext\\'01\\u9642\\'3f;}",
         "\\u9642\\'3f",
         "\\u9642\\'3f"},
        {QTextListFormat::ListDecimal,
         {},
         {},
         "\\levelnfc0",
         "{\\leveltext\\'02\\'00.;}",
         "1.",
         "2."},
        {QTextListFormat::ListLowerAlpha,
         {},
         QStringLiteral(")"),
         "\\levelnfc4",
         "{\\leveltext\\'02\\'00);}",
         "a)",
         "b)"},
        {QTextListFormat::ListUpperAlpha, QStringLiteral("("), QStringLiteral(")"), "\\levelnfc3",
         "{\\leveltext\\'03(\\'00);}", "(A)", "(B)"},
        {QTextListFormat::ListLowerRoman,
         {},
         {},
         "\\levelnfc2",
         "{\\leveltext\\'02\\'00.;}",
         "i.",
         "ii."},
        {QTextListFormat::ListUpperRoman,
         {},
         {},
         "\\levelnfc1",
         "{\\leveltext\\'02\\'00.;}",
         "I.",
         "II."},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.levelText.toStdString());
        QTextListFormat format;
        format.setStyle(test.style);
        if (!test.prefix.isEmpty())
            format.setNumberPrefix(test.prefix);
        if (!test.suffix.isEmpty())
            format.setNumberSuffix(test.suffix);
        const QByteArray rtf = rtfOf([&](QTextCursor &c) {
            c.insertList(format);
            c.insertText(QStringLiteral("one"));
            c.insertBlock();
            c.insertText(QStringLiteral("two"));
        });
        ASSERT_TRUE(isWellFormedRtf(rtf));
        const QByteArray listTable = rtf.mid(rtf.indexOf("{\\*\\listtable"));
        // \levelnfcn must follow the \levelnfc word with the same value.
        EXPECT_TRUE(listTable.contains(test.numberFormat + "\\levelnfcn")) << rtf.toStdString();
        EXPECT_TRUE(listTable.contains(test.levelText)) << rtf.toStdString();
        // A single list gives one override, ls1, pointing at list 1.
        EXPECT_TRUE(rtf.contains("{\\listoverride\\listid1\\listoverridecount0\\ls1}"));
        const QByteArray body = bodyOf(rtf);
        // Both items carry the list and level words.
        EXPECT_EQ(body.count("\\ls1\\ilvl0"), 2);
        // A control word's delimiting space only where text follows it.
        for (const QByteArray &marker : {test.firstMarker, test.secondMarker}) {
            const QByteArray listText = "{\\listtext\\plain\\f0\\fs24" +
                                        QByteArray(marker.startsWith('\\') ? "" : " ") + marker +
                                        "\\tab}";
            EXPECT_TRUE(body.contains(listText)) << body.toStdString();
        }
    }
}

TEST(RtfWriterLists, NestedListsGetTheirOwnListAndLevelAndTheirIndent)
{
    const QByteArray rtf = rtfOf([](QTextCursor &c) {
        QTextListFormat outer;
        outer.setStyle(QTextListFormat::ListDecimal);
        c.insertList(outer);
        c.insertText(QStringLiteral("outer"));
        QTextListFormat inner;
        inner.setStyle(QTextListFormat::ListDisc);
        // An indent of 2 on the inner list gives its text two indent widths.
        inner.setIndent(2);
        c.insertBlock();
        // createList turns the new block into a second list rather than a second item of the
        // first.
        c.createList(inner);
        c.insertText(QStringLiteral("inner"));
    });
    const QByteArray body = bodyOf(rtf);
    // Text starts after one or two indent widths (40 px = 600 twips); the marker hangs.
    EXPECT_TRUE(body.contains("\\pard\\fi-360\\li600\\ls1\\ilvl0")) << body.toStdString();
    // The inner list is list 2 at level 1, with \li1200 = 2 × 600 and the same −360 hanging first
    // line for the marker.
    EXPECT_TRUE(body.contains("\\pard\\fi-360\\li1200\\ls2\\ilvl1")) << body.toStdString();
    EXPECT_TRUE(rtf.contains("\\listid2"));
}

struct TableShape
{
    int rows;
    int columns;
};

QByteArray tableRtf(const std::function<void(QTextTable &)> &shape, TableShape size)
{
    // Every column is fixed at 100 px, so cell boundaries are 1500 and 3000 twips.
    return rtfOf([&](QTextCursor &c) {
        QTextTableFormat format;
        format.setColumnWidthConstraints(
            QList<QTextLength>(size.columns, QTextLength(QTextLength::FixedLength, 100)));
        QTextTable *table = c.insertTable(size.rows, size.columns, format);
        // Cells are filled with "rRcC" before shape runs, so merges act on cells that already hold
        // text.
        for (int row = 0; row < size.rows; ++row) {
            for (int column = 0; column < size.columns; ++column)
                table->cellAt(row, column)
                    .firstCursorPosition()
                    .insertText(QStringLiteral("r%1c%2").arg(row).arg(column));
        }
        shape(*table);
    });
}

TEST(RtfWriterTables, RowsCellsAndMergesAreWritten)
{
    struct Case
    {
        const char *name;
        std::function<void(QTextTable &)> shape;
        TableShape size;
        // Each cell's merge words joined by '|', with borders and boundaries dropped; an unmerged
        // 2-column row gives "||".
        QList<QByteArray> rowDefinitions; // the cell words of each row, \cellx left out
        QString text;
        int cells;
    };
    const QList<Case> cases{
        // The document's first block stays empty before the table; merging keeps the
        // merged cells' text in the first cell.
        {"plain 2x2",
         [](QTextTable &) {},
         {2, 2},
         {"||", "||"},
         "\nr0c0\nr0c1\n\nr1c0\nr1c1\n\n",
         4},
        {"merged across",
         [](QTextTable &t) { t.mergeCells(0, 0, 1, 2); },
         {2, 2},
         {"\\clmgf|\\clmrg|", "||"},
         "\nr0c0 r0c1\n\n\nr1c0\nr1c1\n\n",
         4},
        {"merged down",
         [](QTextTable &t) { t.mergeCells(0, 0, 2, 1); },
         {2, 2},
         {"\\clvmgf||", "\\clvmrg||"},
         "\nr0c0\nr1c0\nr0c1\n\n\nr1c1\n\n",
         4},
        {"merged both ways",
         [](QTextTable &t) { t.mergeCells(0, 0, 2, 2); },
         {2, 3},
         {"\\clmgf\\clvmgf|\\clmrg\\clvmgf||", "\\clvmrg||"},
         "\nr0c0 r0c1\nr1c0 r1c1\n\nr0c2\n\n\nr1c2\n\n",
         5},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        QByteArray rtf = tableRtf(test.shape, test.size);
        ASSERT_TRUE(isWellFormedRtf(rtf));
        QList<QByteArray> rows;
        // Each row definition runs from \trowd to the next \pard; spaces, line ends and the fixed
        // "\trowd\trgaph0" are removed first.
        for (qsizetype at = rtf.indexOf("\\trowd"); at >= 0; at = rtf.indexOf("\\trowd", at + 1)) {
            QByteArray definition = rtf.mid(at, rtf.indexOf("\\pard", at) - at);
            definition.replace("\r\n", "").replace(' ', "");
            definition.replace("\\trowd\\trgaph0", "");
            QByteArray cells;
            // Splitting on the 'x' of \cellx leaves each part starting with the previous
            // boundary's digits. For "\clmgf…\cellx1500\clmrg…\cellx3000" the parts are
            // "\clmgf…\cell", "1500\clmrg…\cell" and "3000", which become "\clmgf|", "\clmrg|" and
            // "|".
            for (const QByteArray &part : definition.split('x')) {
                // "\clmgf\clbrdrt...\cell" then the boundary digits of the next part
                QByteArray words = part;
                while (!words.isEmpty() && std::isdigit(static_cast<unsigned char>(words[0])))
                    words.remove(0, 1);
                const qsizetype borders = words.indexOf("\\clbrdr");
                if (borders >= 0)
                    words.truncate(borders);
                words.replace("\\cell", "");
                cells += words + '|';
            }
            // The part after the last boundary adds one '|' too many, which chop removes.
            cells.chop(1);
            rows.append(cells);
        }
        EXPECT_EQ(rows, test.rowDefinitions);
        // There is one \row per table row; the "\cell " count counts the cells written as such,
        // and the 2x3 case with a 2x2 merge expects 5 of them.
        EXPECT_EQ(rtf.count("\\row"), test.size.rows);
        EXPECT_EQ(rtf.count("\\cell "), test.cells);
        // Both fixed 100 px boundaries appear in every case.
        EXPECT_TRUE(rtf.contains("\\cellx1500") && rtf.contains("\\cellx3000"));
        EXPECT_EQ(visibleText(rtf, 1252).toStdString(), test.text.toStdString());
    }
}

TEST(RtfWriterTables, NestedTablesUseNestingLevelsAndNestedRowProperties)
{
    const QByteArray rtf = rtfOf([](QTextCursor &c) {
        QTextTable *outer = c.insertTable(1, 2);
        outer->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("outer"));
        QTextCursor inCell = outer->cellAt(0, 1).firstCursorPosition();
        QTextTable *inner = inCell.insertTable(2, 1);
        inner->cellAt(1, 0).firstCursorPosition().insertText(QStringLiteral("inner"));
        QTextTable *innermost = inner->cellAt(0, 0).firstCursorPosition().insertTable(1, 1);
        innermost->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("deep"));
    });
    ASSERT_TRUE(isWellFormedRtf(rtf));
    // The inner table sits at nesting level 2 and the innermost one at level 3, both ending their
    // cells with \nestcell instead of \cell.
    EXPECT_TRUE(rtf.contains("\\itap2")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\pard\\intbl\\itap3\\plain\\f0\\fs24{\\plain\\f0\\fs24 deep}"
                             "\\nestcell"));
    EXPECT_TRUE(rtf.contains("\\pard\\intbl\\itap2\\plain\\f0\\fs24{\\plain\\f0\\fs24 inner}"
                             "\\nestcell"));
    // Each nested row repeats its definition inside a \*\nesttableprops group, closed by \nestrow
    // and a {\nonesttables\par} group.
    EXPECT_EQ(rtf.count("{\\*\\nesttableprops\\trowd"), 3); // two inner rows, one innermost
    EXPECT_EQ(rtf.count("\\nestrow}{\\nonesttables\\par}"), 3);
    EXPECT_EQ(rtf.count("\\row"), 1);
    EXPECT_EQ(rtf.count("\\cell "), 2);
    // The outer row's definition comes again after the nested ones, before \row.
    EXPECT_EQ(rtf.count("\\trowd"), 5);
    const QString text = visibleText(rtf, 1252);
    EXPECT_TRUE(text.contains(QStringLiteral("deep"))) << text.toStdString();
    // In visible text nested content comes in document order: the outer first cell, then the
    // innermost table in the inner table's first row, then the inner table's second row.
    EXPECT_LT(text.indexOf(QStringLiteral("outer")), text.indexOf(QStringLiteral("deep")));
    EXPECT_LT(text.indexOf(QStringLiteral("deep")), text.indexOf(QStringLiteral("inner")));
}

QByteArray jpegBytes()
{
    // A 7x5 image saved as JPEG, so the writer must read the size out of the JPEG bytes:
    // \picw7\pich5 with goals 7 × 15 = 105 and 5 × 15 = 75.
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

TEST(RtfWriterPictures, PicturesKeepTheirOwnBytesAndKind)
{
    // Not a real metafile: the writer must not look inside, only carry the bytes.
    const QByteArray emf = QByteArray::fromHex("0100000084000000") + QByteArray(120, '\x07');
    // The WMF bytes are 78 in all: an 8-byte header and 70 filler bytes.
    const QByteArray wmf = QByteArray::fromHex("d7cdc69a00000000") + QByteArray(70, '\x03');
    struct Case
    {
        const char *name;
        QByteArray data;
        richtext::PictureType type;
        QByteArray words;
    };
    const QList<Case> cases{
        {"png", corpusFile("pic1.png"), richtext::PictureType::Png,
         "{\\pict\\pngblip\\picw120\\pich80\\picwgoal1800\\pichgoal1200"},
        {"jpeg", corpusFile("pic2.jpg"), richtext::PictureType::Jpeg, "{\\pict\\jpegblip"},
        {"small jpeg", jpegBytes(), richtext::PictureType::Jpeg,
         "{\\pict\\jpegblip\\picw7\\pich5\\picwgoal105\\pichgoal75"},
        {"emf", emf, richtext::PictureType::Emf, "{\\pict\\emfblip"},
        {"wmf", wmf, richtext::PictureType::Wmf, "{\\pict\\wmetafile8"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_FALSE(test.data.isEmpty());
        const QByteArray rtf = rtfOf([&](QTextCursor &c) {
            c.insertText("before");
            insertPicture(c, test.data, test.type);
            c.insertText("after");
        });
        ASSERT_TRUE(isWellFormedRtf(rtf));
        EXPECT_TRUE(rtf.contains(test.words))
            << rtf.left(rtf.indexOf("\\pict") + 100).toStdString();
        // The hex data decoded back must equal the given bytes exactly, not a re-encoding of the
        // image.
        EXPECT_EQ(test::pictureBytes(rtf), test.data);
        // Picture groups add nothing to visible text, so the runs on both sides meet.
        EXPECT_EQ(visibleText(rtf, 1252), QStringLiteral("beforeafter"));
        // The data lies on lines of its own, 128 hexadecimal digits each but the last.
        const QByteArray hexStart = QByteArray(test.data.left(4).toHex());
        const qsizetype at = rtf.indexOf("\r\n" + hexStart);
        ASSERT_GE(at, 0);
        const QList<QByteArray> lines = rtf.mid(at + 2).split('\n');
        // Each full line holds 64 bytes as 128 hex digits; the 128-byte EMF has two full lines and
        // the 78-byte WMF one.
        const int fullLines = int(test.data.size() / 64);
        for (int i = 0; i < fullLines; ++i)
            EXPECT_EQ(lines[i].size(), 129) << i; // with its CR
    }
}

TEST(RtfWriterPictures, DisplaySizeBecomesGoalSizeInTwips)
{
    const QByteArray rtf = rtfOf([](QTextCursor &c) {
        insertPicture(c, corpusFile("pic1.png"), richtext::PictureType::Png, QSizeF(60, 40.2));
    });
    // The pixel size stays 120x80, while the goal comes from the display size: 60 × 15 = 900 and
    // 40.2 × 15 = 603.
    EXPECT_TRUE(rtf.contains("\\picw120\\pich80\\picwgoal900\\pichgoal603")) << rtf.toStdString();
}

TEST(RtfWriterPictures, ImagesKnownOnlyAsResourcesAreWrittenAsPng)
{
    // One pixel differs from the fill, so the comparison below shows whether pixels keep their
    // place in the round trip.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30));
    image.setPixelColor(2, 1, QColor(1, 2, 3));
    const QByteArray rtf = rtfOf([&](QTextCursor &c) {
        c.document()->addResource(QTextDocument::ImageResource, QUrl("mem:dot"), image);
        c.insertImage(QStringLiteral("mem:dot"));
        c.insertImage(QStringLiteral("mem:missing")); // nothing to write
    });
    ASSERT_TRUE(isWellFormedRtf(rtf));
    // A 3x2 image gives a 45x30 twip goal.
    EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw3\\pich2\\picwgoal45\\pichgoal30"));
    // The image with no resource behind it writes no \pict group at all.
    EXPECT_EQ(rtf.count("{\\pict"), 1);
    const QImage written = QImage::fromData(test::pictureBytes(rtf), "PNG");
    // The PNG decoded from the written hex must equal the image that was stored as a resource.
    EXPECT_EQ(written.convertToFormat(QImage::Format_ARGB32), image);
}

TEST(RtfWriterLinks, HyperlinksBecomeHyperlinkFields)
{
    QTextCharFormat first, firstBold, second;
    first.setAnchor(true);
    // The quotes in the target must be written as %22, since the field instruction wraps the
    // target in quotes.
    first.setAnchorHref(QStringLiteral("https://example.org/a?q=\"x\""));
    // firstBold has the same target as first, so both runs must fall in one field's result.
    firstBold = first;
    firstBold.setFontWeight(QFont::Bold);
    second.setAnchor(true);
    second.setAnchorHref(QString::fromUtf8("mailto:j\xc3\xb6rg@example.org"));
    const QByteArray rtf = rtfOf([&](QTextCursor &c) {
        c.insertText(QStringLiteral("see "));
        c.insertText(QStringLiteral("one "), first);
        c.insertText(QStringLiteral("link"), firstBold);
        c.insertText(QStringLiteral("two"), second);
        c.insertText(QStringLiteral(" end"), QTextCharFormat());
    });
    ASSERT_TRUE(isWellFormedRtf(rtf));
    const QByteArray body = bodyOf(rtf).replace("\r\n", "");
    // One field per target, even over runs of different formats.
    EXPECT_EQ(body.count("{\\field"), 2);
    EXPECT_TRUE(
        body.contains("{\\field{\\*\\fldinst{HYPERLINK \"https://example.org/a?q=%22x%22\"}}"
                      "{\\fldrslt{\\plain\\f0\\fs24 one }{\\plain\\f0\\fs24\\b link}}}"))
        << body.toStdString();
    EXPECT_TRUE(
        body.contains("{\\field{\\*\\fldinst{HYPERLINK \"mailto:j\\u246\\'f6rg@example.org\"}}"
                      "{\\fldrslt{\\plain\\f0\\fs24 two}}}{\\plain\\f0\\fs24  end}"))
        << body.toStdString();
    // Field instructions are not visible text, so only the runs' words are read back.
    EXPECT_EQ(visibleText(rtf, 1252), QStringLiteral("see one linktwo end"));
}

TEST(RtfWriterOutput, EveryParagraphEndsWithPar)
{
    const QByteArray rtf = rtfOf([](QTextCursor &c) {
        c.insertText("a");
        c.insertBlock();
        // The middle block is empty, yet it still gets its own \pard and \par.
        c.insertBlock();
        c.insertText("c");
    });
    EXPECT_EQ(visibleText(rtf, 1252), QStringLiteral("a\n\nc"));
    EXPECT_EQ(rtf.count("\\pard"), 3);
    EXPECT_EQ(rtf.count("\\par "), 3);
    // The output ends with the last run, its \par and CR LF, then the closing brace and CR LF.
    EXPECT_TRUE(rtf.endsWith("{\\plain\\f0\\fs24 c}\\par \r\n}\r\n"));
}

} // namespace
} // namespace bw
