/*
 * Builds QTextDocument blocks, lists and tables from the paragraphs and tables a reader hands
 * over, all through one cursor. addParagraph and addTable pass the sink's own cursor and fresh
 * flag to insertParagraph and insertTable. insertTable calls both of them again with a cursor and
 * fresh flag for each cell, so nested tables are filled in document order. Paragraphs that share a
 * listKey join one QTextList kept in m_lists. BulkEdit wraps a whole fill in one edit block with
 * undo switched off.
 */
#include "core/richtext/content_document_sink.h"

#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <algorithm>

namespace bw::rtf {

void DocumentSink::addParagraph(const Paragraph &paragraph)
{
    insertParagraph(m_cursor, m_fresh, paragraph);
}

void DocumentSink::addTable(const Table &table)
{
    insertTable(m_cursor, m_fresh, table);
}

void DocumentSink::insertParagraph(QTextCursor &cursor, bool &fresh, const Paragraph &paragraph)
{
    // setBlockFormat reformats the empty block the cursor is already in. insertBlock instead
    // starts a new block that carries both formats.
    if (fresh) {
        cursor.setBlockFormat(paragraph.blockFormat);
        // Merged, not set: the first block of a table cell carries the cell's spans.
        cursor.mergeBlockCharFormat(paragraph.blockCharFormat);
        fresh = false;
    } else {
        cursor.insertBlock(paragraph.blockFormat, paragraph.blockCharFormat);
    }
    const QStringView text(paragraph.text);
    // The restyler may fill m_restyled and return true to replace the spans. With no restyler, or
    // on false, the paragraph's own spans are used. Text spans pick their characters out of text
    // by start and length.
    const bool restyled = m_restyler && m_restyler(text, paragraph.spans, m_restyled);
    for (const Span &span : restyled ? m_restyled : paragraph.spans) {
        // A picture span is inserted from its image format alone: its start and length are not
        // read here.
        if (span.isPicture)
            cursor.insertImage(span.format.toImageFormat());
        else
            cursor.insertText(text.mid(span.start, span.length).toString(), span.format);
    }
    // A listKey of 0 means the paragraph belongs to no list.
    if (paragraph.listKey != 0)
        addToList(cursor, paragraph);
}

void DocumentSink::addToList(QTextCursor &cursor, const Paragraph &paragraph)
{
    // The reference into the map lets the first paragraph with a key create the list and store it.
    // A later paragraph with the same key joins that list even after unrelated blocks in between.
    // For example, keys 49, (none), 49 give one list of two items.
    QTextList *&list = m_lists[paragraph.listKey];
    if (list)
        list->add(cursor.block());
    else
        list = cursor.createList(paragraph.listFormat.toListFormat());
}

void DocumentSink::insertTable(QTextCursor &cursor, bool &fresh, const Table &table)
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(4);
    QList<QTextLength> widths;
    int left = 0;
    // Edges are cumulative right edges in twips, at 15 twips per pixel. Edges 1440 and 2880 give
    // two columns of 96 px each. A non-increasing edge gives the 1-twip minimum.
    for (int edge : table.columnEdges) {
        widths.append(QTextLength(QTextLength::FixedLength, std::max(1, edge - left) / 15.0));
        left = edge;
    }
    format.setColumnWidthConstraints(widths);
    QTextTable *qtable = cursor.insertTable(table.gridRows, table.gridColumns, format);
    // Every merge is done before any cell is filled, so cellAt finds a merged cell at its top-left
    // position.
    for (const CellPlacement &cell : table.placements) {
        if (cell.items && (cell.rowSpan > 1 || cell.columnSpan > 1))
            qtable->mergeCells(cell.row, cell.column, cell.rowSpan, cell.columnSpan);
    }
    for (const CellPlacement &cell : table.placements) {
        if (!cell.items)
            continue;
        QTextTableCell qcell = qtable->cellAt(cell.row, cell.column);
        if (cell.background.isValid()) {
            QTextTableCellFormat cellFormat = qcell.format().toTableCellFormat();
            cellFormat.setBackground(cell.background);
            qcell.setFormat(cellFormat);
        }
        // Each cell begins with its own empty block, so it gets a fresh flag of its own.
        QTextCursor cellCursor = qcell.firstCursorPosition();
        bool cellFresh = true;
        for (const CellItem &item : *cell.items) {
            if (item.table)
                insertTable(cellCursor, cellFresh, *item.table);
            else
                insertParagraph(cellCursor, cellFresh, item.paragraph);
        }
    }
    // Moving one past the table puts the cursor in the block the document keeps after it; fresh
    // makes the next paragraph fill that block.
    cursor.setPosition(qtable->lastPosition() + 1);
    fresh = true;
}

BulkEdit::BulkEdit(QTextDocument &document, QTextCursor &cursor)
    : m_document(document), m_cursor(cursor), m_undo(document.isUndoRedoEnabled())
{
    m_document.setUndoRedoEnabled(false);
    m_cursor.beginEditBlock();
}

BulkEdit::~BulkEdit()
{
    // The edit block is closed before undo is enabled again.
    m_cursor.endEditBlock();
    m_document.setUndoRedoEnabled(m_undo);
}

} // namespace bw::rtf
