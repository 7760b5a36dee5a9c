// Tables: rows and cells as RTF describes them, paragraph by paragraph, with nested
// tables one level deeper. The grid is laid out once a table is complete.
#include "core/richtext/rtf_parser_state.h"
#include "core/richtext/rtf_word_table.h"

#include <algorithm>

namespace bw::rtf {
namespace {

// Whether a \cell or \row ends a cell or row of the outermost table or of a nested one.
enum class TableNesting
{
    Top,
    Nested
};

// How a cell definition joins its neighbours.
enum class CellMerge
{
    StartsHorizontal, // the first of horizontally merged cells
    JoinsHorizontal,  // merged into the cell before
    StartsVertical,   // the first of vertically merged cells
    JoinsVertical     // merged into the cell above
};

void endTableCell(ParserState &parser, TableNesting nesting, int)
{
    if (parser.state().destination != Destination::Body)
        return;
    if (parser.inStory()) {
        parser.finishParagraph(0);
        return;
    }
    const int level = nesting == TableNesting::Nested
                          ? std::clamp(parser.state().paragraph.tableLevel, 2, kMaxTableNesting)
                          : 1;
    const auto &tables = parser.tables;
    // A table nested in this cell is still open: the paragraph \cell ends is the one
    // that follows it, which a cell always has after a table.
    const bool followsNestedTable = int(tables.size()) > level;
    const bool cellIsEmpty = int(tables.size()) < level || tables[size_t(level - 1)].cell.empty();
    // "{text\par}\cell" leaves an empty paragraph before \cell that is no content of its
    // own; "text\par\cell" ends a cell whose last line is empty.
    if (parser.paragraphHasContent() || cellIsEmpty || followsNestedTable ||
        parser.emptyParagraphAfterBreak)
        parser.finishParagraph(level);
    else
        parser.resetParagraph();
    parser.emptyParagraphAfterBreak = false;
    parser.endCell(level);
}

void endTableRow(ParserState &parser, TableNesting nesting, int)
{
    if (!parser.inBody())
        return;
    if (parser.inStory()) {
        if (parser.paragraphHasOwnContent())
            parser.finishParagraph(0);
        return;
    }
    const bool nested = nesting == TableNesting::Nested;
    const int level = nested ? std::max(2, int(parser.tables.size())) : 1;
    if (parser.paragraphHasContent()) {
        parser.finishParagraph(level);
        parser.endCell(level);
    }
    parser.endRow(level, nested ? parser.nestedRowDefinition : parser.topRowDefinition);
}

void setInTable(ParserState &parser)
{
    ParagraphState &p = parser.state().paragraph;
    if (p.tableLevel == 0)
        p.tableLevel = 1;
}

void setTableLevel(ParserState &parser, int value)
{
    parser.state().paragraph.tableLevel = std::clamp(value, 0, kMaxTableNesting);
}

void startRowDefinition(ParserState &parser)
{
    if (!parser.inBody() || parser.inStory())
        return;
    parser.rowDefinition() = RowDefinition();
    parser.pendingCell = CellDefinition();
}

void setCellRightEdge(ParserState &parser, int value)
{
    if (!parser.inBody() || parser.inStory())
        return;
    RowDefinition &definition = parser.rowDefinition();
    // More cells than any word processor allows would only come from hostile input.
    if (definition.cells.size() >= 1000)
        return;
    parser.pendingCell.rightEdge = std::clamp(value, -1000000, 1000000);
    definition.cells.push_back(parser.pendingCell);
    parser.pendingCell = CellDefinition();
}

void setCellMerge(ParserState &parser, CellMerge merge, int)
{
    if (!parser.inBody() || parser.inStory())
        return;
    CellDefinition &cell = parser.pendingCell;
    switch (merge) {
    case CellMerge::StartsHorizontal:
        cell.mergeFirst = true;
        break;
    case CellMerge::JoinsHorizontal:
        cell.mergeNext = true;
        break;
    case CellMerge::StartsVertical:
        cell.verticalFirst = true;
        break;
    case CellMerge::JoinsVertical:
        cell.verticalNext = true;
        break;
    }
}

void startNestedTableProperties(ParserState &parser)
{
    if (!parser.inBody())
        return;
    parser.state().nestedTableProperties = true;
}

} // namespace

void addTableWords(WordList &words)
{
    static constexpr WordEntry kWords[] = {
        {"intbl", structural<setInTable>()},
        {"itap", structural<setTableLevel>(1)},
        {"cell", structural<endTableCell>(TableNesting::Top)},
        {"nestcell", structural<endTableCell>(TableNesting::Nested)},
        {"row", structural<endTableRow>(TableNesting::Top)},
        {"nestrow", structural<endTableRow>(TableNesting::Nested)},
        {"trowd", structural<startRowDefinition>()},
        {"cellx", structural<setCellRightEdge>(0)},
        {"clmgf", structural<setCellMerge>(CellMerge::StartsHorizontal)},
        {"clmrg", structural<setCellMerge>(CellMerge::JoinsHorizontal)},
        {"clvmgf", structural<setCellMerge>(CellMerge::StartsVertical)},
        {"clvmrg", structural<setCellMerge>(CellMerge::JoinsVertical)},
        {"nesttableprops", destination<startNestedTableProperties>()},
    };
    words.insert(words.end(), std::begin(kWords), std::end(kWords));
}

void ParserState::openTablesTo(int level)
{
    closeTablesAbove(level);
    while (int(tables.size()) < level)
        tables.emplace_back();
}

void ParserState::closeTablesAbove(int level)
{
    while (int(tables.size()) > level) {
        OpenTable &open = tables.back();
        if (!open.cell.empty())
            open.row.cells.push_back(std::move(open.cell));
        if (!open.row.cells.empty()) {
            open.row.definition = tables.size() == 1 ? topRowDefinition : nestedRowDefinition;
            open.table->rows.push_back(std::move(open.row));
        }
        std::unique_ptr<Table> table = std::move(open.table);
        tables.pop_back();
        resolveGrid(*table);
        if (table->placements.empty())
            continue;
        if (tables.empty()) {
            sink.addTable(*table);
        } else {
            CellItem item;
            item.table = std::move(table);
            tables.back().cell.push_back(std::move(item));
        }
    }
}

void ParserState::endCell(int level)
{
    openTablesTo(level);
    OpenTable &open = tables[size_t(level - 1)];
    open.row.cells.push_back(std::move(open.cell));
    open.cell.clear();
}

void ParserState::endRow(int level, const RowDefinition &definition)
{
    if (int(tables.size()) < level)
        return;
    closeTablesAbove(level);
    OpenTable &open = tables[size_t(level - 1)];
    if (!open.cell.empty()) {
        open.row.cells.push_back(std::move(open.cell));
        open.cell.clear();
    }
    open.row.definition = definition;
    open.table->rows.push_back(std::move(open.row));
    open.row = Row();
}

} // namespace bw::rtf
