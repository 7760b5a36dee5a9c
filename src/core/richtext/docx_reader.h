#pragma once

#include "core/richtext/rich_text_format.h"

#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace bw {

// Reads a DOCX package (Office Open XML, transitional or strict) into a QTextDocument
// with the same conventions as the RTF reader: styles resolved to character and block
// formats, lists as QTextLists, tables with merged cells, pictures with their original
// bytes, links as anchors, footnotes and endnotes after the body. Headers, footers and
// comments are left out.
//
// Hostile packages are read under limits: every part inflates within a budget that is
// a multiple of the file's size, DTDs are refused, and nesting costs heap, not stack.
class DocxReader final : public RichTextReader
{
public:
    // Returns false when the bytes are no DOCX package (the document is then empty) or
    // when a part is damaged (the document keeps what came before the damage).
    bool read(QByteArrayView bytes, QTextDocument &document) override;
    QString errorString() const override { return m_error; }

    // Reads the file at `path`; false with errorString() set when it cannot be opened.
    bool readFile(const QString &path, QTextDocument &document);

    // True when the bytes start like a zip package, as every DOCX does.
    static bool looksLikeDocx(QByteArrayView bytes);

private:
    QString m_error;
};

} // namespace bw
