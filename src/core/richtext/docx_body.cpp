/*
 * Walks a DOCX document part's XML as a stream of start and end events and turns it into
 * rtf::Paragraph and rtf::Table values for a ContentSink; footnotes and endnotes the body refers
 * to are added after the body. Each start event pushes a Frame, and the matching end pops it and
 * undoes what the start did, using separate stacks of paragraphs, tables, links, fields, drawings
 * and alternates. A finished paragraph goes to the innermost open paragraph (text boxes), else to
 * the current table cell, else to the note being read, else to the sink. walkDocument walks the
 * body first and numbers the note references, then walks the notes parts and delivers their
 * paragraphs in reference order.
 */
#include "core/richtext/docx_body.h"

#include "core/richtext/docx_numbering.h"
#include "core/richtext/docx_pictures.h"
#include "core/richtext/docx_properties.h"
#include "core/richtext/docx_styles.h"
#include "core/richtext/docx_theme.h"
#include "core/richtext/docx_xml.h"
#include "core/richtext/field_instruction.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace bw::docx {

// The walker's state types: named (not anonymous) because BodyWalker::Private, which
// other files declare, holds them.
namespace walk {

// What an open element means for the walk, so its end can undo what its start did.
enum class Frame : quint8
{
    Transparent, // its children are read as if they were its parent's
    Paragraph,
    Run,
    // Its end pops one entry of links.
    Link,
    Drawing,
    // An mc:AlternateContent; its end pops alternateTaken.
    Alternate,
    Table,
    FlatTable, // nested too deep, or in a text box or note: its text only
    Row,
    Cell,
    Note,
};

// A w:p being read: the paragraph under construction plus the properties needed to format it once
// it ends.
struct OpenParagraph
{
    rtf::Paragraph paragraph;
    ParagraphProperties properties;
    // Paragraphs of text boxes anchored here; they follow this one.
    std::vector<rtf::Paragraph> anchored;
    // Set by a page break that split the paragraph; emitParagraph turns it into
    // PageBreak_AlwaysBefore.
    bool pageBreakBefore = false;
    // Becomes true once text or a picture is appended. splitParagraph only splits off a part that
    // holds something.
    bool hasContent = false;
    // Direct properties of the current w:r; they are reset when the run ends.
    RunProperties run;
    std::optional<QTextCharFormat> runFormat; // the run's resolved format, once needed
};

// A complex field between fldChar begin and end. Its instruction collects instrText until
// separate.
struct OpenField
{
    QString instruction;
    bool inResult = false;
    // Records whether separate pushed a link, so that end pops that entry and no other.
    bool pushedLink = false;
};

struct OpenTable
{
    rtf::Table table;
    std::vector<int> gridEdges; // right edge of each grid column, twips
    int column = 0;             // next grid column of the current row
    int span = 1;               // of the current cell
    int cellWidth = 0;          // of the current cell (w:tcW), twips; 0 when not given
    int rowEdge = 0;            // right edge of the row's last cell, for tables without a grid
};

struct OpenDrawing
{
    QSizeF extent; // pixels
    // Relationship ids of the a:blip elements inside the drawing, at most 64.
    std::vector<QString> blips;
};

// One footnote or endnote reference in the body. Numbers run 1, 2, ... in order of first
// appearance, shared by both kinds.
struct NoteReference
{
    bool endnote = false;
    QString id;
    int number = 0;
};

} // namespace walk

using namespace walk;

namespace {

// Word allows this much nesting; deeper tables only come from hostile input, and the
// document builder nests a call per level.
constexpr int kMaxTableNesting = 16;
// Text boxes in text boxes: each level keeps a paragraph open.
constexpr size_t kMaxOpenParagraphs = 16;
// Right edge given to a cell that has no grid column and no width of its own.
constexpr int kDefaultCellTwips = 1440;
// Caps the number of w:gridCol entries read from one w:tblGrid.
constexpr int kMaxGridColumns = 63;
constexpr int kMaxCellSpan = 63;

// Each offending character is replaced in place by one space, so the text keeps its length.
QString sanitized(QString text)
{
    // Block and object characters would change the document's structure.
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == 0x2029)
            c = u' ';
        else if (u == 0xFFFC || u == 0)
            c = u' ';
    }
    return text;
}

// "width:72pt;height:36pt" (VML shape style) in pixels.
QSizeF vmlSize(QStringView style)
{
    // Each value goes through twips() and is divided by 15 twips per pixel. Declarations without a
    // colon, or with a value twips() rejects, are skipped. A missing width or height stays 0.
    double width = 0;
    double height = 0;
    for (QStringView declaration : style.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        const QStringView property = declaration.left(colon).trimmed();
        const std::optional<double> value = twips(declaration.mid(colon + 1).trimmed());
        if (!value)
            continue;
        if (property == u"width")
            width = *value / 15.0;
        else if (property == u"height")
            height = *value / 15.0;
    }
    return QSizeF(width, height);
}

