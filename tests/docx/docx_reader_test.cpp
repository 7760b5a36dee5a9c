// Hand-made packages, one feature each, for what the corpus files do not show.
#include "docx_package_builder.h"
#include "docx_test_helpers.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QImage>
#include <QTextList>

#include <functional>

namespace bw::test {
namespace {

// Builds a w:r whose w:t has xml:space="preserve", so leading and trailing spaces survive. The
// text is not escaped, so it must already be valid XML. Properties, when given, are wrapped in
// w:rPr. Both arguments go through a single arg call, so a "%1" inside the text is not substituted
// again.
QString run(const QString &text, const QString &properties = {})
{
    return QStringLiteral("<w:r>%1<w:t xml:space=\"preserve\">%2</w:t></w:r>")
        .arg(properties.isEmpty() ? QString() : "<w:rPr>" + properties + "</w:rPr>", text);
}

// Builds a w:p the same way, with optional w:pPr. paragraph("%2") gives "<w:p>%2</w:p>" because
// both placeholders are filled in one pass, and the tables test relies on that.
QString paragraph(const QString &content, const QString &properties = {})
{
    return QStringLiteral("<w:p>%1%2</w:p>")
        .arg(properties.isEmpty() ? QString() : "<w:pPr>" + properties + "</w:pPr>", content);
}

// Builds a standalone part whose root is w:<root> carrying the flavour's declarations, e.g.
// "styles" gives <w:styles xmlns:w=...>content</w:styles>. The content is substituted in the same
// pass as the root, so "%1" inside it (as in lvlText) stays literal.
QByteArray part(Flavour flavour, const QString &root, const QString &content)
{
    return QStringLiteral("<?xml version=\"1.0\"?><w:%1 %2>%3</w:%1>")
        .arg(root, namespaceDeclarations(flavour), content)
        .toUtf8();
}

// Reads a transitional package that has only a body, with no extra parts and no document
// relationships.
std::unique_ptr<QTextDocument> readBody(const QString &body)
{
    return readDocx(buildDocx({body, {}, {}, Flavour::Transitional}));
}

QString textOf(const QTextDocument &document)
{
    return richtext::documentPlainText(document);
}

// The same body is read under each flavour and must give identical results, so Strict URIs in the
// root element and in the relationship types are both exercised.
TEST(DocxReader, StrictNamespacesReadLikeTransitional)
{
    for (const Flavour flavour : {Flavour::Transitional, Flavour::Strict}) {
        DocxParts parts;
        parts.flavour = flavour;
        // jc "end" and ind "start" are the logical names: end becomes right alignment, and 1440
        // twips (one inch) becomes 1440 / 15 = 96 pixels of left margin.
        parts.body = paragraph(run("plain ") + run("strong", "<w:b/>") +
                               "<w:hyperlink r:id=\"rId9\">" + run("site") + "</w:hyperlink>",
                               "<w:jc w:val=\"end\"/><w:ind w:start=\"1440\"/>");
        // "%REL%hyperlink" resolves against the flavour's base, so the external link is found
        // through a Strict relationship type too.
        parts.documentRelationships =
            "<Relationship Id=\"rId9\" Type=\"%REL%hyperlink\" Target=\"http://example.com/\" "
            "TargetMode=\"External\"/>";
        const auto document = readDocx(buildDocx(parts));
        EXPECT_EQ(textOf(*document), "plain strongsite");
        EXPECT_EQ(formatOf(*document, "strong").fontWeight(), QFont::Bold);
        EXPECT_EQ(formatOf(*document, "site").anchorHref(), "http://example.com/");
        const QTextBlockFormat block = blockOf(*document, "plain").blockFormat();
        EXPECT_EQ(block.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        EXPECT_DOUBLE_EQ(block.leftMargin(), 96);
    }
}

// The heading paragraph uses Child, which is based on Parent, and sits on top of docDefaults. The
// body paragraph has no style, so it gets Normal and the defaults.
TEST(DocxReader, StylesInheritFromDefaultsAndBasedOnWithThemeFonts)
{
    DocxParts parts;
    parts.body = paragraph(run("heading") + run("direct", "<w:sz w:val=\"18\"/><w:i/>"),
                           "<w:pStyle w:val=\"Child\"/>") +
                 paragraph(run("body") + run("quoted", "<w:rStyle w:val=\"Quote\"/>"));
    // The styles and theme parts are found through these relationships; the theme supplies the
    // faces that asciiTheme names.
    parts.documentRelationships =
        "<Relationship Id=\"rId1\" Type=\"%REL%styles\" Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"%REL%theme\" Target=\"theme/theme1.xml\"/>";
    // sz values are half-points: 22 gives 11pt, 32 gives 16pt. Child's majorHAnsi replaces the
    // defaults' minorHAnsi only for the heading paragraph.
    parts.parts.emplace_back(
        "word/styles.xml",
        part(Flavour::Transitional, "styles",
             "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:asciiTheme=\"minorHAnsi\" "
             "w:hAnsiTheme=\"minorHAnsi\"/><w:sz w:val=\"22\"/></w:rPr></w:rPrDefault>"
             "</w:docDefaults>"
             "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"/>"
             "<w:style w:type=\"paragraph\" w:styleId=\"Parent\"><w:rPr><w:b/>"
             "<w:color w:val=\"FF0000\"/></w:rPr></w:style>"
             "<w:style w:type=\"paragraph\" w:styleId=\"Child\"><w:basedOn w:val=\"Parent\"/>"
             "<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:rFonts w:asciiTheme=\"majorHAnsi\"/>"
             "<w:sz w:val=\"32\"/></w:rPr></w:style>"
             "<w:style w:type=\"character\" w:styleId=\"Quote\"><w:rPr><w:i/></w:rPr></w:style>"));
    parts.parts.emplace_back(
        "word/theme/theme1.xml",
        "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements>"
        "<a:fontScheme><a:majorFont><a:latin typeface=\"Major Face\"/></a:majorFont>"
        "<a:minorFont><a:latin typeface=\"Minor Face\"/></a:minorFont></a:fontScheme>"
        "</a:themeElements></a:theme>");
    const auto document = readDocx(buildDocx(parts));

    const QTextCharFormat heading = formatOf(*document, "heading");
    EXPECT_EQ(heading.fontWeight(), QFont::Bold);                  // from the parent
    EXPECT_EQ(heading.foreground().color(), QColor(Qt::red));      // from the parent
    EXPECT_EQ(heading.fontPointSize(), 16);                        // the child's own
    EXPECT_EQ(heading.fontFamilies().toStringList(), QStringList{"Major Face"});
    EXPECT_EQ(blockOf(*document, "heading").blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    // Direct run properties override the style: sz 18 gives 9pt, and italic is added. Bold still
    // comes from the paragraph style through Parent.
    const QTextCharFormat direct = formatOf(*document, "direct");
    EXPECT_EQ(direct.fontPointSize(), 9);
    EXPECT_TRUE(direct.fontItalic());
    EXPECT_EQ(direct.fontWeight(), QFont::Bold);

    // Without a style, the run gets docDefaults: 22 half-points gives 11pt and the minor theme
    // face. Parent's bold must not leak into it.
    const QTextCharFormat body = formatOf(*document, "body");
    EXPECT_EQ(body.fontPointSize(), 11);
    EXPECT_EQ(body.fontFamilies().toStringList(), QStringList{"Minor Face"});
    EXPECT_NE(body.fontWeight(), QFont::Bold);
    // The Quote character style applies only to its own run; the neighbouring run in the same
    // paragraph stays upright.
    EXPECT_TRUE(formatOf(*document, "quoted").fontItalic());
    EXPECT_FALSE(body.fontItalic());
}

TEST(DocxReader, RunPropertiesOfEveryKind)
{
    struct Case
    {
        const char *description;
        const char *properties;
        std::function<bool(const QTextCharFormat &)> holds;
    };
    // Each case pairs the rPr text for one property with a test of the format that the "sample"
    // run must end up with.
    const Case cases[] = {
        {"double underline", "<w:u w:val=\"double\"/>", [](auto &f) { return f.fontUnderline(); }},
        {"wavy underline", "<w:u w:val=\"wave\"/>", [](auto &f) { return f.fontUnderline(); }},
        {"no underline", "<w:u w:val=\"none\"/>", [](auto &f) { return !f.fontUnderline(); }},
        {"double strike", "<w:dstrike/>", [](auto &f) { return f.fontStrikeOut(); }},
        {"bold off", "<w:b w:val=\"0\"/>", [](auto &f) { return f.fontWeight() == QFont::Normal; }},
        {"caps", "<w:caps/>", [](auto &f) { return f.fontCapitalization() == QFont::AllUppercase; }},
        {"small caps", "<w:smallCaps/>",
         [](auto &f) { return f.fontCapitalization() == QFont::SmallCaps; }},
        {"superscript", "<w:vertAlign w:val=\"superscript\"/>",
         [](auto &f) { return f.verticalAlignment() == QTextCharFormat::AlignSuperScript; }},
        {"highlight", "<w:highlight w:val=\"green\"/>",
         [](auto &f) { return f.background().color() == QColor(0, 255, 0); }},
        {"highlight over shading", "<w:highlight w:val=\"cyan\"/><w:shd w:fill=\"123456\"/>",
         [](auto &f) { return f.background().color() == QColor(0, 255, 255); }},
        {"shading", "<w:shd w:val=\"clear\" w:fill=\"D9D9D9\"/>",
         [](auto &f) { return f.background().color() == QColor(0xd9, 0xd9, 0xd9); }},
        {"east Asian font alone", "<w:rFonts w:eastAsia=\"Noto Sans CJK\"/>",
         [](auto &f) { return f.fontFamilies().toStringList() == QStringList{"Noto Sans CJK"}; }},
        {"half points", "<w:sz w:val=\"21\"/>", [](auto &f) { return f.fontPointSize() == 10.5; }},
        // Letter spacing in twips becomes absolute pixels, as RTF's \expndtw does.
        {"letter spacing", "<w:spacing w:val=\"30\"/>",
         [](auto &f) {
             // 30 twips at 15 twips per pixel gives 2 pixels; the "condensed" case gives -15 / 15
             // = -1.
             return f.fontLetterSpacingType() == QFont::AbsoluteSpacing && f.fontLetterSpacing() == 2;
         }},
        {"condensed letters", "<w:spacing w:val=\"-15\"/>",
         [](auto &f) { return f.fontLetterSpacing() == -1; }},
    };
    // Every case reads a fresh document. The plain "before" run checks that the sample's
    // properties do not spill onto the run ahead of it.
    for (const Case &c : cases) {
        const auto document = readBody(paragraph(run("before ") + run("sample", c.properties)));
        EXPECT_TRUE(c.holds(formatOf(*document, "sample"))) << c.description;
        EXPECT_NE(formatOf(*document, "before").fontStrikeOut(), true) << c.description;
    }
}

// Runs with the same properties byte for byte are read once and reused; the reuse must
// give each run what reading it would.
TEST(DocxReader, RepeatedRunPropertiesGiveEachRunItsOwn)
{
    // 2 rounds × 20 sizes make 40 runs. Each has sz of twice its size, e.g. size 13 gives sz 26,
    // which reads back as 13pt.
    QString body;
    // More distinct sizes than are remembered, twice over, so entries are replaced.
    for (int round = 0; round < 2; ++round)
        for (int size = 10; size < 30; ++size)
            body += run(QStringLiteral("r%1s%2 ").arg(round).arg(size),
                        QStringLiteral("<w:sz w:val=\"%1\"/><w:b/>").arg(size * 2));
    // The same bytes again after other properties, and an empty set between.
    body += run("slanted", "<w:i/>") + run("upright", "<w:sz w:val=\"20\"/>") +
            run("again", "<w:i/>");
    // All of the runs share one paragraph, so any reuse of properties happens within a single
    // reading pass.
    const auto document = readBody(paragraph(body));
    for (int round = 0; round < 2; ++round) {
        for (int size = 10; size < 30; ++size) {
            const QTextCharFormat format =
                formatOf(*document, QStringLiteral("r%1s%2").arg(round).arg(size));
            // The expected point size equals the loop's size, because each run was written with
            // twice that many half-points.
            EXPECT_EQ(format.fontPointSize(), size) << round << " " << size;
            EXPECT_EQ(format.fontWeight(), QFont::Bold);
        }
    }
    // "upright" has sz 20 without w:i, so a reused italic format from "slanted" would fail here;
    // "again" repeats the exact bytes of "slanted".
    EXPECT_TRUE(formatOf(*document, "slanted").fontItalic());
    EXPECT_FALSE(formatOf(*document, "upright").fontItalic());
    EXPECT_TRUE(formatOf(*document, "again").fontItalic());
}

TEST(DocxReader, HiddenDeletedAndControlTextFollowTheRevisions)
{
    // Vanished text, w:del, and w:moveFrom are dropped, while w:ins and the sdt's content are
    // kept. The sdtPr alias and placeholder add no text.
    const auto document = readBody(paragraph(
        run("kept ") + run("hidden ", "<w:vanish/>") +
        "<w:del w:id=\"1\" w:author=\"a\"><w:r><w:delText>deleted </w:delText></w:r></w:del>"
        "<w:ins w:id=\"2\" w:author=\"a\">" + run("inserted ") + "</w:ins>"
        "<w:moveFrom w:id=\"3\">" + run("moved away ") + "</w:moveFrom>"
        "<w:sdt><w:sdtPr><w:alias w:val=\"Title\"/><w:placeholder><w:docPart w:val=\"x\"/>"
        "</w:placeholder></w:sdtPr><w:sdtContent>" + run("control") + "</w:sdtContent></w:sdt>"));
    EXPECT_EQ(textOf(*document), "kept inserted control");
}

TEST(DocxReader, BlockLevelContentControlsKeepTheirParagraphs)
{
    // A block-level sdt wraps two whole paragraphs; they must come out as ordinary paragraphs in
    // order, before "third".
    const auto document = readBody(
        "<w:sdt><w:sdtPr><w:id w:val=\"5\"/></w:sdtPr><w:sdtContent>" + paragraph(run("first")) +
        paragraph(run("second")) + "</w:sdtContent></w:sdt>" + paragraph(run("third")));
    EXPECT_EQ(textOf(*document), "first\nsecond\nthird");
}

TEST(DocxReader, BreaksTabsSymbolsAndHyphens)
{
    // All pieces sit in one run. Tab becomes \t, br and cr become LineSeparator (they stay in the
    // same block), noBreakHyphen becomes U+2011, and the w:sym adds the "a" after "d".
    const auto document = readBody(paragraph(
        "<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:noBreakHyphen/>"
        "<w:t>d</w:t><w:sym w:font=\"Symbol\" w:char=\"F061\"/><w:cr/><w:t>e</w:t></w:r>"));
    EXPECT_EQ(document->begin().text(), QString("a\tb") + QChar::LineSeparator + "c" + QChar(0x2011) +
                                     "da" + QChar::LineSeparator + "e");
}

TEST(DocxReader, PageBreakStartsTheRestOnANewPage)
{
    // A page break inside a run splits the paragraph in two. The part after the break gets
    // PageBreak_AlwaysBefore and keeps the paragraph's centre alignment.
    const auto document = readBody(
        paragraph(run("one") + "<w:r><w:br w:type=\"page\"/></w:r>" + run("two"),
                  "<w:jc w:val=\"center\"/>") +
        paragraph(run("three"), "<w:pageBreakBefore/>"));
    EXPECT_EQ(textOf(*document), "one\ntwo\nthree");
    EXPECT_NE(blockOf(*document, "one").blockFormat().pageBreakPolicy(),
              QTextFormat::PageBreak_AlwaysBefore);
    const QTextBlockFormat two = blockOf(*document, "two").blockFormat();
    EXPECT_EQ(two.pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(two.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // pageBreakBefore on a paragraph's own properties gives the same policy as a break inside it.
    EXPECT_EQ(blockOf(*document, "three").blockFormat().pageBreakPolicy(),
              QTextFormat::PageBreak_AlwaysBefore);
}

TEST(DocxReader, FieldsGiveTheirResultAndHyperlinksTheirTarget)
{
    DocxParts parts;
    // The first field's instruction is spread over two instrText runs, and its \o switch must not
    // change the target. Only the runs between separate and end are displayed.
    parts.body = paragraph(
        "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
        "<w:r><w:instrText xml:space=\"preserve\"> HYPERLINK \"http://example.org/a\" </w:instrText></w:r>"
        "<w:r><w:instrText>\\o \"tip\"</w:instrText></w:r>"
        "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" + run("complex") +
        "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>" + run(" plain ") +
        "<w:fldSimple w:instr=\" HYPERLINK \\l &quot;part2&quot; \">" + run("simple") +
        "</w:fldSimple>" + run(" ") +
        "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r>"
        "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" + run("7") +
        "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>" + run(" ") +
        "<w:hyperlink r:id=\"rId4\" w:anchor=\"top\">" + run("both") + "</w:hyperlink>" +
        "<w:hyperlink w:anchor=\"sec\">" + run("inside") + "</w:hyperlink>");
    parts.documentRelationships = "<Relationship Id=\"rId4\" Type=\"%REL%hyperlink\" "
                                  "Target=\"http://example.net/x\" TargetMode=\"External\"/>";
    const auto document = readDocx(buildDocx(parts));
    EXPECT_EQ(textOf(*document), "complex plain simple 7 bothinside");
    EXPECT_EQ(formatOf(*document, "complex").anchorHref(), "http://example.org/a");
    EXPECT_FALSE(formatOf(*document, "plain").isAnchor());
    EXPECT_EQ(formatOf(*document, "simple").anchorHref(), "#part2");
    EXPECT_FALSE(formatOf(*document, "7").isAnchor());
    EXPECT_EQ(formatOf(*document, "both").anchorHref(), "http://example.net/x#top");
    EXPECT_EQ(formatOf(*document, "inside").anchorHref(), "#sec");
}

TEST(DocxReader, AlternateContentTakesTheChoiceItCanReadElseTheFallback)
{
    // An anchored DrawingML text box; Requires="wps" names a prefix declared on the root, so this
    // choice is readable.
    const QString textBox =
        "<w:drawing><wp:anchor><wp:extent cx=\"914400\" cy=\"914400\"/><a:graphic><a:graphicData>"
        "<wps:wsp><wps:txbx><w:txbxContent>" + paragraph(run("boxed")) +
        "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing>";
    // The VML text box in the fallback must not appear when the choice is taken.
    const QString fallback = "<w:pict><v:shape><v:textbox><w:txbxContent>" +
                             paragraph(run("fallback")) + "</w:txbxContent></v:textbox></v:shape></w:pict>";
    const auto known = readBody(paragraph(
        run("anchor ") + "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\">" + textBox +
        "</mc:Choice><mc:Fallback>" + fallback + "</mc:Fallback></mc:AlternateContent></w:r>" +
        run("after")));
    // The text box's paragraph follows the paragraph it is anchored in.
    EXPECT_EQ(textOf(*known), "anchor after\nboxed");
    // Requires="m" names a prefix that has no declaration here, so the fallback run is read
    // instead.
    const auto unknown = readBody(paragraph(
        "<w:r><mc:AlternateContent><mc:Choice Requires=\"m\">" + run("math") +
        "</mc:Choice><mc:Fallback>" + run("picture of math") +
        "</mc:Fallback></mc:AlternateContent></w:r>"));
    EXPECT_EQ(textOf(*unknown), "picture of math");
}

TEST(DocxReader, TablesMergeCellsAcrossRowsAndColumns)
{
    // The cell template keeps %1 for tcPr and %2 for the content, since paragraph("%2") leaves its
    // placeholder in place.
    const QString cell = "<w:tc><w:tcPr>%1</w:tcPr>" + paragraph("%2") + "</w:tc>";
    // An empty text gives a cell whose paragraph has no run, as merged continuation cells have.
    auto tc = [&](const QString &properties, const QString &text) {
        return cell.arg(properties, text.isEmpty() ? QString() : run(text));
    };
    // Column widths are 1500/3000/1500 twips. Row one has a vertical merge start and a two-column
    // span; row two continues the merge and shades its last cell.
    const auto document = readBody(
        "<w:tbl><w:tblGrid><w:gridCol w:w=\"1500\"/><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"1500\"/>"
        "</w:tblGrid>"
        "<w:tr>" + tc("<w:vMerge w:val=\"restart\"/>", "tall") + tc("<w:gridSpan w:val=\"2\"/>", "wide") +
        "</w:tr><w:tr>" + tc("<w:vMerge/>", "") + tc("", "b") +
        tc("<w:shd w:val=\"clear\" w:fill=\"FFFF00\"/>", "c") + "</w:tr></w:tbl>" +
        paragraph(run("after")));
    const QList<QTextTable *> tables = tablesIn(document->rootFrame());
    ASSERT_EQ(tables.size(), 1);
    QTextTable *table = tables[0];
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).rowSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 1).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(1, 2).format().background().color(), QColor(Qt::yellow));
    const QList<QTextLength> widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 3);
    // 3000 twips / 15 = 200 pixels for the middle column.
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 200);
    // SkipEmptyParts drops the empty lines that the merged cell's empty paragraph and the cell
    // boundaries add.
    EXPECT_EQ(textOf(*document).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"tall", "wide", "b", "c", "after"}));
}

