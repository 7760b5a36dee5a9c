// What Word demands of a package that other readers forgive, checked on the XML the
// writer produces: the order of property elements, table structure, drawing ids,
// preserved spaces, colours, pictures' bytes, numbering, and identical output for the
// same document.
#include "core/richtext/docx_writer.h"
#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_reader.h"
#include "docx_writer/docx_test_package.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <functional>

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::XmlElement;

// The sequences of CT_RPr, CT_PPr, CT_TblPr and CT_TcPr, cut to the elements the
// writer may use; a child's place here must only grow along a property list.
const QStringList kRunOrder{
    "w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:caps", "w:smallCaps",
    "w:strike", "w:dstrike", "w:vanish", "w:color", "w:spacing", "w:w", "w:kern",
    "w:position", "w:sz", "w:szCs", "w:highlight", "w:u", "w:effect", "w:bdr", "w:shd",
    "w:fitText", "w:vertAlign", "w:rtl", "w:lang"};
// Unlike the run list, this one ends with the paragraph mark's own w:rPr, so a paragraph's
// formatting must all come before it; the tests below expect w:rPr last in each w:pPr.
const QStringList kParagraphOrder{
    "w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr",
    "w:widowControl", "w:numPr", "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs",
    "w:suppressAutoHyphens", "w:bidi", "w:spacing", "w:ind", "w:contextualSpacing", "w:jc",
    "w:textDirection", "w:outlineLvl", "w:rPr", "w:sectPr", "w:pPrChange"};
// Only the children of w:tblPr are checked against this; w:tblGrid is a sibling of w:tblPr inside
// w:tbl, so the table test checks its place separately.
const QStringList kTableOrder{
    "w:tblStyle", "w:tblpPr", "w:tblOverlap", "w:bidiVisual", "w:tblW", "w:jc",
    "w:tblCellSpacing", "w:tblInd", "w:tblBorders", "w:shd", "w:tblLayout", "w:tblCellMar",
    "w:tblLook"};
// w:shd falls between w:tcBorders and w:vAlign, so a cell that is both shaded and vertically
// aligned must list its shading first.
const QStringList kCellOrder{
    "w:cnfStyle", "w:tcW", "w:gridSpan", "w:hMerge", "w:vMerge", "w:tcBorders", "w:shd",
    "w:noWrap", "w:tcMar", "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark"};

// One write, opened up: the whole unzipped package for relationship, media and style parts, plus
// the parsed main part that most tests inspect.
struct Written
{
    test::ZipEntries package;
    // Root of word/document.xml; when that part is not well-formed, parseXml names it "parse
    // error: ...", which tests assert against before looking further.
    XmlElement document;
};

// A default-constructed writer unless a test passes one, such as DocxWriter(font), to change the
// document defaults.
Written writeDocx(const QTextDocument &document, const DocxWriter &writer = DocxWriter())
{
    Written written;
    // write returns the package bytes in memory; readZip records an error string rather than
    // stopping when they are not a zip.
    written.package = test::readZip(writer.write(document));
    written.document = test::parseXml(written.package.value(QStringLiteral("word/document.xml")));
    return written;
}

// Every list of properties named `element` has its children in `order`, none unknown.
void expectSchemaOrder(const XmlElement &root, const QString &element, const QStringList &order)
{
    // Each property list is checked on its own, so `previous` starts over for every element found.
    for (const XmlElement *properties : root.findAll(element)) {
        // Starting below every index lets the first child sit at any place, including place 0.
        qsizetype previous = -1;
        for (const QString &child : properties->childNames()) {
            // indexOf gives -1 for a child missing from `order`, which the next assertion turns
            // into an "unknown" failure.
            const qsizetype place = order.indexOf(child);
            // A fatal failure here returns only from this helper, so the calling test goes on to
            // its next check.
            ASSERT_GE(place, 0) << child.toStdString() << " unknown in " << element.toStdString();
            // Strictly greater, so a repeated child also fails. Example in kRunOrder: w:sz is at
            // place 16 and w:color at 11, so w:sz followed by w:color fails because 11 is not
            // above 16.
            EXPECT_GT(place, previous) << child.toStdString() << " out of order in "
                                       << properties->childNames().join(' ').toStdString();
            previous = place;
        }
    }
}

// Inserts `text` at the start of the document with `format` as its character format; the block
// format stays as it was.
QTextDocument *documentWithText(QTextDocument &document, const QString &text,
                                const QTextCharFormat &format)
{
    QTextCursor cursor(&document);
    cursor.insertText(text, format);
    return &document;
}

// Only a w:rPr that is a direct child of a w:r counts, so the paragraph mark's w:rPr inside w:pPr
// is never returned; nullptr means no run in the document carries properties.
const XmlElement *firstRunProperties(const XmlElement &document)
{
    for (const XmlElement *run : document.findAll(QStringLiteral("w:r"))) {
        if (const XmlElement *properties = run->child(QStringLiteral("w:rPr")))
            return properties;
    }
    return nullptr;
}

// One run-formatting scenario: `set` is applied to an empty format, and `expectedChildren` is the
// exact list of w:rPr children, in order.
struct RunCase
{
    const char *name;
    std::function<void(QTextCharFormat &)> set;
    QStringList expectedChildren;
};

