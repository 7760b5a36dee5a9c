#pragma once

#include <vector>

class QTextTable;
class QTextTableCell;

namespace bw::docx {

class XmlWriter;

// The grid and the properties of a table (w:tblGrid, w:tblPr, w:trPr, w:tcPr), their
// children in schema order.
class TableProperties
{
public:
    explicit TableProperties(const QTextTable &table);

    // Width, alignment, borders and cell margins.
    void writeTableProperties(XmlWriter &xml) const;
    void writeGrid(XmlWriter &xml) const;
    // Nothing unless the row repeats as a header.
    void writeRowProperties(XmlWriter &xml, int row) const;
    // For the cell that covers (row, column): its width, span, vertical merge,
    // shading and vertical alignment. `row` below the cell's first row continues
    // a vertical merge.
    void writeCellProperties(XmlWriter &xml, const QTextTableCell &cell, int row) const;

    // Twips; every column has a width of at least one twip.
    const std::vector<int> &columnWidths() const { return m_widths; }

private:
    const QTextTable &m_table;
    std::vector<int> m_widths;
};

} // namespace bw::docx