// Every row spans the whole grid: the grid's columns still exist, so the table keeps
// its shape instead of collapsing into one wide column.
TEST(DocxReader, CellsSpanningTheWholeGridKeepItsColumns)
{
    // Each row has a single cell spanning all three grid columns; the second row continues the
    // vertical merge with an empty paragraph.
    const QString wide = "<w:tc><w:tcPr><w:gridSpan w:val=\"3\"/>%1</w:tcPr>%2</w:tc>";
    const auto document = readBody(
        "<w:tbl><w:tblGrid><w:gridCol w:w=\"1800\"/><w:gridCol w:w=\"1800\"/>"
        "<w:gridCol w:w=\"1800\"/></w:tblGrid>"
        "<w:tr>" + wide.arg("<w:vMerge w:val=\"restart\"/>", paragraph(run("all"))) + "</w:tr>"
        "<w:tr>" + wide.arg("<w:vMerge/>", paragraph(QString())) + "</w:tr></w:tbl>");
    const QList<QTextTable *> tables = tablesIn(document->rootFrame());
    ASSERT_EQ(tables.size(), 1);
    EXPECT_EQ(tables[0]->rows(), 2);
    EXPECT_EQ(tables[0]->columns(), 3);
    EXPECT_EQ(tables[0]->cellAt(0, 0).rowSpan(), 2);
    EXPECT_EQ(tables[0]->cellAt(0, 0).columnSpan(), 3);
}