TEST(DocxWriterProperties, RunPropertiesComeInSchemaOrder)
{
    // Each case sets its own properties on a fresh format; the expected lists are already in
    // kRunOrder, so they also document the order the writer must keep.
    const QList<RunCase> cases{
        {"everything a run can carry",
         [](QTextCharFormat &f) {
             // Differs from the Tahoma default set below, so w:rFonts is expected.
             f.setFontFamilies({QStringLiteral("Courier New")});
             // Differs from the 12 pt default, so w:sz and w:szCs are expected.
             f.setFontPointSize(17);
             // Bold is written twice, as w:b and w:bCs.
             f.setFontWeight(QFont::Bold);
             // Italic likewise appears as both w:i and w:iCs.
             f.setFontItalic(true);
             f.setFontCapitalization(QFont::SmallCaps);
             f.setFontStrikeOut(true);
             f.setForeground(QColor(0x11, 0x22, 0x33));
             // Absolute letter spacing, which is expected to appear as w:spacing between w:color
             // and w:sz.
             f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
             f.setFontLetterSpacing(2);
             // Pure yellow is one of Word's highlight colours, so it becomes w:highlight rather
             // than shading.
             f.setBackground(QColor(Qt::yellow));
             f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
             f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
         },
         {"w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:smallCaps", "w:strike", "w:color",
          "w:spacing", "w:sz", "w:szCs", "w:highlight", "w:u", "w:vertAlign"}},
        {"shading instead of highlight, capitals",
         [](QTextCharFormat &f) {
             // All capitals maps to w:caps, whereas small capitals in the first case maps to
             // w:smallCaps.
             f.setFontCapitalization(QFont::AllUppercase);
             // Not a highlight colour, so it becomes w:shd; the expected list has w:u before
             // w:shd, as kRunOrder requires.
             f.setBackground(QColor(0x12, 0x34, 0x56));
             f.setFontUnderline(true);
             f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
         },
         {"w:caps", "w:u", "w:shd", "w:vertAlign"}},
        {"size only", [](QTextCharFormat &f) { f.setFontPointSize(8); }, {"w:sz", "w:szCs"}},
    };
    // Each case builds its own document, so nothing carries over from one case to the next.
    for (const RunCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        // The defaults that decide which run properties are worth writing: a run that matches them
        // needs no element of its own.
        document.setDefaultFont(QFont(QStringLiteral("Tahoma"), 12));
        QTextCharFormat format;
        c.set(format);
        documentWithText(document, QStringLiteral("text"), format);
        const Written written = writeDocx(document);
        const XmlElement *properties = firstRunProperties(written.document);
        ASSERT_NE(properties, nullptr);
        // An exact list comparison, so an extra element fails just as a missing one does.
        EXPECT_EQ(properties->childNames(), c.expectedChildren);
        // Checks every w:rPr in the part, including the paragraph mark's, not only the first one.
        expectSchemaOrder(written.document, QStringLiteral("w:rPr"), kRunOrder);
    }
}

TEST(DocxWriterProperties, ParagraphPropertiesComeInSchemaOrder)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignJustify);
    block.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    block.setBackground(QColor(0xAB, 0xCD, 0xEF));
    // Pixels are multiplied by 15, so 10 becomes w:before 150 and 5 becomes w:after 75.
    block.setTopMargin(10);
    block.setBottomMargin(5);
    block.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    block.setLeftMargin(20);
    block.setRightMargin(8);
    // Negative first-line indent: 12 pixels become w:hanging 180 rather than a negative first-line
    // value.
    block.setTextIndent(-12);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Set before any text, so it applies to the document's first block.
    cursor.setBlockFormat(block);
    // The block's character format describes the paragraph mark, which is written as the w:rPr at
    // the end of w:pPr.
    cursor.setBlockCharFormat(bold);
    cursor.insertText(QStringLiteral("justified"));
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDecimal);
    // Passing `block` gives the second paragraph the same format, so it repeats every element of
    // the first.
    cursor.insertBlock(block);
    // Makes the new block a list item, which adds w:numPr between w:pageBreakBefore and w:shd.
    cursor.createList(list);
    cursor.insertText(QStringLiteral("item"));

    const Written written = writeDocx(document);
    const QList<const XmlElement *> paragraphs = written.document.findAll(QStringLiteral("w:pPr"));
    // findAll searches the whole tree, so exactly two means only the two paragraphs carry
    // properties.
    ASSERT_EQ(paragraphs.size(), 2);
    EXPECT_EQ(paragraphs[0]->childNames(),
              (QStringList{"w:pageBreakBefore", "w:shd", "w:spacing", "w:ind", "w:jc", "w:rPr"}));
    EXPECT_EQ(paragraphs[1]->childNames(), (QStringList{"w:pageBreakBefore", "w:numPr", "w:shd",
                                                        "w:spacing", "w:ind", "w:jc", "w:rPr"}));
    expectSchemaOrder(written.document, QStringLiteral("w:pPr"), kParagraphOrder);

    // Pixels become twips (15 to the pixel); a negative first-line indent hangs.
    const XmlElement *spacing = paragraphs[0]->child(QStringLiteral("w:spacing"));
    EXPECT_EQ(spacing->attribute(QStringLiteral("w:before")), QStringLiteral("150"));
    EXPECT_EQ(spacing->attribute(QStringLiteral("w:after")), QStringLiteral("75"));
    EXPECT_EQ(spacing->attribute(QStringLiteral("w:line")), QStringLiteral("360"));
    const XmlElement *indent = paragraphs[0]->child(QStringLiteral("w:ind"));
    EXPECT_EQ(indent->attribute(QStringLiteral("w:left")), QStringLiteral("300"));
    EXPECT_EQ(indent->attribute(QStringLiteral("w:right")), QStringLiteral("120"));
    EXPECT_EQ(indent->attribute(QStringLiteral("w:hanging")), QStringLiteral("180"));
    EXPECT_EQ(paragraphs[0]->child(QStringLiteral("w:jc"))->attribute(QStringLiteral("w:val")),
              QStringLiteral("both"));
    // The list item's text starts one list level further in and its marker hangs.
    const XmlElement *itemIndent = paragraphs[1]->child(QStringLiteral("w:ind"));
    // The list item's left indent is the 20-pixel margin plus one indentWidth, converted to twips
    // and rounded because indentWidth is fractional.
    EXPECT_EQ(itemIndent->attribute(QStringLiteral("w:left")),
              QString::number(qRound((20 + document.indentWidth()) * 15)));
    // The item's hanging indent is the block's 180 twips plus the writer's fixed marker hang.
    EXPECT_EQ(itemIndent->attribute(QStringLiteral("w:hanging")),
              QString::number(180 + richtext::kListMarkerHangTwips));
}

