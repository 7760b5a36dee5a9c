#include "core/richtext/rtf_writer.h"

#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_document_tables.h"
#include "core/richtext/rtf_format_words.h"
#include "core/richtext/rtf_output.h"
#include "core/richtext/rtf_picture_writer.h"
#include "core/text/ansi_code_page.h"
#include "core/text/code_page_codec.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <vector>

namespace bw {
namespace {

// Where the last paragraph of a stretch of text ends.
enum class Ending
{
    Paragraph, // \par
    Document,  // nothing: a final \par would add an empty paragraph
    Cell,      // \cell, in a table that is not nested
    NestedCell // \nestcell
};

// Cell edges beyond a million twips (some 700 inches) are cut by readers; a little is
// kept in hand for the one twip every column is given at least.
constexpr double kMaxTableTwips = 999000;
// \brdrwN takes at most 255 twips.
constexpr int kMaxBorderTwips = 255;

int twipsOf(qreal pixels)
{
    return qRound(pixels * richtext::kTwipsPerPixel);
}

QByteArray numbered(const char *word, qint64 value)
{
    return word + QByteArray::number(value);
}

class DocumentWriter
{
public:
    DocumentWriter(const QTextDocument &document, int codePage)
        : m_document(document), m_codePage(codePage), m_codec(codePage), m_body(m_codec),
          m_tables(document.indentWidth()), m_formats(document, m_tables)
    {
    }

    QByteArray write()
    {
        writeItems(m_document.rootFrame()->begin(), 0, Ending::Paragraph);
        m_body.closeGroup();
        m_body.lineBreak();

        RtfOutput header(m_codec);
        m_tables.writeHeader(header, m_codePage);
        return header.result() + m_body.result();
    }

private:
    void writeItems(QTextFrame::iterator it, int depth, Ending ending);
    void writeBlock(const QTextBlock &block, int depth, Ending ending);
    void writeListText(const QTextBlock &block, const QTextList &list);
    void writeFragments(const QTextBlock &block);
    void writeRun(const QTextFragment &fragment);
    void closeRun();
    void openLink(const QString &target);
    void writeEnding(Ending ending);
    void writeTable(const QTextTable &table, int depth);
    void writeRowDefinition(const QTextTable &table, int row);
    void writeRowEnd(const QTextTable &table, int row, int depth);
    QByteArray cellWords(const QTextTableCell &cell, int row, int column);
    static int rightEdge(const QTextTableCell &cell, int row, int column,
                         const std::vector<int> &boundaries);
    std::vector<int> columnBoundaries(const QTextTable &table) const;
    QByteArray borderWords(const QTextTableFormat &format);
    static bool rowHasNestedTable(const QTextTable &table, int row);
    // Below the first row of a merged area only its first column gets a cell.
    static bool isHiddenByMerge(const QTextTableCell &cell, int row, int column)
    {
        return cell.row() != row && cell.column() != column;
    }

    const QTextDocument &m_document;
    int m_codePage;
    CodePageCodec m_codec;
    RtfOutput m_body;
    RtfDocumentTables m_tables;
    RtfFormatWords m_formats;
    // The run whose group is open, and its words.
    bool m_runOpen = false;
    QByteArray m_runWords;
};

// Blocks and frames in document order. The last block ends as `ending` says, the others
// with \par; Qt ends every frame's content with a block, so a table is never last.
void DocumentWriter::writeItems(QTextFrame::iterator it, int depth, Ending ending)
{
    QTextBlock pending;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            if (pending.isValid())
                writeBlock(pending, depth, Ending::Paragraph);
            pending = QTextBlock();
            if (const auto *table = qobject_cast<const QTextTable *>(frame))
                writeTable(*table, depth + 1);
            else // other frames are only boxes around text: their text is kept
                writeItems(frame->begin(), depth, Ending::Paragraph);
        } else {
            if (pending.isValid())
                writeBlock(pending, depth, Ending::Paragraph);
            pending = it.currentBlock();
        }
    }
    if (pending.isValid()) {
        writeBlock(pending, depth, ending);
    } else if (ending == Ending::Cell || ending == Ending::NestedCell) {
        // A cell must end with a paragraph of its own.
        m_body.controlWord("\\pard");
        m_body.controlWord("\\intbl");
        if (depth > 1)
            m_body.controlWord("\\itap", depth);
        writeEnding(ending);
    }
}