TEST(DocxReader, TablesWithoutAGridTakeTheCellsWidths)
{
    // No tblGrid is given, so column widths come from tcW in dxa (twips): 3000 / 15 = 200 and 1500
    // / 15 = 100 pixels.
    const auto document = readBody(
        "<w:tbl><w:tr><w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr>" +
        paragraph(run("wide")) + "</w:tc><w:tc><w:tcPr><w:tcW w:w=\"1500\" w:type=\"dxa\"/></w:tcPr>" +
        paragraph(run("narrow")) + "</w:tc></w:tr></w:tbl>");
    const QList<QTextTable *> tables = tablesIn(document->rootFrame());
    ASSERT_EQ(tables.size(), 1);
    const QList<QTextLength> widths = tables[0]->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 200);
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 100);
}

TEST(DocxReader, RubyTextAboveItsBaseIsLeftOut)
{
    // The w:rt run ("kan") is the annotation and is dropped; only the rubyBase text is kept.
    const auto document = readBody(paragraph(
        "<w:ruby><w:rubyPr><w:rubyAlign w:val=\"center\"/></w:rubyPr><w:rt>" + run("kan") +
        "</w:rt><w:rubyBase>" + run("漢") + "</w:rubyBase></w:ruby>"));
    EXPECT_EQ(textOf(*document), QString::fromUtf8("漢"));
}