TEST(DocxWriterProperties, BackgroundIsAHighlightOnlyForWordsHighlightColours)
{
    // Each row pairs a background with either the expected highlight name or the expected shading
    // fill.
    const struct
    {
        QColor background;
        const char *highlight; // empty: shading expected
        // Upper-case hex with no '#' prefix; empty when a highlight is expected.
        const char *fill;
    } cases[] = {
        {QColor(255, 255, 0), "yellow", ""},
        {QColor(0, 128, 128), "darkCyan", ""},
        {QColor(192, 192, 192), "lightGray", ""},
        {QColor(255, 255, 1), "", "FFFF01"},
        {QColor(0x0a, 0x0b, 0x0c), "", "0A0B0C"},
        {QColor(0x12, 0x34, 0x56, 100), "", "123456"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.background.name().toStdString());
        QTextDocument document;
        QTextCharFormat format;
        format.setBackground(c.background);
        documentWithText(document, QStringLiteral("marked"), format);
        const Written written = writeDocx(document);
        const XmlElement *properties = firstRunProperties(written.document);
        ASSERT_NE(properties, nullptr);
        const XmlElement *highlight = properties->child(QStringLiteral("w:highlight"));
        const XmlElement *shading = properties->child(QStringLiteral("w:shd"));
        // A non-empty C string selects the highlight branch.
        if (*c.highlight) {
            ASSERT_NE(highlight, nullptr);
            EXPECT_EQ(highlight->attribute(QStringLiteral("w:val")), QLatin1String(c.highlight));
            // Exactly one of the two elements must appear, never both.
            EXPECT_EQ(shading, nullptr);
        } else {
            ASSERT_NE(shading, nullptr);
            EXPECT_EQ(shading->attribute(QStringLiteral("w:fill")), QLatin1String(c.fill));
            EXPECT_EQ(highlight, nullptr);
        }
    }
}

TEST(DocxWriterText, SpacesAtEitherEndArePreservedAndBreaksBecomeElements)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Bold keeps these two pieces in runs separate from the unformatted middle, so each space sits
    // at the edge of its own w:t.
    cursor.insertText(QStringLiteral(" leading"), bold);
    cursor.insertText(QStringLiteral("middle words"), QTextCharFormat());
    cursor.insertText(QStringLiteral("trailing "), bold);
    cursor.insertBlock();
    // A tab, a line separator and the control character 0x01 in one run of text.
    cursor.insertText(QStringLiteral("a\tb") + QChar::LineSeparator + QStringLiteral("c") +
                      QChar(0x01) + QStringLiteral("d"),
                      QTextCharFormat());

    const Written written = writeDocx(document);
    ASSERT_FALSE(written.document.name.startsWith(QStringLiteral("parse error")))
        << written.document.name.toStdString();
    QStringList preserved, notPreserved;
    for (const XmlElement *t : written.document.findAll(QStringLiteral("w:t"))) {
        if (t->attribute(QStringLiteral("xml:space")) == QStringLiteral("preserve"))
            preserved.append(t->text);
        else
            notPreserved.append(t->text);
    }
    // Only texts that begin or end with a space get xml:space="preserve"; "middle words" has only
    // an inner space.
    EXPECT_EQ(preserved, (QStringList{" leading", "trailing "}));
    // The control character is dropped: XML cannot carry it.
    EXPECT_EQ(notPreserved, (QStringList{"middle words", "a", "b", "cd"}));
    const QList<const XmlElement *> runs = written.document.findAll(QStringLiteral("w:r"));
    // The tab and line break become w:tab and w:br inside the same run, not new runs.
    EXPECT_EQ(runs.last()->childNames(), (QStringList{"w:t", "w:tab", "w:t", "w:br", "w:t"}));
}

TEST(DocxWriterText, MarkupCharactersInTextAndAttributesSurvive)
{
    QTextDocument document;
    QTextCharFormat format;
    // A font name containing &, double quotes and angle brackets, so the w:ascii attribute value
    // must be escaped.
    format.setFontFamilies({QStringLiteral("Odd & \"Quoted\" <Font>")});
    // Covers &, <, > and quotes, the "]]>" sequence, a non-ASCII letter, and a surrogate pair that
    // must come out as a single character.
    const QString text = QStringLiteral("a < b && c > \"d\" 'e' ]]> caf") + QChar(0xE9) +
                         QChar(0xD83D) + QChar(0xDE00);
    documentWithText(document, text, format);

    const Written written = writeDocx(document);
    ASSERT_FALSE(written.document.name.startsWith(QStringLiteral("parse error")))
        << written.document.name.toStdString();
    // textOf joins every w:t, so this compares the whole text after escaping and parsing.
    EXPECT_EQ(textOf(written.document), text);
    const XmlElement *properties = firstRunProperties(written.document);
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->child(QStringLiteral("w:rFonts"))->attribute(QStringLiteral("w:ascii")),
              QStringLiteral("Odd & \"Quoted\" <Font>"));
}