void DocumentWriter::writeBlock(const QTextBlock &block, int depth, Ending ending)
{
    // A page break is a character between the paragraphs: what follows starts a page.
    if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        m_body.controlWord("\\page");
    m_body.controlWord("\\pard");
    if (depth > 0)
        m_body.controlWord("\\intbl");
    if (depth > 1)
        m_body.controlWord("\\itap", depth);
    m_body.controlWords(m_formats.blockWords(block));

    const QTextList *list = block.textList();
    if (list) {
        const int level = qBound(0, list->format().indent() - 1, 8);
        m_body.controlWord("\\ls", m_tables.listIndex(list));
        m_body.controlWord("\\ilvl", level);
    }
    // The paragraph mark's own format: what an empty paragraph shows.
    m_body.controlWords(m_formats.charWords(block.charFormatIndex()));
    if (list)
        writeListText(block, *list);
    writeFragments(block);
    writeEnding(ending);
}

// The marker as text, for readers that do not number lists themselves.
void DocumentWriter::writeListText(const QTextBlock &block, const QTextList &list)
{
    const QString marker = RtfDocumentTables::isBulletStyle(list.format().style())
                               ? QString(QChar(RtfDocumentTables::bulletFor(list.format().style())))
                               : list.itemText(block);
    m_body.openGroup();
    m_body.controlWord("\\listtext");
    m_body.controlWords(m_formats.charWords(block.charFormatIndex()));
    m_body.text(marker);
    m_body.controlWord("\\tab");
    m_body.closeGroup();
}

void DocumentWriter::writeFragments(const QTextBlock &block)
{
    QString openTarget;
    bool linkOpen = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid())
            continue;
        const QTextCharFormat format = fragment.charFormat();
        const QString target = format.isAnchor() ? format.anchorHref() : QString();
        if (linkOpen && target != openTarget) {
            closeRun();
            m_body.closeGroup(); // \fldrslt
            m_body.closeGroup(); // \field
            linkOpen = false;
        }
        if (!linkOpen && !target.isEmpty()) {
            closeRun();
            openLink(target);
            openTarget = target;
            linkOpen = true;
        }
        writeRun(fragment);
    }
    closeRun();
    if (linkOpen) {
        m_body.closeGroup();
        m_body.closeGroup();
    }
}

void DocumentWriter::openLink(const QString &target)
{
    m_body.openGroup();
    m_body.controlWord("\\field");
    m_body.openGroup();
    m_body.ignorableMark();
    m_body.controlWord("\\fldinst");
    m_body.openGroup();
    // A quote would end the field's argument early; in an address it is %22 anyway.
    QString quoted = target;
    quoted.replace(QLatin1Char('"'), QLatin1String("%22"));
    m_body.text(QStringLiteral("HYPERLINK \"%1\"").arg(quoted));
    m_body.closeGroup();
    m_body.closeGroup();
    m_body.openGroup();
    m_body.controlWord("\\fldrslt");
}

