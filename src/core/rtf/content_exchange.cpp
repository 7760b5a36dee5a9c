/*
 * Moves entry bodies between the editor's QTextDocument and stored lines by way of RTF in the
 * system ANSI code page. Writing turns the document into RTF and decodes it into lines; loading
 * encodes the joined lines and reads them as RTF.
 */
#include "rtf/content_exchange.h"

#include "document/content_lines.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "text/ansi_code_page.h"
#include "text/code_page_codec.h"

#include <QTextDocument>

namespace bw {

QStringList editorContentToLines(const QTextDocument &document)
{
    const int codePage = systemAnsiCodePage();
    const QByteArray rtf = RtfWriter(codePage).write(document);
    return splitContentLines(CodePageCodec(codePage).decode(rtf));
}

void loadLinesIntoEditor(const QStringList &lines, QTextDocument &document)
{
    const QByteArray rtf = CodePageCodec(systemAnsiCodePage()).encode(joinContentLines(lines));
    // When encoding gives no bytes, the document is left as it was.
    if (rtf.isEmpty())
        return;
    // Whatever the reader could make of damaged RTF is shown; a failure is not reported.
    RtfReader().read(rtf, document);
}

void copyLines(const QStringList &source, QStringList &target)
{
    const CodePageCodec codec(systemAnsiCodePage());
    // The round trip through the code page leaves the target holding the lines as storing would
    // give them back.
    target = splitContentLines(codec.decode(codec.encode(joinContentLines(source))));
}

} // namespace bw
