#pragma once

#include "core/richtext/rich_text_format.h"

#include <QByteArray>

class QTextDocument;

namespace bw {

// Writes a QTextDocument as RTF, the form in which every entry's body is stored.
//
// The output is 7-bit ASCII in lines ended by CR LF: characters beyond ASCII are
// written as \uN followed by their bytes in the declared ANSI code page (\'3f where it
// has none), pictures as hexadecimal. Everything RtfReader reads from RTF into a
// QTextDocument is written: fonts, sizes (relative ones as the points they come to),
// styles, small capitals, letter spacing and colours of text, paragraph
// alignment, indents, spacing and line height, page breaks, lists, tables (nested and
// merged too), pictures with their original bytes and hyperlinks. Writing the same
// document twice gives the same bytes, and so does writing what RtfReader read back.
class RtfWriter final : public RichTextWriter
{
public:
    // Writes with the program's system ANSI code page.
    RtfWriter();
    // Writes with a given Windows code page (\ansicpgN and the fallback bytes).
    explicit RtfWriter(int codePage);

    int codePage() const { return m_codePage; }

    QByteArray write(const QTextDocument &document) const override;

private:
    int m_codePage;
};

} // namespace bw
