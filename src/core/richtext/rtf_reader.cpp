#include "core/richtext/rtf_reader.h"

#include "core/richtext/rtf_content.h"
#include "core/richtext/rtf_parser.h"

#include <QCoreApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <map>

namespace bw {
namespace {

// Builds the document from the parser's paragraphs and tables. The "fresh" flag marks
// the empty block QTextDocument keeps at the start of the document, of each cell and
// after each table: the next paragraph fills it instead of adding a block.
class DocumentSink : public rtf::ContentSink
{
public:
    explicit DocumentSink(QTextDocument &document) : m_cursor(&document) {}

    void addParagraph(const rtf::Paragraph &paragraph) override
    {
        insertParagraph(m_cursor, m_fresh, paragraph);
    }
    void addTable(const rtf::Table &table) override { insertTable(m_cursor, m_fresh, table); }

    QTextCursor &cursor() { return m_cursor; }

private:
    void insertParagraph(QTextCursor &cursor, bool &fresh, const rtf::Paragraph &paragraph)
    {
        if (fresh) {
            cursor.setBlockFormat(paragraph.blockFormat);
            // Merged, not set: the first block of a table cell carries the cell's spans.
            cursor.mergeBlockCharFormat(paragraph.blockCharFormat);
            fresh = false;
        } else {
            cursor.insertBlock(paragraph.blockFormat, paragraph.blockCharFormat);
        }
        for (const rtf::Span &span : paragraph.spans) {
            if (span.isPicture)
                cursor.insertImage(span.format.toImageFormat());
            else
                cursor.insertText(
                    QStringView(paragraph.text).mid(span.start, span.length).toString(),
                    span.format);
        }
        if (paragraph.listKey != 0)
            addToList(cursor, paragraph);
    }

    void addToList(QTextCursor &cursor, const rtf::Paragraph &paragraph)
    {
        QTextList *&list = m_lists[paragraph.listKey];
        if (list)
            list->add(cursor.block());
        else
            list = cursor.createList(paragraph.listFormat.toListFormat());
    }

    void insertTable(QTextCursor &cursor, bool &fresh, const rtf::Table &table)
    {
        QTextTableFormat format;
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(4);
        QList<QTextLength> widths;
        int left = 0;
        for (int edge : table.columnEdges) {
            widths.append(QTextLength(QTextLength::FixedLength, std::max(1, edge - left) / 15.0));
            left = edge;
        }
        format.setColumnWidthConstraints(widths);
        QTextTable *qtable = cursor.insertTable(table.gridRows, table.gridColumns, format);
        for (const rtf::CellPlacement &cell : table.placements) {
            if (cell.items && (cell.rowSpan > 1 || cell.columnSpan > 1))
                qtable->mergeCells(cell.row, cell.column, cell.rowSpan, cell.columnSpan);
        }
        for (const rtf::CellPlacement &cell : table.placements) {
            if (!cell.items)
                continue;
            QTextCursor cellCursor = qtable->cellAt(cell.row, cell.column).firstCursorPosition();
            bool cellFresh = true;
            for (const rtf::CellItem &item : *cell.items) {
                if (item.table)
                    insertTable(cellCursor, cellFresh, *item.table);
                else
                    insertParagraph(cellCursor, cellFresh, item.paragraph);
            }
        }
        cursor.setPosition(qtable->lastPosition() + 1);
        fresh = true;
    }

    QTextCursor m_cursor;
    bool m_fresh = true;
    std::map<int, QTextList *> m_lists;
};

// Undo history and per-edit relayout are what make filling a document slow; both are
// suspended for the read and restored afterwards.
class BulkEdit
{
public:
    BulkEdit(QTextDocument &document, QTextCursor &cursor)
        : m_document(document), m_cursor(cursor), m_undo(document.isUndoRedoEnabled())
    {
        m_document.setUndoRedoEnabled(false);
        m_cursor.beginEditBlock();
    }
    ~BulkEdit()
    {
        m_cursor.endEditBlock();
        m_document.setUndoRedoEnabled(m_undo);
    }
    BulkEdit(const BulkEdit &) = delete;
    BulkEdit &operator=(const BulkEdit &) = delete;

private:
    QTextDocument &m_document;
    QTextCursor &m_cursor;
    bool m_undo;
};

} // namespace

bool RtfReader::read(QByteArrayView rtf, QTextDocument &document)
{
    m_error.clear();
    document.clear();
    if (!rtf::looksLikeRtf(rtf)) {
        document.setPlainText(rtf::decodePlainText(rtf));
        return true;
    }
    DocumentSink sink(document);
    bool complete = false;
    {
        BulkEdit edit(document, sink.cursor());
        rtf::Parser parser(sink, rtf::ParseMode::Document, &document);
        parser.parse(rtf);
        complete = parser.isComplete();
    }
    if (!complete)
        m_error = QCoreApplication::translate("RtfReader", "The RTF text is incomplete: it ends "
                                                           "before its last group is closed.");
    return complete;
}

} // namespace bw