// A Requires list is understood only when every space-separated prefix is in kKnown. An empty list
// has no parts and so counts as understood.
bool understood(QStringView required)
{
    // Prefixes of the namespaces whose content we read (or safely pass through);
    // math ("m") and others we cannot show fall back to their replacement.
    static constexpr QStringView kKnown[] = {u"wps", u"wpg", u"wpc", u"wp14",
                                             u"w14", u"w15", u"a14", u"v"};
    for (QStringView prefix : required.split(u' ', Qt::SkipEmptyParts))
        if (std::find(std::begin(kKnown), std::end(kKnown), prefix) == std::end(kKnown))
            return false;
    return true;
}

} // namespace

// Holds all the walk state. frames and the per-kind stacks must stay in step: each push made at a
// start is undone by endElement at the matching end.
struct BodyWalker::Private
{
    explicit Private(BodyContext context) : context(context) {}

    // The walk
    bool walk(const QByteArray &xml);
    void startElement(XmlReader &xml);
    void endElement();
    bool startWordElement(XmlReader &xml);
    void startAlternate(XmlReader &xml);
    void startDrawingElement(XmlReader &xml);
    void startVmlElement(XmlReader &xml);

    // Paragraphs and runs
    void startParagraph();
    void finishParagraph();
    void emitParagraph(OpenParagraph &open);
    void deliver(rtf::Paragraph &&paragraph);
    void appendText(const QString &text);
    void appendPicture(const QString &relationshipId, QSizeF size);
    void splitParagraph(bool pageBreak);
    QTextCharFormat currentRunFormat();
    QString currentLink() const;
    bool inFieldInstruction() const;
    void readBreak(XmlReader &xml);
    void readSymbol(XmlReader &xml);
    void readFieldChar(XmlReader &xml);
    void startHyperlink(XmlReader &xml);

    // Tables
    void startTable();
    void finishTable();
    void startRow();
    void startCell();
    void finishCell();
    void readGrid(XmlReader &xml);
    void readCellProperties(XmlReader &xml);
    bool tableIsFlat() const { return !flatTables.empty() && flatTables.back(); }
    std::vector<rtf::CellItem> *currentCell();

    // Notes
    void insertNoteReference(XmlReader &xml, bool endnote);
    void insertOwnNoteMark();
    void walkNotes(const QString &partName, bool endnote);
    void startNote(XmlReader &xml);
    void finishNote();

    BodyContext context;
    Relationships relationships;
    // Set by walkDocument before any walk.
    rtf::ContentSink *sink = nullptr;
    QString error;

    std::vector<Frame> frames;
    std::vector<OpenParagraph> paragraphs;
    std::vector<OpenTable> tables;
    std::vector<bool> flatTables; // one per open w:tbl, flat or not
    std::vector<QString> links;   // innermost last; empty strings are no link
    std::vector<OpenField> fields;
    std::vector<OpenDrawing> drawings;
    // One entry per open AlternateContent, recording whether a branch has been taken, so that only
    // the first usable branch is read.
    std::vector<bool> alternateTaken;
    // Size from the most recent VML element that had a style attribute; v:imagedata uses it. It
    // stays set until another style replaces it.
    QSizeF vmlShapeSize;

    std::vector<NoteReference> noteReferences;
    // Maps a note id to its number, one map per kind. value() returns 0 for an id the body never
    // referred to.
    QHash<QString, int> footnoteNumbers;
    QHash<QString, int> endnoteNumbers;
    bool readingNotes = false;
    bool notesAreEndnotes = false;
    // Paragraph list of the note being read; null between notes.
    std::vector<rtf::Paragraph> *noteTarget = nullptr;
    int noteNumber = 0;
    bool noteHasOwnMark = false;
    // Index 0 holds footnotes and index 1 endnotes, each keyed by reference number.
    QHash<int, std::vector<rtf::Paragraph>> notesByNumber[2];
    RunPropertiesCache runProperties; // direct run formatting seen lately
};

// ---------------------------------------------------------------------------
// The walk

bool BodyWalker::Private::walk(const QByteArray &xml)
{
    XmlReader reader(xml);
    // A field or link a damaged part left open ends with its part.
    frames.clear();
    links.clear();
    fields.clear();
    // An end event with no open frame is ignored, so unbalanced input cannot pop an empty stack.
    while (reader.next()) {
        if (reader.isStart())
            startElement(reader);
        else if (!frames.empty())
            endElement();
    }
    // Whatever a damaged part left open still counts.
    while (!frames.empty())
        endElement();
    // Content read before the error has already been delivered; returning false only reports the
    // error.
    if (reader.hasError()) {
        error = reader.errorString();
        return false;
    }
    return true;
}

void BodyWalker::Private::startElement(XmlReader &xml)
{
    // The frame pushed for an element pairs with that element's end event. Handlers that read or
    // skip the element through its end push no frame.
    switch (xml.ns()) {
    case Ns::W:
        if (startWordElement(xml))
            return;
        break;
    case Ns::MC:
        startAlternate(xml);
        return;
    case Ns::WP:
    case Ns::A:
        startDrawingElement(xml);
        return;
    case Ns::V:
        startVmlElement(xml);
        return;
    default:
        break;
    }
    // Elements of other namespaces, and w: elements startWordElement declines, are walked into so
    // that their children still count.
    frames.push_back(Frame::Transparent);
}

