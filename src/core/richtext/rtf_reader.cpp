/*
 * Replaces the document's contents with what the bytes hold. Input that looksLikeRtf rejects is
 * decoded as plain text and always succeeds. RTF is parsed into a DocumentSink inside a BulkEdit.
 * A body whose outermost group never closes keeps what was read, but sets m_error and returns
 * false.
 */
#include "core/richtext/rtf_reader.h"

#include "core/richtext/content_document_sink.h"
#include "core/richtext/rtf_content.h"
#include "core/richtext/rtf_parser.h"

#include <QCoreApplication>
#include <QTextDocument>

namespace bw {

bool RtfReader::read(QByteArrayView rtf, QTextDocument &document)
{
    m_error.clear();
    document.clear();
    m_wasRtf = rtf::looksLikeRtf(rtf);
    if (!m_wasRtf) {
        document.setPlainText(rtf::decodePlainText(rtf));
        return true;
    }
    rtf::DocumentSink sink(document);
    sink.setSpanRestyler(m_restyler);
    bool complete = false;
    {
        rtf::BulkEdit edit(document, sink.cursor());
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
