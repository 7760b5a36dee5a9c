/*
 * Writes the WordprocessingML description of a QTextTable. The constructor rounds the column
 * widths to twips once. writeGrid, writeCellProperties and columnWidths all use that one list, so
 * a cell's width is exactly the sum of its grid columns. The object holds a reference to the
 * table, which must outlive it.
 */
#include "core/richtext/docx_table_properties.h"

#include "core/richtext/docx_vocabulary.h"
#include "core/richtext/docx_xml_writer.h"
#include "core/richtext/rich_text_properties.h"

#include <QTextTable>

namespace bw::docx {
namespace {

// Column widths as whole twips, none narrower than one.
std::vector<int> columnWidthsOf(const QTextTable &table)
{
    std::vector<int> widths;
    for (const double width : richtext::tableColumnWidthsTwips(table))
        widths.push_back(qMax(1, qRound(width)));
    return widths;
}

QString borderStyleOf(QTextFrameFormat::BorderStyle style)
{
    switch (style) {
    case QTextFrameFormat::BorderStyle_Dotted:
        return QStringLiteral("dotted");
    case QTextFrameFormat::BorderStyle_Dashed:
        return QStringLiteral("dashed");
    case QTextFrameFormat::BorderStyle_Double:
        return QStringLiteral("double");
    default:
        // Solid and every other style without a case here become single lines.
        return QStringLiteral("single");
    }
}

void writeWidth(XmlWriter &xml, const QString &element, int value, const QString &type)
{
    xml.writeEmptyElement(element);
    xml.writeAttribute(QStringLiteral("w:w"), QString::number(value));
    xml.writeAttribute(QStringLiteral("w:type"), type);
}

// The table's border around it and between its cells, as the RTF writer gives every
// cell the table's border.
void writeBorders(XmlWriter &xml, const QTextTableFormat &format)
{
    // No border element is written when the width is zero or less or the style is none.
    if (format.border() <= 0 || format.borderStyle() == QTextFrameFormat::BorderStyle_None)
        return;
    const QString style = borderStyleOf(format.borderStyle());
    // w:sz is in eighths of a point, from 2 to 96.
    const QString size = QString::number(qBound(2, qRound(format.border() * 0.75 * 8), 96));
    // Without a border brush the colour is auto.
    const QString color = format.hasProperty(QTextFormat::FrameBorderBrush) &&
                                  format.borderBrush().style() != Qt::NoBrush
                              ? hexColor(format.borderBrush().color())
                              : QStringLiteral("auto");
    xml.writeStartElement(QStringLiteral("w:tblBorders"));
    // All six edges get the same style, size and colour.
    for (const char *side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        xml.writeEmptyElement(QString::fromLatin1(side));
        xml.writeAttribute(QStringLiteral("w:val"), style);
        xml.writeAttribute(QStringLiteral("w:sz"), size);
        xml.writeAttribute(QStringLiteral("w:space"), QStringLiteral("0"));
        xml.writeAttribute(QStringLiteral("w:color"), color);
    }
    xml.writeEndElement();
}

} // namespace

TableProperties::TableProperties(const QTextTable &table)
    : m_table(table), m_widths(columnWidthsOf(table))
{
}

// The order of CT_TblPr: tblW, jc, tblBorders, tblLayout, tblCellMar.
void TableProperties::writeTableProperties(XmlWriter &xml) const
{
    const QTextTableFormat format = m_table.format();
    xml.writeStartElement(QStringLiteral("w:tblPr"));
    const QTextLength width = format.width();
    // Fixed widths are written in twips, percentages in fiftieths of a percent (50% becomes 2500),
    // and any other width as auto with 0.
    if (width.type() == QTextLength::FixedLength)
        writeWidth(xml, QStringLiteral("w:tblW"), twipsOf(width.rawValue()), QStringLiteral("dxa"));
    else if (width.type() == QTextLength::PercentageLength) // in fiftieths of a percent
        writeWidth(xml, QStringLiteral("w:tblW"), qRound(width.rawValue() * 50),
                   QStringLiteral("pct"));
    else
        writeWidth(xml, QStringLiteral("w:tblW"), 0, QStringLiteral("auto"));

    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    // Center is tested before right; left and justified tables write no w:jc.
    if (alignment & Qt::AlignHCenter)
        writeValue(xml, QStringLiteral("w:jc"), QStringLiteral("center"));
    else if (alignment & Qt::AlignRight)
        writeValue(xml, QStringLiteral("w:jc"), QStringLiteral("right"));
    writeBorders(xml, format);
    // The grid's widths are the columns' widths, not a first guess for an automatic layout.
    xml.writeEmptyElement(QStringLiteral("w:tblLayout"));
    xml.writeAttribute(QStringLiteral("w:type"), QStringLiteral("fixed"));

    // The table's one cell padding is used for all four sides.
    const int padding = twipsOf(format.cellPadding());
    xml.writeStartElement(QStringLiteral("w:tblCellMar"));
    for (const char *side : {"w:top", "w:left", "w:bottom", "w:right"})
        writeWidth(xml, QLatin1String(side), padding, QStringLiteral("dxa"));
    xml.writeEndElement();
    xml.writeEndElement();
}

void TableProperties::writeGrid(XmlWriter &xml) const
{
    xml.writeStartElement(QStringLiteral("w:tblGrid"));
    for (const int width : m_widths) {
        xml.writeEmptyElement(QStringLiteral("w:gridCol"));
        xml.writeAttribute(QStringLiteral("w:w"), QString::number(width));
    }
    xml.writeEndElement();
}

void TableProperties::writeRowProperties(XmlWriter &xml, int row) const
{
    // Only rows before headerRowCount repeat: with a count of 1, row 0 gets w:tblHeader and every
    // later row gets no w:trPr.
    if (row >= m_table.format().headerRowCount())
        return;
    xml.writeStartElement(QStringLiteral("w:trPr"));
    xml.writeEmptyElement(QStringLiteral("w:tblHeader"));
    xml.writeEndElement();
}

// The order of CT_TcPr: tcW, gridSpan, vMerge, shd, vAlign.
void TableProperties::writeCellProperties(XmlWriter &xml, const QTextTableCell &cell,
                                          int row) const
{
    xml.writeStartElement(QStringLiteral("w:tcPr"));
    int width = 0;
    // A cell over columns 1 and 2, with widths 1000 and 2000, gets a tcW of 3000 and gridSpan 2.
    // The cell's columns must lie within m_widths.
    for (int column = cell.column(); column < cell.column() + cell.columnSpan(); ++column)
        width += m_widths[size_t(column)];
    writeWidth(xml, QStringLiteral("w:tcW"), width, QStringLiteral("dxa"));
    if (cell.columnSpan() > 1)
        writeValue(xml, QStringLiteral("w:gridSpan"), QString::number(cell.columnSpan()));
    // For a cell spanning rows 2 and 3, row 2 writes vMerge restart and row 3 writes a bare
    // vMerge, which continues the merge; a one-row cell writes neither.
    if (cell.row() != row)
        xml.writeEmptyElement(QStringLiteral("w:vMerge"));
    else if (cell.rowSpan() > 1)
        writeValue(xml, QStringLiteral("w:vMerge"), QStringLiteral("restart"));

    const QTextCharFormat format = cell.format();
    // Shading is written only when a brush is set and it isn't NoBrush; with the clear pattern,
    // only the fill colour shows.
    if (format.hasProperty(QTextFormat::BackgroundBrush) &&
        format.background().style() != Qt::NoBrush) {
        xml.writeEmptyElement(QStringLiteral("w:shd"));
        xml.writeAttribute(QStringLiteral("w:val"), QStringLiteral("clear"));
        xml.writeAttribute(QStringLiteral("w:color"), QStringLiteral("auto"));
        xml.writeAttribute(QStringLiteral("w:fill"), hexColor(format.background().color()));
    }
    // Top alignment writes nothing.
    if (format.verticalAlignment() == QTextCharFormat::AlignMiddle)
        writeValue(xml, QStringLiteral("w:vAlign"), QStringLiteral("center"));
    else if (format.verticalAlignment() == QTextCharFormat::AlignBottom)
        writeValue(xml, QStringLiteral("w:vAlign"), QStringLiteral("bottom"));
    xml.writeEndElement();
}

} // namespace bw::docx