// A 3×3 table: the top-left 2×2 merged, a nested table closing the last cell.
QTextDocument *buildMergedTable(QTextDocument &document)
{
    QTextCursor cursor(&document);
    // A paragraph ahead of the table, which makes "before" the first text textOf finds.
    cursor.insertText(QStringLiteral("before"));
    QTextTableFormat format;
    // Column widths of 100 and 50 fixed pixels, with the third column variable.
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100),
                                      QTextLength(QTextLength::FixedLength, 50),
                                      QTextLength(QTextLength::VariableLength, 0)});
    // One header row, which the writer marks with w:trPr on the first row.
    format.setHeaderRowCount(1);
    QTextTable *table = cursor.insertTable(3, 3, format);
    // Merges rows 0–1 and columns 0–1 into one cell anchored at (0, 0).
    table->mergeCells(0, 0, 2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("merged"));
    QTextTableCellFormat shaded;
    shaded.setBackground(QColor(0xFF, 0xEE, 0xDD));
    shaded.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    // Cell (0, 2) is the second w:tc of the first row, because the merged cell is written as a
    // single w:tc.
    table->cellAt(0, 2).setFormat(shaded);
    QTextCursor last = table->cellAt(2, 2).firstCursorPosition();
    last.insertText(QStringLiteral("outer"));
    // The nested table follows "outer" in the last cell, so the cell's content ends with a table;
    // Word still needs a w:p after it.
    QTextTable *inner = last.insertTable(1, 2);
    // Only the inner table's second cell gets text; its first cell stays empty.
    inner->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("inner"));
    return &document;
}

TEST(DocxWriterTables, MergedCellsSpanTheGridAndEveryCellEndsWithAParagraph)
{
    QTextDocument document;
    buildMergedTable(document);
    const Written written = writeDocx(document);
    const QList<const XmlElement *> tables = written.document.findAll(QStringLiteral("w:tbl"));
    // findAll also descends into cells, so both the outer and the nested table are found.
    ASSERT_EQ(tables.size(), 2);

    for (const XmlElement *table : tables) {
        const XmlElement *grid = table->child(QStringLiteral("w:tblGrid"));
        ASSERT_NE(grid, nullptr);
        // In each table, w:tblPr comes first and w:tblGrid second.
        EXPECT_EQ(table->childNames().mid(0, 2), (QStringList{"w:tblPr", "w:tblGrid"}));
    }
    EXPECT_EQ(tables[0]->child(QStringLiteral("w:tblGrid"))->children.size(), 3);
    // The first column's 100 fixed pixels become 1500 twips (100 × 15).
    EXPECT_EQ(tables[0]->child(QStringLiteral("w:tblGrid"))->children[0].attribute(QStringLiteral("w:w")),
              QStringLiteral("1500"));
    // Includes the inner table's cells and the outer cell that ends with the nested table.
    for (const XmlElement *cell : written.document.findAll(QStringLiteral("w:tc"))) {
        ASSERT_FALSE(cell->children.isEmpty());
        EXPECT_EQ(cell->children.last().name, QStringLiteral("w:p"));
    }
    expectSchemaOrder(written.document, QStringLiteral("w:tblPr"), kTableOrder);
    expectSchemaOrder(written.document, QStringLiteral("w:tcPr"), kCellOrder);

    // Rows of the outer table: its cells and what each says of merging.
    const auto describeRow = [](const XmlElement &row) {
        QStringList cells;
        for (const XmlElement &cell : row.children) {
            if (cell.name != QStringLiteral("w:tc"))
                continue;
            // Dereferenced without a check, so every w:tc here is expected to carry w:tcPr.
            const XmlElement *properties = cell.child(QStringLiteral("w:tcPr"));
            QString text = QStringLiteral("tc");
            if (const XmlElement *span = properties->child(QStringLiteral("w:gridSpan")))
                text += QStringLiteral(" span=") + span->attribute(QStringLiteral("w:val"));
            // The continuation cell's w:vMerge has no value, so the summary shows "vmerge=" with
            // nothing after it.
            if (const XmlElement *merge = properties->child(QStringLiteral("w:vMerge")))
                text += QStringLiteral(" vmerge=") + merge->attribute(QStringLiteral("w:val"));
            cells.append(text);
        }
        return cells.join(QStringLiteral(", "));
    };
    QStringList rows;
    for (const XmlElement &row : tables[0]->children) {
        if (row.name == QStringLiteral("w:tr"))
            rows.append(describeRow(row));
    }
    // Row 0: the merged cell spans two columns and restarts a vertical merge, then the shaded
    // cell. Row 1: a spanning continuation, then one cell. Row 2: three plain cells.
    EXPECT_EQ(rows, (QStringList{"tc span=2 vmerge=restart, tc", "tc span=2 vmerge=, tc", "tc, tc, tc"}));

    const XmlElement &firstRow = *tables[0]->findAll(QStringLiteral("w:tr")).first();
    EXPECT_NE(firstRow.child(QStringLiteral("w:trPr")), nullptr) << "header row repeats";
    // Index 1 is the shaded cell (0, 2); the nested table sits in row 2, so findAll on this row
    // sees only its own two w:tcPr.
    const XmlElement *shadedCell = firstRow.findAll(QStringLiteral("w:tcPr"))[1];
    EXPECT_EQ(shadedCell->child(QStringLiteral("w:shd"))->attribute(QStringLiteral("w:fill")),
              QStringLiteral("FFEEDD"));
    // AlignMiddle is written as w:vAlign "center".
    EXPECT_EQ(shadedCell->child(QStringLiteral("w:vAlign"))->attribute(QStringLiteral("w:val")),
              QStringLiteral("center"));
    // Text comes out in document order, and empty cells add nothing.
    EXPECT_EQ(textOf(written.document), QStringLiteral("beforemergedouterinner"));
}