TEST(DocxReader, NumberingOverridesAndLevels)
{
    DocxParts parts;
    // numId 1 uses abstract 7 at levels 0 and 1. numId 2 uses the same abstract but overrides
    // level 0. numId 0 takes the paragraph out of any list.
    parts.body = paragraph(run("one"), "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>") +
                 paragraph(run("nested"), "<w:numPr><w:ilvl w:val=\"1\"/><w:numId w:val=\"1\"/></w:numPr>") +
                 paragraph(run("roman"), "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"2\"/></w:numPr>") +
                 paragraph(run("out"), "<w:numPr><w:numId w:val=\"0\"/></w:numPr>");
    parts.documentRelationships = "<Relationship Id=\"rId1\" Type=\"%REL%numbering\" Target=\"numbering.xml\"/>";
    parts.parts.emplace_back(
        "word/numbering.xml",
        part(Flavour::Transitional, "numbering",
             "<w:abstractNum w:abstractNumId=\"7\">"
             "<w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"(%1)\"/></w:lvl>"
             "<w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"o\"/></w:lvl>"
             "</w:abstractNum>"
             "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"7\"/></w:num>"
             "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"7\"/><w:lvlOverride w:ilvl=\"0\">"
             "<w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"upperRoman\"/><w:lvlText w:val=\"%1.\"/></w:lvl>"
             "</w:lvlOverride></w:num>"));
    const auto document = readDocx(buildDocx(parts));
    const QTextList *one = blockOf(*document, "one").textList();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->format().style(), QTextListFormat::ListDecimal);
    EXPECT_EQ(one->format().numberPrefix(), "(");
    EXPECT_EQ(one->format().numberSuffix(), ")");
    const QTextList *nested = blockOf(*document, "nested").textList();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->format().style(), QTextListFormat::ListCircle);
    // ilvl 1 is expected as an indent of 2, one more than the level.
    EXPECT_EQ(nested->format().indent(), 2);
    const QTextList *roman = blockOf(*document, "roman").textList();
    ASSERT_NE(roman, nullptr);
    EXPECT_EQ(roman->format().style(), QTextListFormat::ListUpperRoman);
    EXPECT_EQ(blockOf(*document, "out").textList(), nullptr);
}

