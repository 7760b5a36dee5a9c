#pragma once

#include "core/richtext/rtf_content.h"

#include <QTextCursor>

#include <map>

class QTextDocument;
class QTextList;

namespace bw::rtf {

// Builds a QTextDocument from paragraphs and tables, for every reader that hands its
// content over as rtf_content's structures (RTF and DOCX). The "fresh" flag marks
// the empty block QTextDocument keeps at the start of the document, of each cell and
// after each table: the next paragraph fills it instead of adding a block.
class DocumentSink : public ContentSink
{
public:
    explicit DocumentSink(QTextDocument &document) : m_cursor(&document) {}

    void addParagraph(const Paragraph &paragraph) override;
    void addTable(const Table &table) override;

    QTextCursor &cursor() { return m_cursor; }
    // Every paragraph's spans pass through `restyler` (table cells' too).
    void setSpanRestyler(SpanRestyler restyler) { m_restyler = std::move(restyler); }

private:
    void insertParagraph(QTextCursor &cursor, bool &fresh, const Paragraph &paragraph);
    void addToList(QTextCursor &cursor, const Paragraph &paragraph);
    // Recursive for nested tables: readers bound the nesting they hand over.
    void insertTable(QTextCursor &cursor, bool &fresh, const Table &table);

    QTextCursor m_cursor;
    bool m_fresh = true;
    std::map<int, QTextList *> m_lists;
    SpanRestyler m_restyler;
    std::vector<Span> m_restyled; // kept, so its storage serves every paragraph
};

// Undo history and per-edit relayout are what make filling a document slow; both are
// suspended for the read and restored afterwards.
class BulkEdit
{
public:
    BulkEdit(QTextDocument &document, QTextCursor &cursor);
    ~BulkEdit();
    BulkEdit(const BulkEdit &) = delete;
    BulkEdit &operator=(const BulkEdit &) = delete;

private:
    QTextDocument &m_document;
    QTextCursor &m_cursor;
    bool m_undo;
};

} // namespace bw::rtf