// Reads a fixture image from the RTF fixtures directory; the default empty size means no display
// size is given.
richtext::Picture pictureFromFixture(const char *name, richtext::PictureType type, QSizeF size = {})
{
    richtext::Picture picture;
    picture.data = test::readFileBytes(QStringLiteral(BRANCHWISE_FIXTURES "/rtf/") + QLatin1String(name));
    picture.type = type;
    picture.displaySize = size;
    return picture;
}

TEST(DocxWriterPictures, MediaKeepTheOriginalBytesAndDrawingsHaveUniqueIds)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    const richtext::Picture png = pictureFromFixture("pic1.png", richtext::PictureType::Png,
                                                     QSizeF(96, 48));
    const richtext::Picture jpeg = pictureFromFixture("pic2.jpg", richtext::PictureType::Jpeg);
    // Guards against a missing fixture; with empty data, the byte comparisons below would prove
    // nothing.
    ASSERT_FALSE(png.data.isEmpty());
    ASSERT_FALSE(jpeg.data.isEmpty());
    // addPicture registers the picture with the document, and its result is inserted as an image
    // at the cursor.
    cursor.insertImage(richtext::addPicture(document, png));
    cursor.insertText(QStringLiteral(" and "));
    cursor.insertImage(richtext::addPicture(document, jpeg));
    cursor.insertBlock();
    // The same bytes again, which must reuse image1.png rather than add a new media part.
    cursor.insertImage(richtext::addPicture(document, png)); // the same bytes again

    const Written written = writeDocx(document);
    // Media are numbered in order of first appearance, the file extension follows the picture
    // type, and the bytes are stored unchanged.
    EXPECT_EQ(written.package.value(QStringLiteral("word/media/image1.png")), png.data);
    EXPECT_EQ(written.package.value(QStringLiteral("word/media/image2.jpeg")), jpeg.data);
    // No third media file: the repeated picture is stored only once.
    EXPECT_FALSE(written.package.contains(QStringLiteral("word/media/image3.png")));

    QStringList ids;
    for (const XmlElement *properties : written.document.findAll(QStringLiteral("wp:docPr")))
        ids.append(properties->attribute(QStringLiteral("id")));
    EXPECT_EQ(ids.size(), 3);
    // Three drawings give three distinct ids, even though two of them share a media file.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 3) << ids.join(' ').toStdString();

    // 96 × 48 pixels at 96 dpi: an inch by half an inch.
    const XmlElement *extent = written.document.findAll(QStringLiteral("wp:extent")).first();
    // 914400 EMU to the inch: 96 pixels at 96 dpi is one inch, 914400; 48 pixels is half an inch,
    // 457200.
    EXPECT_EQ(extent->attribute(QStringLiteral("cx")), QStringLiteral("914400"));
    EXPECT_EQ(extent->attribute(QStringLiteral("cy")), QStringLiteral("457200"));

    // The blips point through relationships at the media files.
    const XmlElement relationships = test::parseXml(
        written.package.value(QStringLiteral("word/_rels/document.xml.rels")));
    // Maps each relationship Id to its Target, so each blip's r:embed can be resolved.
    QMap<QString, QString> targets;
    for (const XmlElement &relationship : relationships.children)
        targets.insert(relationship.attribute(QStringLiteral("Id")),
                       relationship.attribute(QStringLiteral("Target")));
    QStringList blipTargets;
    for (const XmlElement *blip : written.document.findAll(QStringLiteral("a:blip")))
        blipTargets.append(targets.value(blip->attribute(QStringLiteral("r:embed"))));
    // In document order, the third blip points back at image1.png.
    EXPECT_EQ(blipTargets,
              (QStringList{"media/image1.png", "media/image2.jpeg", "media/image1.png"}));
    const QByteArray contentTypes = written.package.value(QStringLiteral("[Content_Types].xml"));
    // Image types are declared by file extension in the content types part.
    EXPECT_TRUE(contentTypes.contains("Extension=\"png\" ContentType=\"image/png\""));
    EXPECT_TRUE(contentTypes.contains("Extension=\"jpeg\" ContentType=\"image/jpeg\""));
}