TEST(DocxReader, PicturesFromDrawingsAndVml)
{
    // The PNG is read from a fixture file; the BMP is made below from a 5×4 blue image.
    const QByteArray png = readFileBytes(QStringLiteral(BRANCHWISE_FIXTURES "/docx/pic1.png"));
    QImage gif(5, 4, QImage::Format_RGB32);
    gif.fill(Qt::blue);
    // The buffer is closed at the end of the scope, before bmp is put into the package.
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        gif.save(&buffer, "BMP");
    }
    DocxParts parts;
    // The inline extent 952500 × 476250 EMU at 9525 EMU per pixel gives 100 × 50. The VML style
    // 30pt × 15pt at 96/72 gives 40 × 20. The third drawing points to a part that does not exist.
    parts.body = paragraph(
        "<w:r><w:drawing><wp:inline><wp:extent cx=\"952500\" cy=\"476250\"/><a:graphic><a:graphicData>"
        "<pic:pic><pic:blipFill><a:blip r:embed=\"rIdPng\"/></pic:blipFill></pic:pic>"
        "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>"
        "<w:r><w:pict><v:shape style=\"width:30pt;height:15pt\"><v:imagedata r:id=\"rIdBmp\"/>"
        "</v:shape></w:pict></w:r>"
        "<w:r><w:drawing><wp:inline><a:blip r:embed=\"rIdMissing\"/></wp:inline></w:drawing></w:r>");
    // A relative target resolves against word/; the leading slash in "/word/media/image2.bmp"
    // makes it resolve from the package root.
    parts.documentRelationships =
        "<Relationship Id=\"rIdPng\" Type=\"%REL%image\" Target=\"media/image1.png\"/>"
        "<Relationship Id=\"rIdBmp\" Type=\"%REL%image\" Target=\"/word/media/image2.bmp\"/>"
        "<Relationship Id=\"rIdMissing\" Type=\"%REL%image\" Target=\"media/none.png\"/>";
    parts.parts.emplace_back("word/media/image1.png", png);
    parts.parts.emplace_back("word/media/image2.bmp", bmp);
    const auto document = readDocx(buildDocx(parts));
    const auto images = imagesOf(*document);
    // The picture with no part behind it yields no image, so only two remain, in document order.
    ASSERT_EQ(images.size(), 2u);
    const richtext::Picture first = richtext::pictureFromFormat(images[0]);
    EXPECT_EQ(first.data, png);
    EXPECT_EQ(first.type, richtext::PictureType::Png);
    EXPECT_EQ(first.displaySize, QSizeF(100, 50));
    const richtext::Picture second = richtext::pictureFromFormat(images[1]);
    // Formats other readers may lack become PNG.
    EXPECT_EQ(second.type, richtext::PictureType::Png);
    EXPECT_TRUE(second.data.startsWith("\x89PNG"));
    EXPECT_EQ(second.displaySize, QSizeF(40, 20));
}

