/*
 * Checks the RTF reader against small hand-written bodies. rtf() wraps each body in one fixed
 * header of fonts and colours, readRtf turns the bytes into a QTextDocument, and formatOf, blockOf
 * and imagesOf pick out the text, block or picture to inspect. Text cases also run
 * RtfToText::convert, which must give the same string as documentPlainText of the read document.
 * The groups cover text and Unicode decoding, character and paragraph formatting, lists, tables,
 * pictures, footnotes and shapes, input without an RTF header, and what RtfReader reports. In the
 * expected values, lengths in twips come out at 15 twips per pixel.
 */
#include "rtf_test_helpers.h"

#include <QBuffer>
#include <QImage>
#include <QTextList>
#include <QTextTable>

#include <functional>

namespace bw::test {
namespace {

// A header with fonts in three character sets and a small colour table, so the cases
// below only need their body.
QByteArray rtf(const QByteArray &body)
{
    // The outer group is left open for the body and closed after it, so a body never needs its own
    // closing brace. \deff0 makes Arial the default font. The colour table's first entry is empty,
    // the automatic colour, so \cf1 is red, \cf2 blue and \cf3 yellow. The fonts' charsets supply
    // the code pages the text cases decode.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0"
           "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset204 Times Cyr;}"
           "{\\f2\\fnil\\fcharset128 MS Gothic;}{\\f3\\fnil\\fcharset134 SimSun;}"
           "{\\f4\\fnil\\fcharset129 Gulim;}{\\f5\\fnil\\fcharset136 MingLiU;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}"
           "\n" +
           body + "}";
}

// ---------------------------------------------------------------------------
// Text: what a body reads as, and RtfToText must say the same.

struct TextCase
{
    // Turned into the test's name by caseName.
    const char *name;
    // Only the body; rtf() adds the header.
    QByteArray body;
    // The whole expected plain text, with paragraphs joined by newlines.
    QString text;
};

class RtfTextTest : public testing::TestWithParam<TextCase>
{
};

// The reader's document and RtfToText::convert must both give exactly the expected text. Comparing
// std::string values makes gtest print both strings on failure.
TEST_P(RtfTextTest, ReadsVisibleText)
{
    const QByteArray input = rtf(GetParam().body);
    const auto document = readRtf(input);
    EXPECT_EQ(richtext::documentPlainText(*document).toStdString(), GetParam().text.toStdString());
    EXPECT_EQ(RtfToText::convert(input).toStdString(), GetParam().text.toStdString());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RtfTextTest, testing::Values(
    TextCase{"paragraphs", "one\\par two\\par", "one\ntwo"},
    TextCase{"last paragraph without par", "one\\par two", "one\ntwo"},
    TextCase{"trailing empty paragraph kept", "one\\par\\par", "one\n"},
    TextCase{"line tab", "a\\line b\\tab c", "a\nb\tc"},
    TextCase{"page ends paragraph", "a\\page b", "a\nb"},
    TextCase{"page after par adds nothing", "a\\par\\page b", "a\nb"},
    TextCase{"symbols", "\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote",
             QString::fromUtf8("—–•‘’“”")},
    TextCase{"nbsp and hyphens", "a\\~b\\_c\\-d", QString::fromUtf8("a b\u2011cd")},
    TextCase{"escapes", "\\\\ \\{ \\}", "\\ { }"},
    TextCase{"unicode with fallback", "\\u8364?\\u252\\'fc!", QString::fromUtf8("€ü!")},
    TextCase{"negative unicode", "\\u-3913?", QString(QChar(0xF0B7))},
    TextCase{"unicode above 16 bits wraps", "\\u65601?", QString("A")},
    TextCase{"uc2 skips two", "\\uc2\\u20320\\'c4\\'e3x", QString::fromUtf8("你x")},
    TextCase{"uc0 skips nothing", "\\uc0\\u252 x", QString::fromUtf8("üx")},
    TextCase{"uc scoped to group", "{\\uc2\\u20320??}\\u252?y", QString::fromUtf8("你üy")},
    TextCase{"fallback is a control word", "\\u8212\\endash x", QString::fromUtf8("—x")},
    TextCase{"fallback cut by group end", "{\\uc3\\u252 a}b", QString::fromUtf8("üb")},
    TextCase{"surrogate pair", "\\u-10179?\\u-8704?", QString::fromUtf8("😀")},
    TextCase{"lone surrogate replaced", "\\u55357?x", QString::fromUtf8("\uFFFDx")},
    TextCase{"code page from charset", "\\f1 \\'cf\\'f0\\'e8", QString::fromUtf8("При")},
    TextCase{"double byte run", "\\f2 \\'82\\'a0\\'82\\'a2", QString::fromUtf8("あい")},
    TextCase{"double byte gbk", "\\f3 \\'c4\\'e3\\'ba\\'c3", QString::fromUtf8("你好")},
    TextCase{"double byte korean", "\\f4 \\'be\\'c8\\'b3\\'e7", QString::fromUtf8("안녕")},
    TextCase{"double byte big5 with ascii trail", "\\f5 \\'a7A\\'a6n", QString::fromUtf8("你好")},
    TextCase{"plain returns to default code page", "{\\f1 \\'e0}\\plain\\'e0",
             QString::fromUtf8("аà")},
    TextCase{"hidden text", "a{\\v hidden}b", "ab"},
    TextCase{"list text skipped", "{\\listtext\\tab 1.\\tab}item\\par", "item"},
    TextCase{"pn text replaced by the marker", "{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}item\\par",
             "1.\titem"},
    // Numbering that changes style is a new list, in the document and in plain text.
    TextCase{"pn numbering turns to bullets",
             "\\pard{\\*\\pn\\pnlvlbody\\pndec}a\\par\\pard{\\*\\pn\\pnlvlblt}b\\par"
             "\\pard{\\*\\pn\\pnlvlbody\\pndec}c\\par\\pard{\\*\\pn\\pnlvlbody\\pndec}d\\par",
             QString::fromUtf8("1.\ta\n•\tb\n1.\tc\n2.\td")},
    TextCase{"list redefined after use",
             "\\ls1 a\\par{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}"
             "\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\ls1 b\\par\\ls1 c\\par",
             QString::fromUtf8("•\ta\n1.\tb\n2.\tc")},
    TextCase{"unknown starred destination", "a{\\*\\unknownthing secret}b", "ab"},
    TextCase{"header and footer", "{\\header h}{\\footer f}a{\\headerf x}b", "ab"},
    TextCase{"annotation", "a{\\*\\atnid x}{\\*\\annotation note}b", "ab"},
    TextCase{"info and stylesheet", "{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}x", "x"},
    TextCase{"binary data", "a{\\*\\x \\bin3 {}}}b", "ab"},
    TextCase{"field result", "{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}", "7"},
    TextCase{"hyperlink result", "see {\\field{\\*\\fldinst HYPERLINK \"http://a.b\"}"
                                 "{\\fldrslt here}} now", "see here now"},
    TextCase{"picture gives nothing", "a{\\pict\\pngblip 0102}b", "ab"},
    TextCase{"control characters dropped", "a\\'00\\'07b\\u13?c", QString::fromUtf8("ab\nc")},
    TextCase{"table", "\\trowd\\cellx100\\cellx200 A\\cell B\\cell\\row\\pard after\\par",
             "\nA\nB\nafter"},
    TextCase{"table at the start and end", "\\trowd\\cellx100 A\\cell\\row", "\nA\n"},
    TextCase{"paragraph before par in cell", "\\trowd\\cellx100\\cellx200 "
                                             "{\\pard\\intbl A\\par}\\cell{\\pard\\intbl B\\par}\\cell\\row x",
             "\nA\nB\nx"},
    TextCase{"empty last line of a cell", "\\trowd\\cellx100 \\pard\\intbl A\\par\\pard\\intbl\\cell\\row x",
             "\nA\n\nx"},
    TextCase{"missing cells filled", "\\trowd\\cellx100\\cellx200 A\\cell\\row x", "\nA\n\nx"},
    TextCase{"merged cell keeps its text", "\\trowd\\clmgf\\cellx100\\clmrg\\cellx200 A\\cell "
                                           "lost\\cell\\row x", "\nA\nx"},
    TextCase{"nested table", "\\trowd\\cellx500 \\pard\\intbl out\\par"
                             "\\pard\\intbl\\itap2 in1\\nestcell in2\\nestcell"
                             "{\\*\\nesttableprops\\trowd\\cellx200\\cellx400\\nestrow}"
                             "{\\nonesttables\\par}\\pard\\intbl\\cell\\row after",
             "\nout\nin1\nin2\n\nafter"},
    TextCase{"list item after a nested table ends the cell",
             "\\trowd\\cellx500 \\pard\\intbl out\\par\\pard\\intbl\\itap2 in\\nestcell"
             "{\\*\\nesttableprops\\trowd\\cellx200\\nestrow}{\\nonesttables\\par}"
             "\\pard\\intbl{\\*\\pn\\pnlvlblt}\\cell\\row after",
             QString::fromUtf8("\nout\nin\n•\t\nafter")},
    // Text boxes: their paragraphs follow the paragraph that anchors them; what the
    // shape says about itself is no text, and its fallback drawing repeats the box.
    TextCase{"shape text box", "Before {\\shp{\\*\\shpinst\\shpleft0\\shpright2000"
             "{\\sp{\\sn shapeType}{\\sv 202}}{\\sp{\\sn fFilled}{\\sv 0}}"
             "{\\shptxt \\pard\\plain Box one\\par Box two\\par}}"
             "{\\shprslt{\\*\\do\\dobxcolumn\\dptxbx{\\dptxbxtext\\pard Box one\\par Box two\\par}"
             "\\dpx0\\dpy0}}}after\\par next\\par",
             "Before after\nBox one\nBox two\nnext"},
    TextCase{"shape properties without instructions group",
             "a{\\shp{\\sp{\\sn fFilled}{\\sv 0}}{\\sp{\\sn wzName}{\\sv Frame 1}}}b", "ab"},
    TextCase{"text box ends without par", "a{\\shp{\\*\\shpinst{\\shptxt in box}}}\\par b", "a\nin box\nb"},
    TextCase{"text box anchored in an empty paragraph",
             "a\\par{\\shp{\\*\\shpinst{\\shptxt boxed\\par}}}\\par b", "a\n\nboxed\nb"},
    TextCase{"drawing object text box", "x\\par{\\*\\do\\dobxpage\\dptxbx{\\dptxbxtext\\pard in box\\par}"
             "\\dpx0\\dpy0}y\\par", "x\ny\nin box"},
    TextCase{"shape group with text boxes", "{\\shpgrp{\\*\\shpinst{\\sp{\\sn fFlipH}{\\sv 0}}"
             "{\\shp{\\*\\shpinst{\\shptxt first\\par}}}{\\shp{\\*\\shpinst{\\shptxt second\\par}}}}"
             "{\\shprslt{\\*\\do{\\dptxbxtext first\\par}}}}anchor\\par",
             "anchor\nfirst\nsecond"},
    TextCase{"text box in a table cell", "\\trowd\\cellx1000\\cellx2000 \\pard\\intbl A"
             "{\\shp{\\*\\shpinst{\\shptxt\\pard B\\par}}}\\cell C\\cell\\row after",
             "\nA\nB\nC\nafter"},
    TextCase{"table words inside a text box", "\\trowd\\cellx1000 \\pard\\intbl A"
             "{\\shp{\\*\\shpinst{\\shptxt\\trowd\\cellx500 B\\cell C\\cell\\row}}}\\cell\\row after",
             "\nA\nB\nC\nafter"},
    // Footnotes: the reference is the note's number, the notes end the body.
    TextCase{"footnotes as word processors write them",
             "Text{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Note one.\\par} more"
             "{\\super\\chftn}{\\footnote\\ftnalt\\pard\\plain{\\super\\chftn} Note two.}\\par End\\par",
             "Text1 more2\nEnd\n1 Note one.\n2 Note two."},
    TextCase{"footnote with its number before a no-break space",
             "a{\\super\\chftn}{\\*\\footnote\\chftn\\~\\plain\\pard note\\par}b\\par", "a1b\n1 note"},
    TextCase{"footnote without a number of its own", "a{\\super\\chftn}{\\footnote plain note}b",
             "a1b\n1 plain note"},
    TextCase{"footnote with a mark of its own takes no number",
             "a{\\super *}{\\footnote{\\super *} star note\\par}b{\\super\\chftn}{\\footnote\\chftn  auto\\par}",
             "a*b1\n* star note\n1 auto"},
    TextCase{"footnote of several paragraphs in a table",
             "\\trowd\\cellx1000 \\pard\\intbl A{\\chftn}{\\footnote\\pard{\\chftn} N\\par M\\par}"
             "\\cell\\row after", "\nA1\nafter\n1 N\nM"},
    TextCase{"hidden footnote stays hidden", "a{\\v{\\footnote hidden}}b", "ab"},
    // Code pages of the DOS world: \'82 is é in both, \'d5 and \'9e differ.
    TextCase{"pc is code page 437", "\\pc caf\\'82 \\'d5\\'9e", QString::fromUtf8("café ╒₧")},
    TextCase{"pca is code page 850", "\\pca caf\\'82 \\'d5\\'9e", QString::fromUtf8("café ı×")}),
    [](const auto &info) { return caseName(info.param.name); });
// clang-format on

// ---------------------------------------------------------------------------
// Character formatting

struct CharCase
{
    const char *name;
    QByteArray body;
    // The text whose character format is checked, as found by formatOf.
    QString probe;
    // A predicate over the found format, so each case can check a different property or combine
    // several.
    std::function<bool(const QTextCharFormat &)> check;
};

class RtfCharFormatTest : public testing::TestWithParam<CharCase>
{
};

// Reads the body and hands the format at the probe text to the case's check.
TEST_P(RtfCharFormatTest, AppliesFormat)
{
    const auto document = readRtf(rtf(GetParam().body));
    EXPECT_TRUE(GetParam().check(formatOf(*document, GetParam().probe)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RtfCharFormatTest, testing::Values(
    CharCase{"bold", "a{\\b X}", "X", [](auto &f) { return f.fontWeight() == QFont::Bold; }},
    CharCase{"bold off", "{\\b a\\b0 X}", "X", [](auto &f) { return f.fontWeight() != QFont::Bold; }},
    CharCase{"bold ends with group", "{\\b a}X", "X", [](auto &f) { return f.fontWeight() != QFont::Bold; }},
    CharCase{"italic", "{\\i X}", "X", [](auto &f) { return f.fontItalic(); }},
    CharCase{"underline", "{\\ul X}", "X", [](auto &f) { return f.fontUnderline(); }},
    CharCase{"wave underline", "{\\ulwave X}", "X", [](auto &f) { return f.fontUnderline(); }},
    CharCase{"double underline", "{\\uldb X}", "X", [](auto &f) { return f.fontUnderline(); }},
    CharCase{"underline none", "{\\ul a\\ulnone X}", "X", [](auto &f) { return !f.fontUnderline(); }},
    CharCase{"strike", "{\\strike X}", "X", [](auto &f) { return f.fontStrikeOut(); }},
    CharCase{"subscript", "{\\sub X}", "X", [](auto &f) { return f.verticalAlignment() == QTextCharFormat::AlignSubScript; }},
    CharCase{"superscript", "{\\super X}", "X", [](auto &f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
    CharCase{"raised", "{\\up6 X}", "X", [](auto &f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
    CharCase{"size", "{\\fs36 X}", "X", [](auto &f) { return f.fontPointSize() == 18; }},
    // Without \fs text is at RTF's 12 points, whatever the reading document's font.
    CharCase{"size by default", "X", "X", [](auto &f) { return f.fontPointSize() == 12; }},
    CharCase{"size after plain", "{\\fs40 a\\plain X}", "X", [](auto &f) { return f.fontPointSize() == 12; }},
    CharCase{"size after pard", "a\\par\\pard X", "X", [](auto &f) { return f.fontPointSize() == 12; }},
    CharCase{"pard keeps the size", "\\fs30 a\\par\\pard X", "X", [](auto &f) { return f.fontPointSize() == 15; }},
    CharCase{"small capitals", "{\\scaps X}", "X", [](auto &f) { return f.fontCapitalization() == QFont::SmallCaps; }},
    CharCase{"small capitals off", "{\\scaps a\\scaps0 X}", "X", [](auto &f) { return f.fontCapitalization() == QFont::MixedCase; }},
    CharCase{"capitals", "{\\caps X}", "X", [](auto &f) { return f.fontCapitalization() == QFont::AllUppercase; }},
    CharCase{"letter spacing in twips", "{\\expndtw30 X}", "X", [](auto &f) {
        // \expndtw is in twips: 30 / 15 gives 2 pixels of absolute spacing.
        return f.fontLetterSpacingType() == QFont::AbsoluteSpacing && f.fontLetterSpacing() == 2; }},
    CharCase{"letter spacing in quarter points", "{\\expnd-6 X}", "X", [](auto &f) {
        // \expnd is in quarter points: -6 is -1.5 points, which at 96 pixels per 72 points is -2
        // pixels.
        return f.fontLetterSpacingType() == QFont::AbsoluteSpacing && f.fontLetterSpacing() == -2; }},
    CharCase{"letter spacing off", "{\\expndtw30 a\\expndtw0 X}", "X", [](auto &f) {
        // Setting the spacing back to zero removes the property rather than storing 0.
        return !f.hasProperty(QTextFormat::FontLetterSpacing); }},
    CharCase{"family", "{\\f1 X}", "X", [](auto &f) { return f.fontFamilies().toStringList() == QStringList{"Times Cyr"}; }},
    CharCase{"default font", "X", "X", [](auto &f) { return f.fontFamilies().toStringList() == QStringList{"Arial"}; }},
    CharCase{"colour", "{\\cf1 X}", "X", [](auto &f) { return f.foreground().color() == QColor(255, 0, 0); }},
    CharCase{"auto colour", "{\\cf1 a\\cf0 X}", "X", [](auto &f) { return !f.hasProperty(QTextFormat::ForegroundBrush); }},
    CharCase{"highlight", "{\\highlight3 X}", "X", [](auto &f) { return f.background().color() == QColor(255, 255, 0); }},
    CharCase{"cb", "{\\cb2 X}", "X", [](auto &f) { return f.background().color() == QColor(0, 0, 255); }},
    CharCase{"chcbpat", "{\\chcbpat1 X}", "X", [](auto &f) { return f.background().color() == QColor(255, 0, 0); }},
    CharCase{"plain resets", "{\\b\\i\\ul\\cf1\\fs40\\plain X}", "X", [](auto &f) {
        // \plain must undo every earlier property in the group, going back to 12 points with no
        // foreground brush.
        return f.fontWeight() != QFont::Bold && !f.fontItalic() && !f.fontUnderline() &&
               !f.hasProperty(QTextFormat::ForegroundBrush) && f.fontPointSize() == 12;
    }},
    CharCase{"hyperlink", "{\\field{\\*\\fldinst HYPERLINK \"https://x.org/a?b=1&c\"}{\\fldrslt{\\ul X}}}", "X",
             [](auto &f) { return f.isAnchor() && f.anchorHref() == "https://x.org/a?b=1&c"; }},
    CharCase{"hyperlink with place", "{\\field{\\*\\fldinst{HYPERLINK \"doc.htm\" \\\\l \"part\"}}{\\fldrslt X}}", "X",
             [](auto &f) { return f.anchorHref() == "doc.htm#part"; }},
    CharCase{"hyperlink survives plain", "{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt\\plain X}}", "X",
             [](auto &f) { return f.isAnchor() && f.anchorHref() == "u"; }},
    CharCase{"text after link is no link", "{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt a}} X", "X",
             [](auto &f) { return !f.isAnchor(); }},
    CharCase{"other field is no link", "{\\field{\\*\\fldinst PAGE}{\\fldrslt X}}", "X",
             [](auto &f) { return !f.isAnchor(); }}),
    [](const auto &info) { return caseName(info.param.name); });
// clang-format on

// ---------------------------------------------------------------------------
// Paragraph formatting

TEST(RtfParagraphFormat, AlignmentIndentsAndSpacing)
{
    // Five paragraphs, each starting with \pard, so no property leaks from the one before.
    const auto document = readRtf(rtf("\\pard\\qc C\\par\\pard\\qr R\\par\\pard\\qj J\\par"
                                      "\\pard\\li720\\ri360\\fi-180\\sb240\\sa120 I\\par"
                                      "\\pard Plain\\par"));
    EXPECT_EQ(blockOf(*document, "C").blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(blockOf(*document, "R").blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(blockOf(*document, "J").blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignJustify);
    const QTextBlockFormat indented = blockOf(*document, "I").blockFormat();
    // \li720 is 720 twips, which is 48 pixels at 15 twips each.
    EXPECT_DOUBLE_EQ(indented.leftMargin(), 48);
    EXPECT_DOUBLE_EQ(indented.rightMargin(), 24);
    // \fi-180 gives a negative first-line indent: -180 / 15 = -12 pixels.
    EXPECT_DOUBLE_EQ(indented.textIndent(), -12);
    // \sb240 and \sa120 become top and bottom margins of 16 and 8 pixels.
    EXPECT_DOUBLE_EQ(indented.topMargin(), 16);
    EXPECT_DOUBLE_EQ(indented.bottomMargin(), 8);
    const QTextBlockFormat plain = blockOf(*document, "Plain").blockFormat();
    // \pard resets indents and alignment, so the plain paragraph is back to a margin of 0 and left
    // alignment.
    EXPECT_DOUBLE_EQ(plain.leftMargin(), 0);
    EXPECT_EQ(plain.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST(RtfParagraphFormat, ParagraphPropertiesAreGroupScoped)
{
    // The centred paragraph is wrapped in a group, and B must be left aligned, so paragraph
    // properties end with the group that set them.
    const auto document = readRtf(rtf("{\\pard\\qc A\\par}B\\par"));
    EXPECT_EQ(blockOf(*document, "B").blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignLeft);
}

TEST(RtfParagraphFormat, LineSpacing)
{
    // Four paragraphs cover \sl with \slmult1, with \slmult0, with a negative value, and with
    // zero.
    const auto document = readRtf(rtf("\\pard\\sl360\\slmult1 M\\par\\pard\\sl300\\slmult0 L\\par"
                                      "\\pard\\sl-300\\slmult0 F\\par\\pard\\sl0 S\\par"));
    const QTextBlockFormat multiple = blockOf(*document, "M").blockFormat();
    EXPECT_EQ(multiple.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    // With \slmult1 the value is a multiple of single spacing, which is 240 twips: 360 / 240 = 150
    // percent.
    EXPECT_DOUBLE_EQ(multiple.lineHeight(), 150);
    const QTextBlockFormat least = blockOf(*document, "L").blockFormat();
    EXPECT_EQ(least.lineHeightType(), QTextBlockFormat::MinimumHeight);
    // With \slmult0 a positive value is a minimum height in twips: 300 / 15 = 20 pixels.
    EXPECT_DOUBLE_EQ(least.lineHeight(), 20);
    // A negative \sl means exactly that height.
    EXPECT_EQ(blockOf(*document, "F").blockFormat().lineHeightType(),
              QTextBlockFormat::FixedHeight);
    // \sl0 goes back to single spacing.
    EXPECT_EQ(blockOf(*document, "S").blockFormat().lineHeightType(),
              QTextBlockFormat::SingleHeight);
}

TEST(RtfParagraphFormat, PageBreakGoesBeforeTheNextBlock)
{
    const auto document = readRtf(rtf("A\\page B\\par"));
    // The break belongs to the block that follows \page, not to the block that \page ends.
    EXPECT_EQ(blockOf(*document, "B").blockFormat().pageBreakPolicy(),
              QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_NE(blockOf(*document, "A").blockFormat().pageBreakPolicy(),
              QTextFormat::PageBreak_AlwaysBefore);
}

TEST(RtfParagraphFormat, LineBreakStaysInsideTheParagraph)
{
    const auto document = readRtf(rtf("a\\line b\\par"));
    // \line must not split the paragraph: the result is one block that holds a line separator.
    EXPECT_EQ(document->blockCount(), 1);
    EXPECT_TRUE(document->firstBlock().text().contains(QChar::LineSeparator));
}

// ---------------------------------------------------------------------------
// Lists

const QByteArray kListTable =
    "{\\*\\listtable{\\list\\listtemplateid1"
    "{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}}"
    "{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\u9702 ?;}{\\levelnumbers;}}"
    "{\\listname ;}\\listid10}"
    "{\\list\\listtemplateid2"
    "{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
    "{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'02\\'01);}{\\levelnumbers\\'01;}}"
    "\\listid20}}"
    "{\\*\\listoverridetable{\\listoverride\\listid10\\listoverridecount0\\ls1}"
    "{\\listoverride\\listid20\\listoverridecount0\\ls2}}";

TEST(RtfLists, ListTableGivesStylesAndLevels)
{
    // The body uses kListTable, where \ls1 points through the override table to the bullet list
    // and \ls2 to the numbered one. \ilvl picks the level, counted from 0. The \listtext groups
    // hold the writer's own markers and are not read as text.
    const auto document = readRtf(
        rtf(kListTable + "{\\listtext\\'95\\tab}\\pard\\ls1\\ilvl0 one\\par"
                         "{\\listtext o\\tab}\\pard\\ls1\\ilvl1 two\\par"
                         "\\pard\\ls2 three\\par\\pard\\ls2\\ilvl1 four\\par\\pard\\ls2 five\\par"
                         "\\pard plain\\par"));
    // Markers are built from the list table, not taken from \listtext. The "o" written before two
    // appears as ◦, and four, at level 1 of \ls2, is numbered a) while three and five are 1. and
    // 2.
    EXPECT_EQ(richtext::documentPlainText(*document),
              QString::fromUtf8("•\tone\n◦\ttwo\n1.\tthree\na)\tfour\n2.\tfive\nplain"));
    QTextList *one = blockOf(*document, "one").textList();
    QTextList *two = blockOf(*document, "two").textList();
    QTextList *three = blockOf(*document, "three").textList();
    QTextList *four = blockOf(*document, "four").textList();
    ASSERT_TRUE(one && two && three && four);
    EXPECT_EQ(one->format().style(), QTextListFormat::ListDisc);
    // QTextListFormat::indent counts levels from 1, so \ilvl0 gives 1 and \ilvl1 gives 2.
    EXPECT_EQ(one->format().indent(), 1);
    EXPECT_EQ(two->format().style(), QTextListFormat::ListCircle);
    EXPECT_EQ(two->format().indent(), 2);
    EXPECT_EQ(three->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(three->format().numberSuffix(), ".");
    EXPECT_EQ(four->format().style(), QTextListFormat::ListLowerAlpha);
    EXPECT_EQ(four->format().numberSuffix(), ")");
    EXPECT_EQ(four->format().indent(), 2);
    // Numbering goes on across the nested item.
    EXPECT_EQ(blockOf(*document, "five").textList(), three);
    // itemNumber counts from 0, so five is the second item of three's list; four sits at a deeper
    // level in a list of its own.
    EXPECT_EQ(three->itemNumber(blockOf(*document, "five")), 1);
    // After a \pard without \ls, the paragraph leaves the list.
    EXPECT_EQ(blockOf(*document, "plain").textList(), nullptr);
}

TEST(RtfLists, OldParagraphNumbering)
{
    // Old-style numbering: each paragraph carries its own \pn group, and \pntext holds the marker
    // as written. The paragraph "gap", which has no \pn, ends the numbered list, and c starts a
    // bulleted one.
    const auto document = readRtf(
        rtf("\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}a\\par"
            "\\pard{\\pntext\\f0 2.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart1{\\pntxta .}}b\\par"
            "\\pard gap\\par"
            "\\pard{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}c\\par"));
    // c shows a bullet rather than the character \'b7 from its \pntext, so the marker is made from
    // the list's style.
    EXPECT_EQ(richtext::documentPlainText(*document), QString::fromUtf8("1.\ta\n2.\tb\ngap\n•\tc"));
    QTextList *numbered = blockOf(*document, "a").textList();
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(numbered->format().style(), QTextListFormat::ListDecimal);
    // b repeats the same \pn settings, so it joins a's list instead of starting a new one.
    EXPECT_EQ(blockOf(*document, "b").textList(), numbered);
    QTextList *bullets = blockOf(*document, "c").textList();
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->format().style(), QTextListFormat::ListDisc);
}

// ---------------------------------------------------------------------------
// Tables

QTextTable *firstTable(const QTextDocument &document)
{
    // Looks only at the root frame's direct children, so a nested table is never returned in place
    // of the outer one.
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    // No table at the top level; callers assert against null before using the result.
    return nullptr;
}

QString cellText(QTextTable *table, int row, int column)
{
    // Selects from the cell's first position to its last and returns the selection.
    // QTextCursor::selectedText turns paragraph breaks into U+2029, so the cells checked this way
    // hold a single paragraph.
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

TEST(RtfTables, RowsAndCells)
{
    // Two rows with the same edges at 1000 and 2000 twips give a 2 by 2 table.
    const auto document =
        readRtf(rtf("\\trowd\\cellx1000\\cellx2000\\intbl A\\cell B\\cell\\row"
                    "\\trowd\\cellx1000\\cellx2000\\intbl C\\cell {\\b D}\\cell\\row"
                    "\\pard after\\par"));
    QTextTable *table = firstTable(*document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 2);
    EXPECT_EQ(cellText(table, 0, 0), "A");
    EXPECT_EQ(cellText(table, 1, 1), "D");
    // Bold inside a cell stays on that cell's text.
    EXPECT_EQ(formatOf(*document, "D").fontWeight(), QFont::Bold);
    const auto widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    // \cellx gives a cell's right edge in twips, so the first column's width is 1000 / 15 ≈ 66.67
    // pixels.
    EXPECT_NEAR(widths[0].rawValue(), 1000 / 15.0, 0.01);
}

TEST(RtfTables, WideCellSpansColumnsOfOtherRows)
{
    // The first row's edges at 1000, 2000 and 3000 twips make three columns. The second row's
    // first cell ends at 2000, so it covers the first two.
    const auto document =
        readRtf(rtf("\\trowd\\cellx1000\\cellx2000\\cellx3000 a\\cell b\\cell c\\cell\\row"
                    "\\trowd\\cellx2000\\cellx3000 wide\\cell end\\cell\\row"));
    QTextTable *table = firstTable(*document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 3);
    // The wide cell spans columns 0 and 1, and the next cell lands in column 2.
    EXPECT_EQ(table->cellAt(1, 0).columnSpan(), 2);
    EXPECT_EQ(cellText(table, 1, 0), "wide");
    EXPECT_EQ(cellText(table, 1, 2), "end");
}

TEST(RtfTables, MergedCells)
{
    // \clmgf and \clmrg join the first two cells of row one. \clvmgf starts a vertical merge in
    // the third column, which \clvmrg continues in row two.
    const auto document = readRtf(rtf(
        "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\clvmgf\\cellx3000 h\\cell\\cell v\\cell\\row"
        "\\trowd\\cellx1000\\cellx2000\\clvmrg\\cellx3000 x\\cell y\\cell\\cell\\row"));
    QTextTable *table = firstTable(*document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    // The vertical merge becomes a row span of 2 on the top cell, which keeps its text v.
    EXPECT_EQ(table->cellAt(0, 2).rowSpan(), 2);
    EXPECT_EQ(cellText(table, 0, 2), "v");
    // The merged-away cells add no lines; each kept cell gives one line. The table sitting at both
    // ends of the document gives the leading newline and the trailing empty paragraph.
    EXPECT_EQ(richtext::documentPlainText(*document), "\nh\nv\nx\ny\n");
}

TEST(RtfTables, NestedTableInsideCell)
{
    // \itap2 marks paragraphs at nesting depth 2, \nestcell ends an inner cell, and
    // \nesttableprops carries the inner row's definition and its \nestrow. The outer cell ends
    // with \cell once the inner table is done.
    const auto document = readRtf(
        rtf("\\trowd\\cellx4000\\cellx5000\\pard\\intbl outer\\par"
            "\\pard\\intbl\\itap2 inner A\\nestcell inner B\\nestcell"
            "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par}"
            "\\pard\\intbl\\cell second\\cell\\row\\pard after\\par"));
    QTextTable *outer = firstTable(*document);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->rows(), 1);
    EXPECT_EQ(outer->columns(), 2);
    EXPECT_EQ(cellText(outer, 0, 1), "second");
    const QTextTableCell cell = outer->cellAt(0, 0);
    QTextTable *inner = nullptr;
    // Keeps the last table among the outer table's child frames; only one is expected.
    for (QTextFrame *frame : outer->childFrames())
        inner = qobject_cast<QTextTable *>(frame);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->columns(), 2);
    EXPECT_EQ(cellText(inner, 0, 1), "inner B");
    // The inner table must lie strictly inside the outer table's first cell, after the cell's
    // start and before its end.
    EXPECT_GT(inner->firstPosition(), cell.firstPosition());
    EXPECT_LT(inner->lastPosition(), cell.lastPosition());
}

// ---------------------------------------------------------------------------
// Pictures

QByteArray hexOf(const QByteArray &bytes)
{
    // Hex text of the bytes, the form the \pict bodies below use.
    return bytes.toHex();
}

QByteArray pngBytes(int width, int height)
{
    // A solid red image saved as PNG into memory, so the test holds the exact bytes the reader
    // must keep.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

TEST(RtfPictures, PngKeepsItsBytesAndGoalSize)
{
    const QByteArray png = pngBytes(4, 2);
    // \picwgoal1500 and \pichgoal600 are in twips: 1500 / 15 = 100 and 600 / 15 = 40 pixels give
    // the display size. \picw4 and \pich2 give the native size.
    const auto document = readRtf(
        rtf("a{\\pict\\pngblip\\picw4\\pich2\\picwgoal1500\\pichgoal600 " + hexOf(png) + "}b"));
    const auto images = imagesOf(*document);
    ASSERT_EQ(images.size(), 1u);
    const richtext::Picture picture = richtext::pictureFromFormat(images[0]);
    EXPECT_EQ(picture.data, png);
    EXPECT_EQ(picture.type, richtext::PictureType::Png);
    EXPECT_EQ(picture.displaySize, QSizeF(100, 40));
    EXPECT_EQ(picture.nativeSize, QSizeF(4, 2));
    // The picture adds no characters to the plain text.
    EXPECT_EQ(richtext::documentPlainText(*document), "ab");
}

TEST(RtfPictures, ScaleAndPixelSizes)
{
    const QByteArray png = pngBytes(10, 10);
    // \picscalex50 and \picscaley200 are percentages of the 10 by 10 size, giving 5 by 20. The
    // JPEG comes as \bin4, so the next four raw bytes are taken as data rather than as hex.
    const auto document =
        readRtf(rtf("{\\pict\\pngblip\\picw10\\pich10\\picscalex50\\picscaley200 " + hexOf(png) +
                    "}{\\pict\\jpegblip\\picw10\\pich10\\bin4 \xff\xd8\xff\xd9}"));
    const auto images = imagesOf(*document);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(richtext::pictureFromFormat(images[0]).displaySize, QSizeF(5, 20));
    const richtext::Picture jpeg = richtext::pictureFromFormat(images[1]);
    EXPECT_EQ(jpeg.type, richtext::PictureType::Jpeg);
    EXPECT_EQ(jpeg.data, QByteArray("\xff\xd8\xff\xd9"));
}

TEST(RtfPictures, ShapePictureWinsOverMetafileFallbackAndPngOverMetafile)
{
    const QByteArray png = pngBytes(3, 3);
    // Three pairs of a \shppict picture and its \nonshppict fallback: PNG against WMF, EMF against
    // PNG, and EMF against WMF. The first two pairs keep the PNG wherever it sits. The third pair
    // has no PNG, and the EMF from \shppict wins.
    const auto document = readRtf(rtf(
        "{\\*\\shppict{\\pict\\pngblip " + hexOf(png) +
        "}}{\\nonshppict{\\pict\\wmetafile8 0102}}\\par"
        "{\\*\\shppict{\\pict\\emfblip\\picw2540\\pich2540 0304}}{\\nonshppict{\\pict\\pngblip " +
        hexOf(png) +
        "}}\\par{\\*\\shppict{\\pict\\emfblip 0506}}{\\nonshppict{\\pict\\wmetafile8 07}}"));
    const auto images = imagesOf(*document);
    // Each pair yields one image, never both alternatives.
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(richtext::pictureFromFormat(images[0]).type, richtext::PictureType::Png);
    EXPECT_EQ(richtext::pictureFromFormat(images[1]).type, richtext::PictureType::Png);
    const richtext::Picture emf = richtext::pictureFromFormat(images[2]);
    EXPECT_EQ(emf.type, richtext::PictureType::Emf);
    // The hex 0506 is kept as the two bytes it encodes.
    EXPECT_EQ(emf.data, QByteArray("\x05\x06"));
}

TEST(RtfPictures, LoneMetafileIsKeptWithItsSize)
{
    // \wmetafile8 stores mapping mode 8 with the picture. The goal sizes of 1440 and 720 twips
    // become 96 by 48 pixels.
    const auto document =
        readRtf(rtf("{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 "
                    "0100090000"
                    "}"));
    const auto images = imagesOf(*document);
    ASSERT_EQ(images.size(), 1u);
    const richtext::Picture wmf = richtext::pictureFromFormat(images[0]);
    EXPECT_EQ(wmf.type, richtext::PictureType::Wmf);
    EXPECT_EQ(wmf.data, QByteArray::fromHex("0100090000"));
    EXPECT_EQ(wmf.metafileMapping, 8);
    EXPECT_EQ(wmf.displaySize, QSizeF(96, 48));
}

TEST(RtfPictures, DeviceDependentBitmapBecomesPng)
{
    // 2x2 pixels of 24 bits, rows padded to 16 bits: red, green / blue, white.
    const QByteArray bits = QByteArray::fromHex("0000ff00ff00"
                                                "ff0000ffffff");
    // \wbmwidthbytes6 is the row length: 2 pixels of 3 bytes each, already even, so the rows need
    // no padding bytes.
    const auto document = readRtf(rtf("{\\pict\\wbitmap0\\picw2\\pich2\\wbmbitspixel24"
                                      "\\wbmplanes1\\wbmwidthbytes6 " +
                                      bits.toHex() + "}"));
    const auto images = imagesOf(*document);
    ASSERT_EQ(images.size(), 1u);
    const richtext::Picture picture = richtext::pictureFromFormat(images[0]);
    EXPECT_EQ(picture.type, richtext::PictureType::Png);
    QImage image;
    ASSERT_TRUE(image.loadFromData(picture.data, "PNG"));
    EXPECT_EQ(image.size(), QSize(2, 2));
    // The first pixel of the data becomes the top-left pixel, which is red; the last pixel is
    // white.
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(image.pixel(1, 1)), QColor(255, 255, 255));
}

TEST(RtfPictures, DeviceIndependentBitmapBecomesPng)
{
    // A 2x1 24-bit bitmap: header, then one row of blue and green pixels, padded to 4 bytes.
    QByteArray dib = QByteArray::fromHex("28000000"
                                         "02000000"
                                         "01000000"
                                         "0100"
                                         "1800"
                                         "00000000"
                                         "08000000"
                                         "00000000"
                                         "00000000"
                                         "00000000"
                                         "00000000");
    dib += QByteArray::fromHex("ff0000"
                               "00ff00"
                               "0000");
    // The header and pixel rows go in as a single hex block, and the reader must rebuild them as a
    // PNG of the same size and colours.
    const auto document = readRtf(rtf("{\\pict\\dibitmap0\\picw2\\pich1 " + dib.toHex() + "}"));
    const auto images = imagesOf(*document);
    ASSERT_EQ(images.size(), 1u);
    const richtext::Picture picture = richtext::pictureFromFormat(images[0]);
    EXPECT_EQ(picture.type, richtext::PictureType::Png);
    QImage image;
    ASSERT_TRUE(image.loadFromData(picture.data, "PNG"));
    EXPECT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(image.pixel(1, 0)), QColor(0, 255, 0));
}

// ---------------------------------------------------------------------------
// Text boxes and footnotes

TEST(RtfFootnotes, ReferenceIsRaisedAndNotesEndTheBody)
{
    const auto document = readRtf(
        rtf("\\trowd\\cellx2000 \\pard\\intbl See{\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} "
            "Note {\\b text}.\\par}\\cell\\row\\pard After\\par"));
    // The reference number follows "See" directly, so the two read as "See1".
    QTextCursor reference = document->find(QStringLiteral("See1"));
    ASSERT_FALSE(reference.isNull());
    // Collapses the cursor to the end of the match; charFormat then reports the format of the
    // character before it, which is the number 1.
    reference.setPosition(reference.selectionEnd());
    EXPECT_EQ(reference.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
    // Only the number is raised, even though {\chftn} in the body has no \super of its own.
    EXPECT_NE(formatOf(*document, "See").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    // The note is a paragraph of the body after everything else, not part of the table.
    const QTextBlock note = document->lastBlock();
    EXPECT_EQ(note.text(), "1 Note text.");
    // The note paragraph sits outside the table, although the footnote was written inside a cell.
    EXPECT_EQ(QTextCursor(note).currentTable(), nullptr);
    EXPECT_EQ(formatOf(*document, "text.").fontWeight(), QFont::Bold);
    // "After" comes before the note, so notes follow every body paragraph, including those after
    // the table.
    EXPECT_EQ(note.previous().text(), "After");
}

TEST(RtfShapes, PictureShapeKeepsItsPictureOnce)
{
    const QByteArray png = pngBytes(2, 2);
    // The same picture appears twice, in the shape's pib property and in its \shprslt fallback,
    // and only one image must result.
    const auto document =
        readRtf(rtf("a{\\shp{\\*\\shpinst\\shpleft0{\\sp{\\sn shapeType}{\\sv 75}}"
                    "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip " +
                    hexOf(png) + "}}}}{\\shprslt{\\pict\\pngblip " + hexOf(png) + "}}}b"));
    ASSERT_EQ(imagesOf(*document).size(), 1u);
    EXPECT_EQ(richtext::pictureFromFormat(imagesOf(*document)[0]).data, png);
    // The shape's properties add no text between a and b.
    EXPECT_EQ(richtext::documentPlainText(*document), "ab");
}

// ---------------------------------------------------------------------------
// Non-RTF bodies

TEST(RtfPlainBody, IsReadAsLines)
{
    // Without an RTF header the bytes are read as plain lines: both \r\n and \n end a line, and
    // the bytes decode as UTF-8.
    const QByteArray body = "first line\r\nsecond \xc3\xbc\nthird";
    const auto document = readRtf(body);
    EXPECT_EQ(document->blockCount(), 3);
    EXPECT_EQ(richtext::documentPlainText(*document),
              QString::fromUtf8("first line\nsecond ü\nthird"));
    // The converter must treat input without an RTF header the same way.
    EXPECT_EQ(RtfToText::convert(body), richtext::documentPlainText(*document));
}

TEST(RtfPlainBody, NonUtf8FallsBackToTheAnsiCodePage)
{
    // A lone \xe9 byte is not valid UTF-8, so decoding falls back to the ANSI code page. The
    // length of 4 shows the byte became a single character.
    const auto document = readRtf("caf\xe9");
    EXPECT_EQ(richtext::documentPlainText(*document).size(), 4);
    EXPECT_EQ(RtfToText::convert("caf\xe9"), richtext::documentPlainText(*document));
}

TEST(RtfReaderResult, ReportsTruncation)
{
    QTextDocument document;
    RtfReader reader;
    // A complete document reads successfully and leaves no error message.
    EXPECT_TRUE(reader.read(rtf("a\\par"), document));
    EXPECT_TRUE(reader.errorString().isEmpty());
    // Unclosed groups make read fail with a message, yet the text read so far stays in the
    // document. The earlier "a" is replaced, and "bold" remains.
    EXPECT_FALSE(reader.read("{\\rtf1 {\\b bold", document));
    EXPECT_FALSE(reader.errorString().isEmpty());
    EXPECT_EQ(document.toPlainText(), "bold");
}

TEST(RtfReaderResult, ReplacesTheDocumentAndLeavesUndoAsItWas)
{
    // The old text is set before undo is turned on, so no undo step exists beforehand. After
    // reading, the content is replaced, undo stays enabled, and no step is available, so the old
    // text cannot be restored by undo.
    QTextDocument document;
    document.setPlainText("old text");
    document.setUndoRedoEnabled(true);
    RtfReader reader;
    reader.read(rtf("new\\par"), document);
    EXPECT_EQ(document.toPlainText(), "new");
    EXPECT_TRUE(document.isUndoRedoEnabled());
    EXPECT_FALSE(document.isUndoAvailable());
}

} // namespace
} // namespace bw::test
