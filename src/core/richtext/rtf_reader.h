#pragma once

#include "core/richtext/rich_text_format.h"
#include "core/richtext/rtf_content.h"

#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace bw {

// Reads an RTF body into a QTextDocument: fonts, colours, character and paragraph
// formatting, lists, tables (nested and merged), pictures and hyperlinks, as Word,
// WordPad, LibreOffice, pandoc and our own writer produce them. A body that does not
// start with "{\rtf" is read as plain text lines.
//
// The document is replaced; it is filled in one edit block with undo switched off, so
// pass a document that no editor is showing (or accept the one relayout at the end).
class RtfReader final : public RichTextReader
{
public:
    // Never gives up on bad input: whatever can be read is kept. Returns false when the
    // body was damaged (it ended before its outermost group closed); errorString() says so.
    bool read(QByteArrayView rtf, QTextDocument &document) override;
    QString errorString() const override { return m_error; }

    // Every paragraph of an RTF body passes through `restyler` on its way in. A body
    // read as plain text does not: wasRtf() tells the caller so.
    void setSpanRestyler(rtf::SpanRestyler restyler) { m_restyler = std::move(restyler); }
    // Whether the last body read was RTF (rather than plain text lines).
    bool wasRtf() const { return m_wasRtf; }

private:
    QString m_error;
    rtf::SpanRestyler m_restyler;
    bool m_wasRtf = false;
};

} // namespace bw
