#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QTextDocument;

namespace bw {

// What every rich-text format's reader offers: bytes in, a document out. The import
// commands and the command-line tool pick a reader by the file's format and need know
// nothing else of it.
class RichTextReader
{
public:
    virtual ~RichTextReader() = default;

    // Replaces the document's content with what the bytes hold. Returns false when the
    // bytes could not be read as this format, or only in part; errorString() then says
    // why, and the document holds whatever could be kept.
    virtual bool read(QByteArrayView bytes, QTextDocument &document) = 0;
    virtual QString errorString() const = 0;
};

// What every rich-text format's writer offers: a document in, the file's bytes out.
class RichTextWriter
{
public:
    virtual ~RichTextWriter() = default;

    // The same document always gives the same bytes.
    virtual QByteArray write(const QTextDocument &document) const = 0;
};

} // namespace bw