void BodyWalker::Private::endElement()
{
    const Frame frame = frames.back();
    frames.pop_back();
    switch (frame) {
    case Frame::Paragraph:
        finishParagraph();
        break;
    case Frame::Run:
        if (!paragraphs.empty()) {
            // Run properties end with the run. The cached format is dropped so the next run
            // resolves its own.
            paragraphs.back().run = RunProperties();
            paragraphs.back().runFormat.reset();
        }
        break;
    case Frame::Link:
        links.pop_back();
        break;
    case Frame::Drawing: {
        OpenDrawing drawing = std::move(drawings.back());
        drawings.pop_back();
        // A group's extent is the group's: its pictures keep their own sizes.
        const QSizeF size = drawing.blips.size() == 1 ? drawing.extent : QSizeF();
        for (const QString &id : drawing.blips)
            appendPicture(id, size);
        break;
    }
    case Frame::Alternate:
        alternateTaken.pop_back();
        break;
    case Frame::Table:
        finishTable();
        // flatTables is pushed for every w:tbl, flat or not, so both cases pop it.
        flatTables.pop_back();
        break;
    case Frame::FlatTable:
        flatTables.pop_back();
        break;
    case Frame::Cell:
        finishCell();
        break;
    case Frame::Note:
        finishNote();
        break;
    case Frame::Row:
    case Frame::Transparent:
        break;
    }
}

// Returns false for elements that are walked into as transparent.
bool BodyWalker::Private::startWordElement(XmlReader &xml)
{
    const QStringView name = xml.name();
    if (name == u"p") {
        // Past 16 open paragraphs (text boxes nested in paragraphs) the whole w:p is skipped.
        if (paragraphs.size() >= kMaxOpenParagraphs) {
            xml.skipElement();
            return true;
        }
        startParagraph();
        frames.push_back(Frame::Paragraph);
    } else if (name == u"pPr") {
        if (paragraphs.empty())
            xml.skipElement();
        else
            readParagraphProperties(xml, context.fonts, paragraphs.back().properties);
    } else if (name == u"r") {
        frames.push_back(Frame::Run);
    } else if (name == u"rPr") {
        // A w:rPr is read only as a direct child of a run; anywhere else it is skipped.
        if (!paragraphs.empty() && !frames.empty() && frames.back() == Frame::Run) {
            OpenParagraph &open = paragraphs.back();
            if (open.run.format.isEmpty() && open.run.styleId.isEmpty())
                open.run = runProperties.read(xml, context.fonts);
            else // a second w:rPr in one run adds to the first
                readRunProperties(xml, context.fonts, open.run);
            open.runFormat.reset();
        } else {
            xml.skipElement();
        }
    } else if (name == u"t") {
        appendText(xml.readText());
    } else if (name == u"instrText") {
        const QString text = xml.readText();
        // instrText only extends the innermost field, and only before that field's separate.
        if (!fields.empty() && !fields.back().inResult)
            fields.back().instruction += text;
    } else if (name == u"tab") {
        appendText(QStringLiteral("\t"));
        xml.skipElement();
    } else if (name == u"br") {
        readBreak(xml);
    } else if (name == u"cr") {
        // w:cr becomes U+2028, a line break within the same block.
        appendText(QString(QChar::LineSeparator));
        xml.skipElement();
    } else if (name == u"sym") {
        readSymbol(xml);
    } else if (name == u"noBreakHyphen") {
        appendText(QString(QChar(0x2011)));
        xml.skipElement();
    } else if (name == u"softHyphen") {
        appendText(QString(QChar(0x00AD)));
        xml.skipElement();
    } else if (name == u"fldChar") {
        readFieldChar(xml);
    } else if (name == u"fldSimple") {
        // Whatever hyperlinkTarget returns is pushed, even an empty string, so the Link frame's
        // end always has an entry to pop. currentLink skips empty entries.
        links.push_back(richtext::hyperlinkTarget(xml.attributeString(u"instr")));
        frames.push_back(Frame::Link);
    } else if (name == u"hyperlink") {
        startHyperlink(xml);
    } else if (name == u"drawing") {
        drawings.emplace_back();
        frames.push_back(Frame::Drawing);
    } else if (name == u"txbxContent") {
        // Text box content is walked in place. Its paragraphs open inside the anchoring paragraph,
        // and deliver queues them as anchored.
        if (paragraphs.size() >= kMaxOpenParagraphs)
            xml.skipElement();
        else
            frames.push_back(Frame::Transparent);
    } else if (name == u"footnoteReference" || name == u"endnoteReference") {
        insertNoteReference(xml, name == u"endnoteReference");
    } else if (name == u"footnoteRef" || name == u"endnoteRef") {
        insertOwnNoteMark();
        xml.skipElement();
    } else if (name == u"footnote" || name == u"endnote") {
        startNote(xml);
    } else if (name == u"tbl") {
        startTable();
    } else if (name == u"tblGrid") {
        readGrid(xml);
    } else if (name == u"tr") {
        startRow();
    } else if (name == u"tc") {
        startCell();
    } else if (name == u"tcPr") {
        readCellProperties(xml);
    } else if (name == u"del" || name == u"moveFrom" || name == u"sdtPr" ||
               name == u"sdtEndPr" || name == u"sectPr" || name == u"tblPr" ||
               name == u"trPr" || name == u"delText" || name == u"delInstrText" ||
               name == u"commentReference" || name == u"annotationRef" ||
               name == u"tblPrEx" || name == u"customXmlPr" || name == u"smartTagPr" ||
               name == u"rt" || name == u"rubyPr") {
        // Deleted revisions, control and section settings, ruby annotations above
        // their base text: no text of the body.
        xml.skipElement();
    } else {
        // Declined elements get a transparent frame from startElement.
        return false;
    }
    return true;
}

