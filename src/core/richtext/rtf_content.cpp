/*
 * Lays a parsed table's rows onto a grid of columns and fills in the table's computed fields. Each
 * row's cell edges are first made strictly increasing. The edges of all rows are then pooled and
 * merged within a tolerance into column boundaries, and every cell is mapped to the run of columns
 * it reaches. Horizontal and vertical merge flags widen or lengthen earlier placements instead of
 * making new ones, gaps get empty filler placements, and the result is sorted row by row.
 * Placements point into the table's own rows, so those rows must not be added to or removed after
 * resolveGrid() runs.
 */
#include "core/richtext/rtf_content.h"

#include <algorithm>

namespace bw::rtf {
namespace {

// Word processors allow 63 columns; more would only come from broken input, and a
// grid of rows times thousands of columns could exhaust memory.
constexpr int kMaxColumns = 63;
// Edges of different rows this close (twips) are one column boundary: rows written
// by hand or by rounding programs seldom line up exactly.
constexpr int kEdgeTolerance = 20;
// Width given to cells past the row definition and to each column of the fallback grid.
constexpr int kDefaultCellWidth = 1440;

// Returns one right edge per cell, in twips. Example: definitions with edges 1000 and 800 and
// three filled cells give 1000, 1001 and 2441. A non-increasing edge is raised to one past its
// neighbour, and an undefined cell gets the default width.
std::vector<int> rowEdges(const Row &row)
{
    // Cells the row defines but never fills still take their place in the grid.
    const size_t count = std::max(row.cells.size(), row.definition.cells.size());
    std::vector<int> edges;
    edges.reserve(count);
    int previous = 0;
    for (size_t i = 0; i < count; ++i) {
        int edge = i < row.definition.cells.size() ? row.definition.cells[i].rightEdge
                                                   : previous + kDefaultCellWidth;
        // Keeps edges strictly increasing, so each cell maps to a column at or after the one
        // before it.
        if (edge <= previous)
            edge = previous + 1;
        edges.push_back(edge);
        previous = edge;
    }
    return edges;
}

// Pools all rows' edges and sorts them. Each edge within kEdgeTolerance of the last kept boundary
// replaces that boundary. Example: rows with 1440, 2880 and 1450, 2880 give 1440, 1450, 2880,
// 2880, then boundaries 1450 and 2880. Because the kept value moves up each time, a run of edges
// each within 20 of the next collapses into one boundary, even when its ends are farther apart.
std::vector<int> columnBoundaries(const std::vector<std::vector<int>> &edgesPerRow,
                                  const std::vector<int> &declaredEdges)
{
    std::vector<int> all;
    for (const auto &edges : edgesPerRow)
        all.insert(all.end(), edges.begin(), edges.end());
    // Declared edges beyond the widest row would only add empty columns.
    const int widest = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
    for (int edge : declaredEdges) {
        if (edge < widest)
            all.push_back(edge);
    }
    std::sort(all.begin(), all.end());
    std::vector<int> boundaries;
    for (int edge : all) {
        if (!boundaries.empty() && edge - boundaries.back() <= kEdgeTolerance)
            boundaries.back() = edge;
        else
            boundaries.push_back(edge);
    }
    return boundaries;
}

// Returns the column whose boundary is the first at or beyond the edge, clamped to the last
// column. With boundaries 1450 and 2880, edge 1440 gives 0 and edge 3000 gives 1. The boundaries
// must be sorted and non-empty.
int columnOfEdge(const std::vector<int> &boundaries, int edge)
{
    const auto it = std::lower_bound(boundaries.begin(), boundaries.end(), edge);
    return int(std::min<ptrdiff_t>(it - boundaries.begin(), ptrdiff_t(boundaries.size()) - 1));
}

// Moves every item of source onto the end of target and leaves source empty, so the content is not
// shown twice.
void appendItems(std::vector<CellItem> &target, std::vector<CellItem> &source)
{
    for (CellItem &item : source)
        target.push_back(std::move(item));
    source.clear();
}

} // namespace

void resolveGrid(Table &table)
{
    // Rows without any filled cell take no grid row.
    table.rows.erase(std::remove_if(table.rows.begin(), table.rows.end(),
                                    [](const Row &row) { return row.cells.empty(); }),
                     table.rows.end());
    std::vector<std::vector<int>> edgesPerRow;
    for (const Row &row : table.rows)
        edgesPerRow.push_back(rowEdges(row));
    std::vector<int> boundaries = columnBoundaries(edgesPerRow, table.declaredEdges);
    size_t filledCells = 0;
    // Starts at 1 so the fallback grid has at least one column.
    size_t widestRow = 1;
    for (const Row &row : table.rows) {
        filledCells += row.cells.size();
        widestRow = std::max(widestRow, row.cells.size());
    }
    // A row definition outlives its row, so "\cell\row" repeated under a wide one
    // would make a grid far larger than the input; such tables, and tables with too
    // many distinct edges, are laid out by the cells' positions in their rows.
    const bool gridTooLarge = table.rows.size() * boundaries.size() > 8 * filledCells + 4096;
    if (boundaries.size() > size_t(kMaxColumns) || gridTooLarge) {
        boundaries.clear();
        const size_t columns =
            gridTooLarge ? std::min<size_t>(widestRow, kMaxColumns) : size_t(kMaxColumns);
        for (size_t i = 0; i < columns; ++i)
            boundaries.push_back(int(i + 1) * kDefaultCellWidth);
        // In the fallback each cell's edge becomes the boundary of its position, so cell i lands
        // in column i, and cells past the last column all map to that last column.
        for (auto &edges : edgesPerRow)
            for (size_t i = 0; i < edges.size(); ++i)
                edges[i] = boundaries[std::min(i, boundaries.size() - 1)];
    }

    const int columns = int(boundaries.size());
    const int rows = int(table.rows.size());
    table.gridRows = rows;
    table.gridColumns = columns;
    table.columnEdges = boundaries;
    table.placements.clear();
    if (rows == 0 || columns == 0)
        return;

    // owner maps each grid cell, row-major, to its placement index, or -1 when empty.
    // verticalOwner holds the last placement started in each column, the one a vertically merged
    // cell below can extend.
    std::vector<int> owner(size_t(rows) * size_t(columns), -1);
    std::vector<int> verticalOwner(size_t(columns), -1);
    std::vector<CellPlacement> &placements = table.placements;
    for (int r = 0; r < rows; ++r) {
        Row &row = table.rows[size_t(r)];
        int nextColumn = 0;
        int previousInRow = -1;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const CellDefinition definition =
                i < row.definition.cells.size() ? row.definition.cells[i] : CellDefinition{};
            const int lastColumn = columnOfEdge(boundaries, edgesPerRow[size_t(r)][i]);
            // nextColumn only grows, so once it passes the last column every further cell of the
            // row has no place of its own.
            if (nextColumn >= columns) {
                // No column left for this cell: its content joins the cell before.
                if (previousInRow >= 0 && placements[size_t(previousInRow)].items)
                    appendItems(*(placements[size_t(previousInRow)].items), row.cells[i]);
                continue;
            }
            const int first = nextColumn;
            // A cell whose edge falls at or before a column already taken still gets one column.
            const int last = std::max(first, lastColumn);
            nextColumn = last + 1;

            // A horizontally merged cell widens the previous placement of this row to reach its
            // own last column, and its own items are never placed. This applies only while that
            // placement still covers a single row.
            if (definition.mergeNext && previousInRow >= 0) {
                CellPlacement &previous = placements[size_t(previousInRow)];
                if (previous.row == r && previous.rowSpan == 1) {
                    for (int c = previous.column + previous.columnSpan; c <= last; ++c)
                        owner[size_t(r) * columns + c] = previousInRow;
                    previous.columnSpan = last - previous.column + 1;
                    continue;
                }
            }
            const int above = verticalOwner[size_t(first)];
            // A vertically merged cell lengthens the placement above only when that placement
            // covers exactly the same columns and ends in the row just before this one. Otherwise
            // the cell is placed on its own.
            if (definition.verticalNext && above >= 0) {
                CellPlacement &top = placements[size_t(above)];
                if (top.column == first && top.column + top.columnSpan - 1 == last &&
                    top.row + top.rowSpan == r) {
                    ++top.rowSpan;
                    for (int c = first; c <= last; ++c)
                        owner[size_t(r) * columns + c] = above;
                    continue;
                }
            }
            CellPlacement placement;
            placement.row = r;
            placement.column = first;
            placement.columnSpan = last - first + 1;
            // Points into table.rows, which this function no longer resizes after the empty rows
            // are erased.
            placement.items = &row.cells[i];
            placement.background = definition.background;
            const int index = int(placements.size());
            placements.push_back(placement);
            for (int c = first; c <= last; ++c) {
                owner[size_t(r) * columns + c] = index;
                // Marks each column of the new cell as the start for merges from the row below.
                verticalOwner[size_t(c)] = index;
            }
            previousInRow = index;
        }
    }
    // Every grid cell that no placement covers gets an empty filler without items, so consumers
    // see a complete grid.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (owner[size_t(r) * columns + c] >= 0)
                continue;
            CellPlacement filler;
            filler.row = r;
            filler.column = c;
            placements.push_back(filler);
        }
    }
    // Fillers were appended after all source cells; sorting by row, then by starting column, puts
    // them into reading order. The owner indices are no longer used at this point, so reordering
    // does not disturb them.
    std::stable_sort(placements.begin(), placements.end(),
                     [](const CellPlacement &a, const CellPlacement &b) {
                         return a.row != b.row ? a.row < b.row : a.column < b.column;
                     });
}

} // namespace bw::rtf