TEST(DocxReader, FootnotesFollowTheBodyWithTheirNumbers)
{
    DocxParts parts;
    // Footnote 2 and endnote 1 are referenced in the body. Notes are numbered by order of
    // reference, giving 1 and 2 after the text.
    parts.body = paragraph(run("text") + "<w:r><w:footnoteReference w:id=\"2\"/></w:r>" +
                           run(" more") + "<w:r><w:endnoteReference w:id=\"1\"/></w:r>") +
                 paragraph(run("last"));
    parts.documentRelationships =
        "<Relationship Id=\"rId1\" Type=\"%REL%footnotes\" Target=\"footnotes.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"%REL%endnotes\" Target=\"endnotes.xml\"/>";
    // The separator (id -1) and the never-referenced note 3 must not appear; footnoteRef marks
    // where the note's own number goes.
    parts.parts.emplace_back(
        "word/footnotes.xml",
        part(Flavour::Transitional, "footnotes",
             "<w:footnote w:type=\"separator\" w:id=\"-1\">" + paragraph(run("----")) + "</w:footnote>"
             "<w:footnote w:id=\"2\">" +
                 paragraph("<w:r><w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr><w:footnoteRef/></w:r>" +
                           run(" the note")) +
                 "</w:footnote>"
                 "<w:footnote w:id=\"3\">" + paragraph(run("never referenced")) + "</w:footnote>"));
    parts.parts.emplace_back("word/endnotes.xml",
                             part(Flavour::Transitional, "endnotes",
                                  "<w:endnote w:id=\"1\">" + paragraph(run("end note")) + "</w:endnote>"));
    const auto document = readDocx(buildDocx(parts));
    // The notes come after the body paragraphs, the footnotes before the endnotes, each starting
    // with its number.
    EXPECT_EQ(textOf(*document), "text1 more2\nlast\n1 the note\n2 end note");
    EXPECT_EQ(formatOf(*document, "text1").verticalAlignment(), QTextCharFormat::AlignNormal);
    // With the cursor at the end of "text1", charFormat gives the format of the character before
    // it, the reference number "1".
    QTextCursor reference = document->find("text1");
    reference.setPosition(reference.selectionEnd());
    EXPECT_EQ(reference.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
}

TEST(DocxReader, HeadersFootersAndCommentsAreLeftOut)
{
    DocxParts parts;
    // Comment ranges and the comment reference add no text; the sectPr's header reference points
    // to a part whose text must also stay out.
    parts.body = paragraph(run("body") + "<w:commentRangeStart w:id=\"0\"/>" + run(" text") +
                           "<w:commentRangeEnd w:id=\"0\"/><w:r><w:commentReference w:id=\"0\"/></w:r>") +
                 "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>";
    parts.documentRelationships =
        "<Relationship Id=\"rIdH\" Type=\"%REL%header\" Target=\"header1.xml\"/>"
        "<Relationship Id=\"rIdC\" Type=\"%REL%comments\" Target=\"comments.xml\"/>";
    parts.parts.emplace_back("word/header1.xml",
                             part(Flavour::Transitional, "hdr", paragraph(run("header"))));
    parts.parts.emplace_back("word/comments.xml",
                             part(Flavour::Transitional, "comments",
                                  "<w:comment w:id=\"0\">" + paragraph(run("remark")) + "</w:comment>"));
    EXPECT_EQ(textOf(*readDocx(buildDocx(parts))), "body text");
}

TEST(DocxReader, MainPartIsFoundThroughThePackageRelationships)
{
    // The main part lives outside word/ and is not listed in the content types, so it can only be
    // found through _rels/.rels.
    const QByteArray document = "<?xml version=\"1.0\"?><w:document " +
                                namespaceDeclarations(Flavour::Transitional).toUtf8() +
                                "><w:body><w:p><w:r><w:t>elsewhere</w:t></w:r></w:p></w:body></w:document>";
    // The target is absolute and percent-encoded; "%20" must be decoded to match the entry
    // "content/main part.xml".
    const QByteArray docx = buildZip(
        {{"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
         {"_rels/.rels",
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"r\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
          "relationships/officeDocument\" Target=\"/content/main%20part.xml\"/></Relationships>"},
         {"content/main part.xml", document}});
    EXPECT_EQ(textOf(*readDocx(docx)), "elsewhere");
}

} // namespace
} // namespace bw::test