void BodyWalker::Private::startAlternate(XmlReader &xml)
{
    // A Choice is taken only when its Requires prefixes are understood and no earlier branch was
    // taken; a Fallback only when nothing was taken. For example, Choice Requires="wps" followed
    // by a Fallback reads the Choice, while Choice Requires="m" reads the Fallback. Other mc
    // elements, and branches outside an AlternateContent, are skipped whole.
    const QStringView name = xml.name();
    if (name == u"AlternateContent") {
        alternateTaken.push_back(false);
        frames.push_back(Frame::Alternate);
        return;
    }
    const bool inAlternate = !frames.empty() && frames.back() == Frame::Alternate;
    if (inAlternate && name == u"Choice" && !alternateTaken.back() &&
        understood(xml.attribute(u"Requires").value_or(QStringView()))) {
        alternateTaken.back() = true;
        frames.push_back(Frame::Transparent);
    } else if (inAlternate && name == u"Fallback" && !alternateTaken.back()) {
        alternateTaken.back() = true;
        frames.push_back(Frame::Transparent);
    } else {
        xml.skipElement();
    }
}

void BodyWalker::Private::startDrawingElement(XmlReader &xml)
{
    // wp and a elements only matter inside an open w:drawing. Each still pushes a transparent
    // frame so its children are walked.
    if (!drawings.empty()) {
        if (xml.ns() == Ns::WP && xml.name() == u"extent") {
            const double cx = twips(xml.attribute(u"cx").value_or(u"0")).value_or(0);
            const double cy = twips(xml.attribute(u"cy").value_or(u"0")).value_or(0);
            // twips() clamps; EMUs fit in its range for any page-sized picture.
            drawings.back().extent = QSizeF(cx / kEmuPerPixel, cy / kEmuPerPixel);
        } else if (xml.ns() == Ns::A && xml.name() == u"blip") {
            const QString id = xml.attributeString(u"embed", Ns::R);
            // Only the first 64 non-empty blip ids of a drawing are kept.
            if (!id.isEmpty() && drawings.back().blips.size() < 64)
                drawings.back().blips.push_back(id);
        }
    }
    frames.push_back(Frame::Transparent);
}

void BodyWalker::Private::startVmlElement(XmlReader &xml)
{
    const QStringView name = xml.name();
    // The image takes the size of the latest styled VML element, normally its enclosing shape.
    if (name == u"imagedata") {
        appendPicture(xml.attributeString(u"id", Ns::R), vmlShapeSize);
        xml.skipElement();
        return;
    }
    if (const auto style = xml.attribute(u"style"))
        vmlShapeSize = vmlSize(*style);
    frames.push_back(Frame::Transparent);
}

// ---------------------------------------------------------------------------
// Paragraphs and runs

void BodyWalker::Private::startParagraph()
{
    paragraphs.emplace_back();
    paragraphs.back().paragraph.mayHoldBreaks = true;
}

void BodyWalker::Private::finishParagraph()
{
    // The paragraph is popped before it is emitted, so deliver sees the enclosing paragraph, if
    // any, as the innermost one. The text boxes anchored in it are delivered after it.
    OpenParagraph open = std::move(paragraphs.back());
    paragraphs.pop_back();
    emitParagraph(open);
    for (rtf::Paragraph &box : open.anchored)
        deliver(std::move(box));
}

void BodyWalker::Private::emitParagraph(OpenParagraph &open)
{
    const ParagraphProperties style = context.styles.paragraphStyle(open.properties.styleId);
    rtf::Paragraph &paragraph = open.paragraph;
    // Formats are layered: the paragraph style first, then the direct pPr properties merged over
    // it.
    paragraph.blockFormat = style.format;
    paragraph.blockFormat.merge(open.properties.format);
    if (open.pageBreakBefore)
        paragraph.blockFormat.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    paragraph.blockCharFormat = style.mark.format;
    paragraph.blockCharFormat.merge(open.properties.mark.format);
    // Hidden and highlight properties are cleared from the mark format; appendText clears them
    // from runs too.
    paragraph.blockCharFormat.clearProperty(kHiddenTextProperty);
    paragraph.blockCharFormat.clearProperty(kHighlightProperty);

    // Numbering comes from the paragraph's own numId and level, else from its style's, else 0.
    const int numId = open.properties.numId.value_or(style.numId.value_or(0));
    const int level = open.properties.level.value_or(style.level.value_or(0));
    if (const auto list = context.numbering.listFormat(numId, level)) {
        // A list's indentation comes from the list; the paragraph's own would count twice.
        paragraph.blockFormat.setLeftMargin(0);
        paragraph.blockFormat.setTextIndent(0);
        // listKey puts numId above a 4-bit level, so numId 3 at level 1 gives (3 << 4) | 1 = 49.
        // Capping numId at 2^22 keeps the shift within int.
        paragraph.listKey = (std::min(numId, 1 << 22) << 4) | level;
        paragraph.listFormat = *list;
    }
    deliver(std::move(paragraph));
}