TEST(DocxWriterLinks, ExternalTargetsGoThroughRelationshipsAndInternalOnesAreAnchors)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat web;
    web.setAnchor(true);
    // The '&' must be escaped in the relationship attribute and read back unchanged.
    web.setAnchorHref(QStringLiteral("https://example.org/a?b=1&c=2"));
    QTextCharFormat local;
    local.setAnchor(true);
    // A '#' target names a bookmark inside the document rather than an external address.
    local.setAnchorHref(QStringLiteral("#chapter2"));
    cursor.insertText(QStringLiteral("see "));
    cursor.insertText(QStringLiteral("the site"), web);
    cursor.insertText(QStringLiteral(" or "), QTextCharFormat());
    cursor.insertText(QStringLiteral("chapter two"), local);
    QTextCharFormat spaced = web;
    // A space and a non-ASCII letter, which must be percent-encoded in the written target.
    spaced.setAnchorHref(QStringLiteral("https://example.org/a b/caf") + QChar(0xE9));
    cursor.insertText(QStringLiteral(" and "), QTextCharFormat());
    cursor.insertText(QStringLiteral("a sloppy address"), spaced);
    QTextCharFormat scanned = web;
    scanned.setAnchorHref(QStringLiteral("www.example.net/x"));
    cursor.insertText(QStringLiteral(" and "), QTextCharFormat());
    cursor.insertText(QStringLiteral("www.example.net/x"), scanned);

    const Written written = writeDocx(document);
    const QList<const XmlElement *> links = written.document.findAll(QStringLiteral("w:hyperlink"));
    // Four links: the site, the chapter anchor, the spaced address and the schemeless one.
    ASSERT_EQ(links.size(), 4);
    EXPECT_EQ(textOf(*links[0]), QStringLiteral("the site"));
    // The leading '#' is dropped, and the internal link gets w:anchor with no relationship.
    EXPECT_EQ(links[1]->attribute(QStringLiteral("w:anchor")), QStringLiteral("chapter2"));
    EXPECT_FALSE(links[1]->hasAttribute(QStringLiteral("r:id")));

    const XmlElement relationships = test::parseXml(
        written.package.value(QStringLiteral("word/_rels/document.xml.rels")));
    // Linear search by relationship Id; returns nullptr when no relationship matches the link's
    // r:id.
    const auto relationshipOf = [&relationships](const XmlElement *link) -> const XmlElement * {
        for (const XmlElement &relationship : relationships.children) {
            if (relationship.attribute(QStringLiteral("Id")) == link->attribute(QStringLiteral("r:id")))
                return &relationship;
        }
        return nullptr;
    };
    const XmlElement *found = relationshipOf(links[0]);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->attribute(QStringLiteral("Target")), QStringLiteral("https://example.org/a?b=1&c=2"));
    // External targets are marked with TargetMode External.
    EXPECT_EQ(found->attribute(QStringLiteral("TargetMode")), QStringLiteral("External"));
    // Word refuses a target that is not a valid URI.
    const XmlElement *encoded = relationshipOf(links[2]);
    ASSERT_NE(encoded, nullptr);
    // The space becomes %20, and the accented letter becomes its UTF-8 bytes percent-encoded.
    EXPECT_EQ(encoded->attribute(QStringLiteral("Target")),
              QStringLiteral("https://example.org/a%20b/caf%C3%A9"));
    // An address made from "www." text gets its scheme, or Word would look for a file.
    const XmlElement *schemeless = relationshipOf(links[3]);
    ASSERT_NE(schemeless, nullptr);
    EXPECT_EQ(schemeless->attribute(QStringLiteral("Target")), QStringLiteral("http://www.example.net/x"));
}

TEST(DocxWriterLists, NestedListsGetTheirOwnNumberingAtTheirLevel)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextListFormat numbered;
    // Lower roman with a ")" suffix, which is written as level text "%1)".
    numbered.setStyle(QTextListFormat::ListLowerRoman);
    numbered.setNumberSuffix(QStringLiteral(")"));
    cursor.createList(numbered);
    cursor.insertText(QStringLiteral("first"));
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListCircle);
    // Indent 2 puts this list at w:ilvl 1, one below the indent.
    bullets.setIndent(2);
    cursor.insertBlock();
    // A separate list, so it gets its own numbering instance.
    cursor.createList(bullets);
    cursor.insertText(QStringLiteral("nested"));
    cursor.insertBlock();
    numbered.setIndent(1);
    // The first block's list; adding the third block to it makes "second" continue that same
    // numbering.
    QTextList *outer = document.begin().textList();
    outer->add(cursor.block());
    cursor.insertText(QStringLiteral("second"));

    const Written written = writeDocx(document);
    QStringList levels;
    for (const XmlElement *numbering : written.document.findAll(QStringLiteral("w:numPr")))
        levels.append(numbering->child(QStringLiteral("w:ilvl"))->attribute(QStringLiteral("w:val")) +
                      QLatin1Char('/') +
                      numbering->child(QStringLiteral("w:numId"))->attribute(QStringLiteral("w:val")));
    // Each entry reads "ilvl/numId": the outer list is instance 1 at level 0, and the nested
    // bullets are instance 2 at level 1.
    EXPECT_EQ(levels, (QStringList{"0/1", "1/2", "0/1"}));

    const XmlElement numbering =
        test::parseXml(written.package.value(QStringLiteral("word/numbering.xml")));
    const QList<const XmlElement *> definitions = numbering.findAll(QStringLiteral("w:abstractNum"));
    ASSERT_EQ(definitions.size(), 2);
    // findAll returns pointers, so [index][0] dereferences the index-th w:lvl of the definition.
    const auto level = [](const XmlElement *definition, int index) {
        const XmlElement &lvl = definition->findAll(QStringLiteral("w:lvl"))[index][0];
        return lvl.child(QStringLiteral("w:numFmt"))->attribute(QStringLiteral("w:val")) +
               QLatin1Char(' ') + lvl.child(QStringLiteral("w:lvlText"))->attribute(QStringLiteral("w:val"));
    };
    EXPECT_EQ(level(definitions[0], 0), QStringLiteral("lowerRoman %1)"));
    // The bullet list is checked at level 1, where its indent of 2 places it.
    EXPECT_EQ(level(definitions[1], 1), QString(QStringLiteral("bullet ") + QChar(0x25E6)));
    // Every definition comes before the first instance.
    const QStringList order = numbering.childNames();
    // Every w:abstractNum precedes every w:num.
    EXPECT_EQ(order, (QStringList{"w:abstractNum", "w:abstractNum", "w:num", "w:num"}));
    // The numbering part is declared in the content types.
    EXPECT_TRUE(written.package.value(QStringLiteral("[Content_Types].xml")).contains("/word/numbering.xml"));
}

TEST(DocxWriterPackage, PartsAreDeclaredAndRelated)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("plain"));
    const Written written = writeDocx(document);
    ASSERT_TRUE(written.package.error.isEmpty()) << written.package.error.toStdString();
    // Exactly these seven parts, in this order; plain text adds no numbering or media parts.
    EXPECT_EQ(written.package.names,
              (QStringList{"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                           "word/_rels/document.xml.rels", "word/styles.xml", "docProps/core.xml",
                           "docProps/app.xml"}));
    // Every part is well-formed, and every part the package relates to exists.
    for (qsizetype i = 0; i < written.package.names.size(); ++i) {
        SCOPED_TRACE(written.package.names[i].toStdString());
        EXPECT_FALSE(test::parseXml(written.package.data[i]).name.startsWith(QStringLiteral("parse error")));
    }
    const XmlElement root = test::parseXml(written.package.value(QStringLiteral("_rels/.rels")));
    // Each Target in the root relationships must name an entry that is actually in the zip.
    for (const XmlElement &relationship : root.children)
        EXPECT_TRUE(written.package.contains(relationship.attribute(QStringLiteral("Target"))));
    EXPECT_EQ(textOf(written.document), QStringLiteral("plain"));
    // The section properties must be the last child of w:body.
    EXPECT_EQ(written.document.child(QStringLiteral("w:body"))->children.last().name,
              QStringLiteral("w:sectPr"));
}

