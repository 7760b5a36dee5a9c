#pragma once

#include "core/richtext/rich_text_format.h"

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace bw {

// A control character HTML has no place for: all but tab, line feed, form feed and
// carriage return (a browser shows a NUL as a replacement mark and drops or garbles
// the rest). The writer leaves them out.
bool isControlHtmlCannotCarry(QChar c);

// Writes a QTextDocument as one self-contained HTML page: UTF-8, declared by
// <meta charset>, the given title as <title>, pictures as data: URIs holding their
// original bytes (so the one file can be mailed or moved), links as <a href>, lists as
// <ul>/<ol> and tables as <table>. Writing the same document twice gives the same bytes.
class HtmlWriter final : public RichTextWriter
{
public:
    explicit HtmlWriter(QString title = {}) : m_title(std::move(title)) {}

    QByteArray write(const QTextDocument &document) const override;

private:
    QString m_title;
};

} // namespace bw