// Fragments that differ only in what RTF does not carry become one run, so that the
// RTF of a document read back from RTF is the RTF it was read from.
void DocumentWriter::writeRun(const QTextFragment &fragment)
{
    const QString text = fragment.text();
    const QTextCharFormat format = fragment.charFormat();
    if (format.isImageFormat()) {
        closeRun();
        // Each picture is one object replacement character.
        for (const QChar ch : text) {
            if (ch == QChar::ObjectReplacementCharacter)
                writePicture(m_body, m_document, format.toImageFormat());
        }
        return;
    }
    QString visible = text;
    visible.remove(QChar::ObjectReplacementCharacter);
    if (visible.isEmpty())
        return;
    const QByteArray words = m_formats.charWords(fragment.charFormatIndex());
    if (!m_runOpen || words != m_runWords) {
        closeRun();
        m_body.openGroup();
        m_body.controlWords(words);
        m_runOpen = true;
        m_runWords = words;
    }
    m_body.text(visible);
}

void DocumentWriter::closeRun()
{
    if (m_runOpen)
        m_body.closeGroup();
    m_runOpen = false;
}

void DocumentWriter::writeEnding(Ending ending)
{
    switch (ending) {
    case Ending::Paragraph:
        m_body.controlWord("\\par");
        break;
    case Ending::Cell:
        m_body.controlWord("\\cell");
        break;
    case Ending::NestedCell:
        m_body.controlWord("\\nestcell");
        break;
    case Ending::Document:
        break;
    }
    m_body.lineBreak();
}

// `depth` is the nesting level of the table's cells: 1 for a table in the main text.
// The rows of a nested table take their definition at their end, in \nesttableprops;
// readers that know no nesting skip it and see \nonesttables instead.
void DocumentWriter::writeTable(const QTextTable &table, int depth)
{
    const Ending cellEnding = depth == 1 ? Ending::Cell : Ending::NestedCell;
    for (int row = 0; row < table.rows(); ++row) {
        if (depth == 1) {
            writeRowDefinition(table, row);
            m_body.lineBreak();
        }
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() == row && cell.column() == column)
                writeItems(cell.begin(), depth, cellEnding);
            else if (!isHiddenByMerge(cell, row, column)) // covered: written empty
                writeItems(QTextFrame::iterator(), depth, cellEnding);
        }
        writeRowEnd(table, row, depth);
    }
}

void DocumentWriter::writeRowEnd(const QTextTable &table, int row, int depth)
{
    if (depth == 1) {
        // Readers keep one row definition per nesting level, but the ones that do not
        // may have let a nested row's definition replace this one.
        if (rowHasNestedTable(table, row))
            writeRowDefinition(table, row);
        m_body.controlWord("\\row");
    } else {
        m_body.openGroup();
        m_body.ignorableMark();
        m_body.controlWord("\\nesttableprops");
        writeRowDefinition(table, row);
        m_body.controlWord("\\nestrow");
        m_body.closeGroup();
        m_body.openGroup();
        m_body.controlWord("\\nonesttables");
        m_body.controlWord("\\par");
        m_body.closeGroup();
    }
    m_body.lineBreak();
}

void DocumentWriter::writeRowDefinition(const QTextTable &table, int row)
{
    const QTextTableFormat format = table.format();
    m_body.controlWord("\\trowd");
    m_body.controlWord("\\trgaph", twipsOf(format.cellPadding()));
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        m_body.controlWord("\\trqc");
    else if (alignment & Qt::AlignRight)
        m_body.controlWord("\\trqr");
    if (row < format.headerRowCount())
        m_body.controlWord("\\trhdr");

    const std::vector<int> boundaries = columnBoundaries(table);
    const QByteArray borders = borderWords(format);
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (!isHiddenByMerge(cell, row, column))
            m_body.controlWords(cellWords(cell, row, column) + borders +
                                numbered("\\cellx", rightEdge(cell, row, column, boundaries)));
    }
}