void BodyWalker::Private::deliver(rtf::Paragraph &&paragraph)
{
    // An open paragraph means this one came from a text box inside it, so it waits in anchored
    // until that paragraph ends.
    if (paragraphs.size() > 0) {
        paragraphs.back().anchored.push_back(std::move(paragraph));
    } else if (std::vector<rtf::CellItem> *cell = currentCell()) {
        rtf::CellItem item;
        item.paragraph = std::move(paragraph);
        cell->push_back(std::move(item));
    } else if (readingNotes) {
        // Paragraphs read outside any taken note have no target and are dropped.
        if (noteTarget)
            noteTarget->push_back(std::move(paragraph));
    } else {
        sink->addParagraph(paragraph);
    }
}

std::vector<rtf::CellItem> *BodyWalker::Private::currentCell()
{
    // Returns null only when no table is open. Otherwise it always yields a cell, creating a row
    // and a 1440-twip cell when needed.
    if (tables.empty())
        return nullptr;
    rtf::Table &table = tables.back().table;
    // Content outside any cell of a damaged table gets a cell of its own.
    if (table.rows.empty())
        table.rows.emplace_back();
    rtf::Row &row = table.rows.back();
    if (row.cells.empty()) {
        row.cells.emplace_back();
        row.definition.cells.emplace_back();
        row.definition.cells.back().rightEdge = kDefaultCellTwips;
    }
    return &row.cells.back();
}

QString BodyWalker::Private::currentLink() const
{
    // The innermost non-empty link wins, so an empty entry (a field without a target) lets an
    // outer hyperlink show through.
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        if (!it->isEmpty())
            return *it;
    return {};
}

bool BodyWalker::Private::inFieldInstruction() const
{
    return !fields.empty() && !fields.back().inResult;
}

QTextCharFormat BodyWalker::Private::currentRunFormat()
{
    OpenParagraph &open = paragraphs.back();
    // The resolved format is cached per run: the paragraph style's mark format, then the run's
    // character style, then its direct properties. The link is applied on every call, outside the
    // cache.
    if (!open.runFormat) {
        QTextCharFormat format = context.styles.paragraphStyle(open.properties.styleId).mark.format;
        if (!open.run.styleId.isEmpty())
            format.merge(context.styles.characterStyle(open.run.styleId));
        format.merge(open.run.format);
        open.runFormat = format;
    }
    QTextCharFormat format = *open.runFormat;
    const QString link = currentLink();
    if (!link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(link);
    }
    return format;
}

void BodyWalker::Private::appendText(const QString &text)
{
    // Text is dropped when no paragraph is open, when it is empty, inside a field instruction, or
    // when the run is hidden.
    if (paragraphs.empty() || text.isEmpty() || inFieldInstruction())
        return;
    QTextCharFormat format = currentRunFormat();
    if (format.boolProperty(kHiddenTextProperty))
        return;
    format.clearProperty(kHiddenTextProperty);
    format.clearProperty(kHighlightProperty);
    OpenParagraph &open = paragraphs.back();
    rtf::Paragraph &paragraph = open.paragraph;
    const QString clean = sanitized(text);
    const qsizetype start = qsizetype(paragraph.text.size());
    // Text is stored as UTF-16 code units, so span starts and lengths count code units.
    paragraph.text.append(reinterpret_cast<const char16_t *>(clean.utf16()), size_t(clean.size()));
    open.hasContent = true;
    // Adjacent text in the same format extends the last span. Runs "ab" and "cd" with equal
    // formats give one span at 0 of length 4.
    if (!paragraph.spans.empty()) {
        rtf::Span &last = paragraph.spans.back();
        if (!last.isPicture && last.start + last.length == start && last.format == format) {
            last.length += clean.size();
            return;
        }
    }
    rtf::Span span;
    span.start = start;
    span.length = clean.size();
    span.format = format;
    paragraph.spans.push_back(std::move(span));
}

void BodyWalker::Private::appendPicture(const QString &relationshipId, QSizeF size)
{
    // Only internal relationships whose target the pictures context can turn into an image format
    // give a picture. The picture span sits at the current end of the text and adds no characters.
    if (paragraphs.empty() || relationshipId.isEmpty() || inFieldInstruction())
        return;
    const auto relationship = relationships.constFind(relationshipId);
    if (relationship == relationships.constEnd() || relationship->external)
        return;
    const std::optional<QTextImageFormat> format =
        context.pictures.format(relationship->target, size);
    if (!format)
        return;
    OpenParagraph &open = paragraphs.back();
    rtf::Span span;
    span.start = qsizetype(open.paragraph.text.size());
    span.format = *format;
    span.isPicture = true;
    open.paragraph.spans.push_back(std::move(span));
    open.hasContent = true;
}