TEST(DocxWriterPackage, DocumentDefaultsCarryTheDefaultFont)
{
    QTextDocument document;
    // 11 pt becomes w:sz 22, since sizes are counted in half-points.
    document.setDefaultFont(QFont(QStringLiteral("Tahoma"), 11));
    QTextCharFormat other;
    // The run names the same family as the document default.
    other.setFontFamilies({QStringLiteral("Tahoma")});
    documentWithText(document, QStringLiteral("text"), other);

    // Reads the first w:rFonts and w:sz in styles.xml, taken as the document defaults; returns an
    // empty string when either is missing.
    const auto defaults = [](const test::ZipEntries &package) {
        const XmlElement styles = test::parseXml(package.value(QStringLiteral("word/styles.xml")));
        // QList::value gives nullptr for an empty list instead of failing.
        const XmlElement *fonts = styles.findAll(QStringLiteral("w:rFonts")).value(0);
        const XmlElement *size = styles.findAll(QStringLiteral("w:sz")).value(0);
        return fonts && size ? fonts->attribute(QStringLiteral("w:ascii")) + QLatin1Char(' ') +
                                   size->attribute(QStringLiteral("w:val"))
                             : QString();
    };
    const Written byDocument = writeDocx(document);
    EXPECT_EQ(defaults(byDocument.package), QStringLiteral("Tahoma 22"));
    // The run names the default family, so it needs no font of its own.
    EXPECT_EQ(firstRunProperties(byDocument.document), nullptr);

    // A writer constructed with an editor font uses it as the package default in place of the
    // document's font; 9.5 pt becomes w:sz 19.
    QFont editorFont(QStringLiteral("Verdana"));
    editorFont.setPointSizeF(9.5);
    const Written byEditor = writeDocx(document, DocxWriter(editorFont));
    EXPECT_EQ(defaults(byEditor.package), QStringLiteral("Verdana 19"));
    // Now the run's Tahoma differs from the Verdana default, so it needs w:rFonts of its own.
    const XmlElement *properties = firstRunProperties(byEditor.document);
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->child(QStringLiteral("w:rFonts"))->attribute(QStringLiteral("w:ascii")),
              QStringLiteral("Tahoma"));
}

// Everything the writer knows in one document, built afresh for each write.
void buildRichDocument(QTextDocument &document)
{
    // Starts with the merged table, then adds a link, a picture and a list after it.
    buildMergedTable(document);
    QTextCursor cursor(&document);
    // A new cursor starts at position 0, so it is moved past the table first.
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/"));
    link.setForeground(QColor(Qt::blue));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("a link"), link);
    // A picture with no display size, added after the link text.
    cursor.insertImage(richtext::addPicture(
        document, pictureFromFixture("pic1.png", richtext::PictureType::Png)));
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListUpperAlpha);
    cursor.insertBlock();
    // Adds a list, so the package also has a numbering part.
    cursor.createList(list);
    cursor.insertText(QStringLiteral("item"));
}

TEST(DocxWriterPackage, TheSameDocumentGivesTheSameBytesInAnyTimeZone)
{
    // Two documents built the same way but separately, so output cannot depend on object identity.
    QTextDocument first, second;
    buildRichDocument(first);
    buildRichDocument(second);
    const QByteArray bytes = DocxWriter().write(first);
    ASSERT_FALSE(bytes.isEmpty());
    // A fresh writer each time: repeated writes must give identical bytes.
    EXPECT_EQ(DocxWriter().write(first), bytes);
    EXPECT_EQ(DocxWriter().write(second), bytes);

    // qgetenv gives a null array when TZ is unset, which lets the restore below tell "unset" from
    // "empty".
    const QByteArray zone = qgetenv("TZ");
    // A zone at UTC+14, where the local date often differs from the UTC date.
    qputenv("TZ", "Pacific/Kiritimati");
    // tzset makes the C runtime read TZ again.
    tzset();
    const QByteArray elsewhere = DocxWriter().write(first);
    // TZ is restored before the comparison so that a failure cannot leave the zone changed for
    // later tests.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    EXPECT_EQ(elsewhere, bytes);
}

