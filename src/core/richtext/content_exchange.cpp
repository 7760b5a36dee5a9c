/*
 * Converts between the editor's QTextDocument and an entry's stored lines by way of RTF bytes in
 * the system ANSI code page. Saving writes RTF with RtfWriter and decodes the bytes into lines.
 * Loading joins and encodes the lines and hands the bytes to an RtfReader.
 */
#include "core/richtext/content_exchange.h"

#include "core/document/content_lines.h"
#include "core/richtext/rtf_reader.h"
#include "core/richtext/rtf_writer.h"
#include "core/text/ansi_code_page.h"
#include "core/text/code_page_codec.h"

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
    RtfReader reader;
    loadLinesIntoEditor(lines, document, reader);
}

void loadLinesIntoEditor(const QStringList &lines, QTextDocument &document, RtfReader &reader)
{
    const QByteArray rtf = CodePageCodec(systemAnsiCodePage()).encode(joinContentLines(lines));
    // With no bytes there is nothing to read, so the document keeps its current content.
    if (rtf.isEmpty())
        return;
    // Whatever the reader could make of damaged RTF is shown; a failure is not reported.
    reader.read(rtf, document);
}

void copyLines(const QStringList &source, QStringList &target)
{
    const CodePageCodec codec(systemAnsiCodePage());
    // The round trip through the codec makes target hold exactly the lines a save followed by a
    // load would give.
    target = splitContentLines(codec.decode(codec.encode(joinContentLines(source))));
}

} // namespace bw