// A page or column break ends the paragraph there, as the RTF reader does with \page:
// what follows is a paragraph of the same kind, starting on the next page.
void BodyWalker::Private::splitParagraph(bool pageBreak)
{
    OpenParagraph &open = paragraphs.back();
    // With text "A" followed by a page break, "A" is emitted as a paragraph of its own with the
    // original properties. The open paragraph is emptied and carries on with the same properties,
    // plus pageBreakBefore.
    if (open.hasContent) {
        OpenParagraph before;
        before.paragraph = std::move(open.paragraph);
        before.properties = open.properties;
        before.pageBreakBefore = open.pageBreakBefore;
        open.paragraph = rtf::Paragraph();
        open.paragraph.mayHoldBreaks = true;
        open.hasContent = false;
        open.pageBreakBefore = false;
        // The text boxes anchored so far follow the part they were anchored in.
        std::vector<rtf::Paragraph> boxes = std::move(open.anchored);
        open.anchored.clear();
        // Delivered as if no paragraph were open around it.
        OpenParagraph held = std::move(paragraphs.back());
        paragraphs.pop_back();
        emitParagraph(before);
        for (rtf::Paragraph &box : boxes)
            deliver(std::move(box));
        paragraphs.push_back(std::move(held));
    }
    // A page break before any content splits nothing and only sets the flag; a column break there
    // has no effect.
    if (pageBreak)
        paragraphs.back().pageBreakBefore = true;
}

void BodyWalker::Private::readBreak(XmlReader &xml)
{
    // Every type other than page or column, including the default textWrapping, becomes a line
    // separator.
    const QStringView type = xml.attribute(u"type").value_or(u"textWrapping");
    const bool page = type == u"page";
    const bool column = type == u"column";
    // The element is skipped before the checks, so it is consumed on every path.
    xml.skipElement();
    if (paragraphs.empty() || inFieldInstruction())
        return;
    if (page || column)
        splitParagraph(page);
    else
        appendText(QString(QChar::LineSeparator));
}

void BodyWalker::Private::readSymbol(XmlReader &xml)
{
    bool ok = false;
    uint code = xml.attribute(u"char").value_or(QStringView()).toUInt(&ok, 16);
    xml.skipElement();
    // Symbol fonts put their characters in the private area F000-F0FF.
    if (ok && code >= 0xF020 && code <= 0xF0FF)
        code -= 0xF000;
    // Control characters, surrogates, FFFE and FFFF give no text.
    if (ok && code >= 0x20 && code < 0xFFFE && !QChar::isSurrogate(code))
        appendText(QString(QChar(char16_t(code))));
}

void BodyWalker::Private::readFieldChar(XmlReader &xml)
{
    const QStringView type = xml.attribute(u"fldCharType").value_or(QStringView());
    // begin opens a field, possibly nested in another field's instruction. separate switches the
    // innermost field to its result and may push its link. end pops the field and any link it
    // pushed. A separate or end with no open field is ignored.
    if (type == u"begin") {
        fields.emplace_back();
    } else if (type == u"separate" && !fields.empty() && !fields.back().inResult) {
        OpenField &field = fields.back();
        field.inResult = true;
        const QString target = richtext::hyperlinkTarget(field.instruction);
        if (!target.isEmpty()) {
            links.push_back(target);
            field.pushedLink = true;
        }
    } else if (type == u"end" && !fields.empty()) {
        if (fields.back().pushedLink)
            links.pop_back();
        fields.pop_back();
    }
    xml.skipElement();
    if (!paragraphs.empty())
        paragraphs.back().runFormat.reset();
}

void BodyWalker::Private::startHyperlink(XmlReader &xml)
{
    // The target is the relationship's target plus "#" and the anchor, so target "doc.html" with
    // anchor "top" gives "doc.html#top". With only an anchor it is "#top". With neither it is
    // empty and is pushed anyway.
    QString target;
    const QString id = xml.attributeString(u"id", Ns::R);
    if (!id.isEmpty()) {
        const auto relationship = relationships.constFind(id);
        if (relationship != relationships.constEnd())
            target = relationship->target;
    }
    const QString anchor = xml.attributeString(u"anchor");
    if (!anchor.isEmpty())
        target += u'#' + anchor;
    links.push_back(target);
    frames.push_back(Frame::Link);
}

// ---------------------------------------------------------------------------
// Tables

void BodyWalker::Private::startTable()
{
    // In a text box or a note a table gives its words only, as the RTF reader keeps them.
    const bool flat = !paragraphs.empty() || readingNotes || int(tables.size()) >= kMaxTableNesting;
    flatTables.push_back(flat);
    if (flat) {
        frames.push_back(Frame::FlatTable);
        return;
    }
    tables.emplace_back();
    frames.push_back(Frame::Table);
}

void BodyWalker::Private::finishTable()
{
    // The table is popped before it is placed, so currentCell finds the enclosing table's cell for
    // a nested table. resolveGrid works from declaredEdges and the row definitions, and a table it
    // leaves with no grid rows is dropped.
    auto table = std::make_unique<rtf::Table>(std::move(tables.back().table));
    table->declaredEdges = tables.back().gridEdges;
    tables.pop_back();
    rtf::resolveGrid(*table);
    if (table->gridRows == 0)
        return;
    if (std::vector<rtf::CellItem> *cell = currentCell()) {
        rtf::CellItem item;
        item.table = std::move(table);
        cell->push_back(std::move(item));
    } else {
        sink->addTable(*table);
    }
}

