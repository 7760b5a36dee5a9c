#pragma once

// The content an RTF body describes, as the parser hands it over: finished paragraphs
// and finished tables. The document reader turns them into QTextDocument blocks and
// tables; the text converter into lines. Both walk the same structures, which is what
// keeps RtfToText's output equal to the document's plain text.

#include <QColor>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextListFormat>

#include <QStringView>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bw::rtf {

// A stretch of a paragraph's text with one format, or a picture (which has no text).
struct Span
{
    qsizetype start = 0;
    qsizetype length = 0;
    QTextCharFormat format; // a QTextImageFormat for pictures
    bool isPicture = false;
};

struct Paragraph
{
    // UTF-16 like QString, but appending a few characters at a time is much cheaper;
    // the text converter spends most of its time doing that.
    std::u16string text;
    // False when the text is known to hold only printable ASCII and tabs, so plain-text
    // output need not look for line separators and no-break spaces.
    bool mayHoldBreaks = false;
    std::vector<Span> spans; // empty when only text is wanted
    QTextBlockFormat blockFormat;
    QTextCharFormat blockCharFormat;
    // Paragraphs with equal non-zero keys belong to one list (one QTextList); set for
    // plain text too, which shows each item's marker.
    int listKey = 0;
    // A QTextListFormat when listKey is set. Held as the base class because a default
    // QTextListFormat allocates, and most paragraphs are in no list.
    QTextFormat listFormat;
};

struct Table;

// A cell holds paragraphs and nested tables in order: a table is an item whose
// paragraph is unused.
struct CellItem
{
    Paragraph paragraph;
    std::unique_ptr<Table> table;
};

struct CellDefinition
{
    int rightEdge = 0; // twips from the row's left
    bool mergeFirst = false;
    bool mergeNext = false; // horizontally merged into the cell before
    bool verticalFirst = false;
    bool verticalNext = false; // merged into the cell above
    QColor background;         // the cell's shading; invalid for none
};

struct RowDefinition
{
    std::vector<CellDefinition> cells;
};

struct Row
{
    std::vector<std::vector<CellItem>> cells;
    RowDefinition definition;
};

// Where a cell of the source sits in the table's grid.
struct CellPlacement
{
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    std::vector<CellItem> *items = nullptr; // null for a cell added to fill the grid
    QColor background;
};

struct Table
{
    std::vector<Row> rows;
    // Column edges the format declares apart from its cells (a DOCX table's grid), so
    // that columns every row spans across still exist; twips from the left.
    std::vector<int> declaredEdges;
    // Computed by resolveGrid() when the table is complete.
    int gridRows = 0;
    int gridColumns = 0;
    std::vector<int> columnEdges;          // right edge of each column, twips
    std::vector<CellPlacement> placements; // every grid cell's owner, row by row
};

// Lays the rows out on a grid: columns at every distinct cell edge, horizontally and
// vertically merged cells spanning, missing cells added empty. Cells merged into
// others lose their content, as in word processors.
void resolveGrid(Table &table);

// Receives the content in document order.
// Restyles a paragraph's spans on their way into a document (making its addresses
// links while the text goes in, rather than restyling the finished document): fills
// `restyled` and returns true, or returns false to keep `spans` as they are. The text
// stays the same; only where spans start and end and their formats may change.
using SpanRestyler =
    std::function<bool(QStringView text, const std::vector<Span> &spans, std::vector<Span> &restyled)>;

class ContentSink
{
public:
    virtual ~ContentSink() = default;
    virtual void addParagraph(const Paragraph &paragraph) = 0;
    virtual void addTable(const Table &table) = 0;
};

} // namespace bw::rtf