// Styles, content types and properties are mostly the same from one document to the
// next, and are kept between writes: each document must still get its own.
TEST(DocxWriterPackage, EachDocumentGetsItsOwnStylesTypesAndTitle)
{
    QTextDocument plain;
    plain.setDefaultFont(QFont(QStringLiteral("Tahoma"), 11));
    plain.setPlainText(QStringLiteral("plain"));
    plain.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("First"));
    QTextDocument rich;
    buildRichDocument(rich);
    rich.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Second"));
    QFont editorFont(QStringLiteral("Verdana"));
    editorFont.setPointSizeF(9.5);

    // Joins content types, styles and core properties into one string for substring checks.
    const auto parts = [](const QByteArray &bytes) {
        const test::ZipEntries package = test::readZip(bytes);
        return QString::fromUtf8(package.value(QStringLiteral("[Content_Types].xml")) +
                                 package.value(QStringLiteral("word/styles.xml")) +
                                 package.value(QStringLiteral("docProps/core.xml")));
    };
    const QByteArray plainBytes = DocxWriter().write(plain);
    const QString plainParts = parts(plainBytes);
    // The rich document is written with the Verdana editor font, so Tahoma should not appear in
    // its parts.
    const QString richParts = parts(DocxWriter(editorFont).write(rich));
    EXPECT_TRUE(plainParts.contains(QStringLiteral("Tahoma")));
    EXPECT_TRUE(plainParts.contains(QStringLiteral("<dc:title>First</dc:title>")));
    // A plain document declares no PNG type and has no numbering part.
    EXPECT_FALSE(plainParts.contains(QStringLiteral("image/png")));
    EXPECT_FALSE(plainParts.contains(QStringLiteral("numbering")));
    EXPECT_TRUE(richParts.contains(QStringLiteral("Verdana")));
    // 9.5 pt as half-points, 19.
    EXPECT_TRUE(richParts.contains(QStringLiteral("w:val=\"19\"")));
    EXPECT_TRUE(richParts.contains(QStringLiteral("<dc:title>Second</dc:title>")));
    EXPECT_TRUE(richParts.contains(QStringLiteral("Extension=\"png\" ContentType=\"image/png\"")));
    EXPECT_TRUE(richParts.contains(QStringLiteral("/word/numbering.xml")));
    EXPECT_FALSE(richParts.contains(QStringLiteral("Tahoma")));
    // After the other, the first document is written as it was the first time.
    EXPECT_EQ(DocxWriter().write(plain), plainBytes);
    // With an empty title, no dc:title element is written at all.
    plain.setMetaInformation(QTextDocument::DocumentTitle, QString());
    EXPECT_FALSE(parts(DocxWriter().write(plain)).contains(QStringLiteral("dc:title")));
}

TEST(DocxWriterPackage, WriteFileReplacesTheFileWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QTextDocument document;
    document.setPlainText(QStringLiteral("saved"));
    const QString path = dir.filePath(QStringLiteral("note.docx"));
    // Fills the file with other bytes first, so a partial or appended write would show.
    ASSERT_TRUE(test::writeFileBytes(path, QByteArray("old content")));
    QString error;
    ASSERT_TRUE(DocxWriter().writeFile(document, path, &error)) << error.toStdString();
    // The saved file must equal exactly what write() returns.
    EXPECT_EQ(test::readFileBytes(path), DocxWriter().write(document));

    // The parent directory does not exist, so the call must fail and report why.
    EXPECT_FALSE(DocxWriter().writeFile(document, dir.filePath(QStringLiteral("missing/note.docx")),
                                        &error));
    EXPECT_FALSE(error.isEmpty());
}

// The rules Word enforces, on what the RTF reader makes of documents other word
// processors wrote: every table row fills the grid, every cell ends with a paragraph,
// drawings have distinct ids, property lists are in schema order, and the text is the
// document's text.
TEST(DocxWriterPackage, RealDocumentsFollowWordsRules)
{
    const QDir fixtures(QStringLiteral(BRANCHWISE_FIXTURES "/rtf"));
    // Sorted by name, so failures come in a stable order.
    const QStringList files = fixtures.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        QTextDocument document;
        // A failed read stops this file's checks before writing.
        ASSERT_TRUE(RtfReader().read(test::readFileBytes(fixtures.filePath(file)), document));
        const Written written = writeDocx(document);
        ASSERT_TRUE(written.package.error.isEmpty());
        ASSERT_FALSE(written.document.name.startsWith(QStringLiteral("parse error")))
            << written.document.name.toStdString();

        for (const XmlElement *table : written.document.findAll(QStringLiteral("w:tbl"))) {
            const XmlElement *grid = table->child(QStringLiteral("w:tblGrid"));
            ASSERT_NE(grid, nullptr);
            for (const XmlElement &row : table->children) {
                if (row.name != QStringLiteral("w:tr"))
                    continue;
                // Sums the grid columns each cell covers; a cell without w:gridSpan covers one.
                qsizetype columns = 0;
                for (const XmlElement &cell : row.children) {
                    if (cell.name != QStringLiteral("w:tc"))
                        continue;
                    const XmlElement *span = cell.child(QStringLiteral("w:tcPr"))->child(QStringLiteral("w:gridSpan"));
                    columns += span ? span->attribute(QStringLiteral("w:val")).toInt() : 1;
                    EXPECT_EQ(cell.children.last().name, QStringLiteral("w:p"));
                }
                // Each row must fill exactly as many columns as the grid declares.
                EXPECT_EQ(columns, grid->children.size());
            }
        }
        QStringList ids;
        for (const XmlElement *drawing : written.document.findAll(QStringLiteral("wp:docPr")))
            ids.append(drawing->attribute(QStringLiteral("id")));
        // Any duplicate id makes the set smaller than the list.
        EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
        expectSchemaOrder(written.document, QStringLiteral("w:rPr"), kRunOrder);
        expectSchemaOrder(written.document, QStringLiteral("w:pPr"), kParagraphOrder);
        expectSchemaOrder(written.document, QStringLiteral("w:tblPr"), kTableOrder);
        expectSchemaOrder(written.document, QStringLiteral("w:tcPr"), kCellOrder);

        QString expected = document.toPlainText();
        // Removes the object replacement character, the noncharacters U+FDD0 and U+FDD1, newlines,
        // tabs and line and paragraph separators, none of which appears as w:t text.
        expected.remove(QRegularExpression(QStringLiteral("[\\x{FFFC}\\x{FDD0}\\x{FDD1}\\n\\t\\x{2028}\\x{2029}]")));
        EXPECT_EQ(textOf(written.document), expected);
    }
}

} // namespace
} // namespace bw