void BodyWalker::Private::startRow()
{
    if (tableIsFlat() || tables.empty()) {
        frames.push_back(Frame::Transparent);
        return;
    }
    OpenTable &open = tables.back();
    open.table.rows.emplace_back();
    // Column and row edge restart for each row; cells then advance them in finishCell.
    open.column = 0;
    open.rowEdge = 0;
    frames.push_back(Frame::Row);
}

void BodyWalker::Private::startCell()
{
    if (tableIsFlat() || tables.empty()) {
        frames.push_back(Frame::Transparent);
        return;
    }
    OpenTable &open = tables.back();
    if (open.table.rows.empty())
        open.table.rows.emplace_back();
    rtf::Row &row = open.table.rows.back();
    row.cells.emplace_back();
    // The definition's rightEdge is set only when the cell ends, once its span and width are
    // known.
    row.definition.cells.emplace_back();
    open.span = 1;
    open.cellWidth = 0;
    frames.push_back(Frame::Cell);
}

void BodyWalker::Private::finishCell()
{
    OpenTable &open = tables.back();
    // A row opened inside this cell (damaged input) took the place of the cell's row.
    if (open.table.rows.empty() || open.table.rows.back().definition.cells.empty())
        return;
    rtf::Row &row = open.table.rows.back();
    // With grid edges 2000, 5000 and 9000, a first cell spanning 2 gives last 1, edge 5000 and
    // next column 2. A following single cell gives edge 9000. Without a grid, widths 3000 and 2000
    // give edges 3000 and 5000. With the grid 2000 alone, a second cell gives 2000 + 1 × 1440 =
    // 3440.
    const int last = std::min(open.column + open.span - 1, kMaxGridColumns * 4);
    int edge = 0;
    if (last < int(open.gridEdges.size()))
        edge = open.gridEdges[size_t(last)];
    else if (open.gridEdges.empty() && open.cellWidth > 0)
        edge = open.rowEdge + open.cellWidth; // no grid: the cells' own widths
    else
        edge = std::max(open.rowEdge, open.gridEdges.empty() ? 0 : open.gridEdges.back()) +
               (last - std::max(open.column, int(open.gridEdges.size())) + 1) * kDefaultCellTwips;
    row.definition.cells.back().rightEdge = edge;
    open.rowEdge = edge;
    open.column = last + 1;
}

void BodyWalker::Private::readGrid(XmlReader &xml)
{
    if (tableIsFlat() || tables.empty()) {
        xml.skipElement();
        return;
    }
    std::vector<int> &edges = tables.back().gridEdges;
    // Each w:gridCol adds its width, clamped to 1..31680 twips, to a running edge, so widths 2000
    // and 3000 give edges 2000 and 5000. Columns past 63 are ignored.
    edges.clear();
    int edge = 0;
    while (xml.next() && !xml.isEnd()) {
        if (xml.name() == u"gridCol" && edges.size() < size_t(kMaxGridColumns)) {
            const double width = twips(xml.attribute(u"w").value_or(u"0")).value_or(0);
            edge += std::clamp(int(width), 1, 31680);
            edges.push_back(edge);
        }
        xml.skipElement();
    }
}

void BodyWalker::Private::readCellProperties(XmlReader &xml)
{
    // Read only as the open cell's own w:tcPr; anywhere else it is skipped.
    if (frames.empty() || frames.back() != Frame::Cell) {
        xml.skipElement();
        return;
    }
    OpenTable &open = tables.back();
    if (open.table.rows.empty() || open.table.rows.back().definition.cells.empty()) {
        xml.skipElement();
        return;
    }
    rtf::CellDefinition &cell = open.table.rows.back().definition.cells.back();
    while (xml.next() && !xml.isEnd()) {
        const QStringView name = xml.name();
        const QStringView value = xml.attribute(u"val").value_or(QStringView());
        if (name == u"gridSpan") {
            // A missing or unparsable span counts as 1, and a span is capped at 63.
            open.span = std::clamp(integer(value).value_or(1), 1, kMaxCellSpan);
        } else if (name == u"vMerge") {
            // An absent value continues the cell above.
            if (value == u"restart")
                cell.verticalFirst = true;
            else
                cell.verticalNext = true;
        } else if (name == u"hMerge") {
            if (value == u"restart")
                cell.mergeFirst = true;
            else
                cell.mergeNext = true;
        } else if (name == u"tcW" && xml.attribute(u"type").value_or(u"dxa") == u"dxa") {
            const double width = twips(xml.attribute(u"w").value_or(u"0")).value_or(0);
            open.cellWidth = std::clamp(int(width), 0, 31680);
        } else if (name == u"shd") {
            cell.background = hexColor(xml.attribute(u"fill").value_or(QStringView()));
        }
        xml.skipElement();
    }
}

// ---------------------------------------------------------------------------
// Notes