// Merge flags, vertical alignment and shading of one cell of a row definition.
QByteArray DocumentWriter::cellWords(const QTextTableCell &cell, int row, int column)
{
    QByteArray words;
    // The first row of a merged area says for each of its cells whether it starts the
    // merge or continues it (\clmgf, \clmrg); the rows below continue it downwards
    // (\clvmgf, \clvmrg) with one cell as wide as the area, so that readers that
    // match vertical merges by cell edges find the same edges in every row.
    const bool continuesDown = cell.row() != row;
    if (!continuesDown && cell.column() != column)
        words += "\\clmrg";
    else if (!continuesDown && cell.columnSpan() > 1)
        words += "\\clmgf";
    if (cell.row() != row)
        words += "\\clvmrg";
    else if (cell.rowSpan() > 1)
        words += "\\clvmgf";
    const QTextCharFormat cellFormat = cell.format();
    if (cellFormat.verticalAlignment() == QTextCharFormat::AlignMiddle)
        words += "\\clvertalc";
    else if (cellFormat.verticalAlignment() == QTextCharFormat::AlignBottom)
        words += "\\clvertalb";
    if (cellFormat.hasProperty(QTextFormat::BackgroundBrush) &&
        cellFormat.background().style() != Qt::NoBrush)
        words += numbered("\\clcbpat", m_tables.colorIndex(cellFormat.background().color()));
    return words;
}

// A cell below the first row of a merged area stands for the area's whole width.
int DocumentWriter::rightEdge(const QTextTableCell &cell, int row, int column,
                              const std::vector<int> &boundaries)
{
    const int lastColumn = cell.row() != row ? column + cell.columnSpan() - 1 : column;
    return boundaries[size_t(lastColumn)];
}

// The right edge of every column, in twips from the table's left edge.
std::vector<int> DocumentWriter::columnBoundaries(const QTextTable &table) const
{
    const std::vector<double> widths = richtext::tableColumnWidthsTwips(table);
    double sum = 0;
    for (const double width : widths)
        sum += width;
    // Readers cap cell edges; a wider table is narrowed as a whole, keeping proportions,
    // and every column keeps at least one twip so that no two edges meet.
    const double scale = sum > kMaxTableTwips ? kMaxTableTwips / sum : 1.0;
    std::vector<int> boundaries;
    double edge = 0;
    int previous = 0;
    for (const double width : widths) {
        edge += width * scale;
        previous = qMax(qRound(edge), previous + 1);
        boundaries.push_back(previous);
    }
    return boundaries;
}

QByteArray DocumentWriter::borderWords(const QTextTableFormat &format)
{
    if (format.border() <= 0 || format.borderStyle() == QTextFrameFormat::BorderStyle_None)
        return {};
    QByteArray line;
    switch (format.borderStyle()) {
    case QTextFrameFormat::BorderStyle_Dotted:
        line = "\\brdrdot";
        break;
    case QTextFrameFormat::BorderStyle_Dashed:
        line = "\\brdrdash";
        break;
    case QTextFrameFormat::BorderStyle_Double:
        line = "\\brdrdb";
        break;
    default:
        line = "\\brdrs";
        break;
    }
    line += numbered("\\brdrw", qBound(1, twipsOf(format.border()), kMaxBorderTwips));
    if (format.hasProperty(QTextFormat::FrameBorderBrush) &&
        format.borderBrush().style() != Qt::NoBrush)
        line += numbered("\\brdrcf", m_tables.colorIndex(format.borderBrush().color()));
    return "\\clbrdrt" + line + "\\clbrdrl" + line + "\\clbrdrb" + line + "\\clbrdrr" + line;
}

bool DocumentWriter::rowHasNestedTable(const QTextTable &table, int row)
{
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.row() != row || cell.column() != column)
            continue;
        for (auto it = cell.begin(); !it.atEnd(); ++it) {
            if (it.currentFrame())
                return true;
        }
    }
    return false;
}

} // namespace

RtfWriter::RtfWriter() : RtfWriter(systemAnsiCodePage()) {}

RtfWriter::RtfWriter(int codePage) : m_codePage(codePage) {}

QByteArray RtfWriter::write(const QTextDocument &document) const
{
    return DocumentWriter(document, m_codePage).write();
}

} // namespace bw