void BodyWalker::Private::insertNoteReference(XmlReader &xml, bool endnote)
{
    const QString id = xml.attributeString(u"id");
    xml.skipElement();
    // References inside notes, or outside a paragraph, add nothing.
    if (paragraphs.empty() || readingNotes)
        return;
    QHash<QString, int> &numbers = endnote ? endnoteNumbers : footnoteNumbers;
    // A repeated id of the same kind keeps its first number and adds no text.
    if (numbers.contains(id))
        return;
    const int number = int(noteReferences.size()) + 1;
    numbers.insert(id, number);
    noteReferences.push_back({endnote, id, number});
    // The reference is the note's number, raised as the RTF reader shows it.
    OpenParagraph &open = paragraphs.back();
    // The superscript applies only to the number: afterwards the run's format is restored and the
    // cache dropped.
    const auto saved = open.run.format;
    if (open.run.format.verticalAlignment() != QTextCharFormat::AlignSuperScript) {
        open.run.format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        open.runFormat.reset();
    }
    appendText(QString::number(number));
    open.run.format = saved;
    open.runFormat.reset();
}

void BodyWalker::Private::insertOwnNoteMark()
{
    // The note's own w:footnoteRef or w:endnoteRef mark becomes its number, and finishNote then
    // adds no mark.
    if (!readingNotes || !noteTarget || paragraphs.empty())
        return;
    noteHasOwnMark = true;
    appendText(QString::number(noteNumber));
}

void BodyWalker::Private::startNote(XmlReader &xml)
{
    // A note is taken only while a notes part is being read, only when the body referred to its
    // id, and never inside another note. value() gives 0 for an unknown id.
    const QHash<QString, int> &numbers = notesAreEndnotes ? endnoteNumbers : footnoteNumbers;
    const int number = numbers.value(xml.attributeString(u"id"));
    // Separators, and notes the body never refers to, are no content.
    if (!readingNotes || number == 0 || noteTarget) {
        xml.skipElement();
        return;
    }
    noteNumber = number;
    noteHasOwnMark = false;
    noteTarget = &notesByNumber[notesAreEndnotes ? 1 : 0][number];
    frames.push_back(Frame::Note);
}

void BodyWalker::Private::finishNote()
{
    std::vector<rtf::Paragraph> &note = *noteTarget;
    noteTarget = nullptr;
    // An empty note, or one with its own mark, is left as it is.
    if (note.empty() || noteHasOwnMark)
        return;
    // Match the note with its reference, as the RTF reader does for notes without a mark.
    rtf::Paragraph &first = note.front();
    // Note 3 whose first paragraph reads "Text" becomes "3 Text". A superscript span of length 2
    // covers "3 ", and every other span moves by 2. That span takes the first span's format, or
    // the block char format when there is no span or the first is a picture.
    const QString mark = QString::number(noteNumber) + u' ';
    first.text.insert(0, reinterpret_cast<const char16_t *>(mark.utf16()), size_t(mark.size()));
    for (rtf::Span &span : first.spans)
        span.start += mark.size();
    rtf::Span span;
    span.length = mark.size();
    span.format = first.spans.empty() || first.spans.front().isPicture ? first.blockCharFormat
                                                                       : first.spans.front().format;
    span.format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    first.spans.insert(first.spans.begin(), std::move(span));
}

void BodyWalker::Private::walkNotes(const QString &notesPart, bool endnote)
{
    const std::optional<QByteArray> xml = context.package.part(notesPart);
    if (!xml)
        return;
    // Relationships are switched to the notes part's own, so pictures and links in notes resolve
    // against it. This replaces the document's relationships, which walkDocument copied
    // beforehand.
    relationships = context.package.relationships(notesPart);
    readingNotes = true;
    notesAreEndnotes = endnote;
    walk(*xml);
    readingNotes = false;
}

// ---------------------------------------------------------------------------

BodyWalker::BodyWalker(BodyContext context) : d(std::make_unique<Private>(context)) {}

BodyWalker::~BodyWalker() = default;

bool BodyWalker::walkDocument(const QString &partName, const QByteArray &xml, rtf::ContentSink &sink)
{
    d->sink = &sink;
    d->relationships = d->context.package.relationships(partName);
    // A copy is kept because walkNotes replaces d->relationships.
    const Relationships documentRelationships = d->relationships;
    const bool complete = d->walk(xml);
    // Notes parts are read only when the body referred to at least one note.
    if (d->noteReferences.empty())
        return complete;
    for (const Relationship &relationship : documentRelationships) {
        if (relationship.external)
            continue;
        if (hasRelationshipType(relationship, u"footnotes"))
            d->walkNotes(relationship.target, false);
        else if (hasRelationshipType(relationship, u"endnotes"))
            d->walkNotes(relationship.target, true);
    }
    // Note paragraphs reach the sink after all body content, in reference-number order, each taken
    // from the map of its own kind.
    for (const NoteReference &reference : d->noteReferences) {
        auto &notes = d->notesByNumber[reference.endnote ? 1 : 0];
        for (rtf::Paragraph &paragraph : notes[reference.number])
            sink.addParagraph(paragraph);
    }
    return complete;
}

QString BodyWalker::errorString() const
{
    return d->error;
}

} // namespace bw::docx
