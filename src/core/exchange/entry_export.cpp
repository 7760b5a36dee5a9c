#include "core/exchange/entry_export.h"

#include "core/app/settings_store.h"
#include "core/document/atomic_file.h"
#include "core/document/content_lines.h"
#include "core/document/outline.h"
#include "core/editor/default_font_settings.h"
#include "core/links/paragraph_links.h"
#include "core/links/url_scan.h"
#include "core/outline/body_plain_text.h"
#include "core/richtext/docx_writer.h"
#include "core/richtext/html_writer.h"
#include "core/richtext/rtf_reader.h"
#include "core/richtext/rich_text_properties.h"
#include "core/richtext/rtf_writer.h"
#include "core/text/ansi_code_page.h"
#include "core/text/code_page_codec.h"

#include <QIODevice>

#include <algorithm>
#include <QTextDocument>

namespace bw {
namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// Text in the system's ANSI code page. Stored RTF is 7-bit, and ASCII is the same bytes
// in every ANSI code page, so the codec (a lookup per character) is needed only for
// text beyond it.
QByteArray ansiBytes(const QString &text)
{
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    return ascii ? text.toLatin1() : CodePageCodec(systemAnsiCodePage()).encode(text);
}

// Every LF as CR LF. In the ANSI code pages, double-byte ones too, byte 0x0A is only
// ever a line feed (no trail byte takes that value), so the bytes can be mended.
QByteArray withCrLf(const QByteArray &bytes)
{
    const qsizetype lines = bytes.count('\n');
    if (lines == 0)
        return bytes;
    QByteArray out(bytes.size() + lines, Qt::Uninitialized);
    char *to = out.data();
    for (const char c : bytes) {
        if (c == '\n')
            *to++ = '\r';
        *to++ = c;
    }
    return out;
}

QByteArray storedRtfOf(const QString &contentText)
{
    // The stored text is kept joined with CR LF after every line already.
    return ansiBytes(contentText);
}

QByteArray storedTextOf(const QString &contentText)
{
    return withCrLf(ansiBytes(bodyPlainText(contentText)));
}

} // namespace

QByteArray storedRtfBytes(const Entry &entry)
{
    return storedRtfOf(entry.contentText());
}

QByteArray storedTextBytes(const Entry &entry)
{
    return storedTextOf(entry.contentText());
}

QByteArray documentBytes(const QTextDocument &document, ExportFormat format, const QString &title)
{
    switch (format) {
    case ExportFormat::Docx:
        return DocxWriter().write(document);
    case ExportFormat::Html:
        return HtmlWriter(title).write(document);
    case ExportFormat::Rtf:
        return RtfWriter(systemAnsiCodePage()).write(document);
    case ExportFormat::Txt:
        break;
    }
    QByteArray bytes = kUtf8Mark;
    for (const QString &line : splitContentLines(richtext::documentPlainText(document)))
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

std::unique_ptr<QTextDocument> entryDocument(const Entry &entry, const QFont &defaultFont)
{
    return contentDocument(entry.contentText(), defaultFont);
}

std::unique_ptr<QTextDocument> contentDocument(const QString &contentText, const QFont &defaultFont)
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(defaultFont);
    // What loading the entry into the editor reads: its lines joined, CR LF after each,
    // which is the stored text as it is kept. Its addresses become links as the editor
    // makes them when it shows the entry, so an entry exported from the editor and the
    // same entry in an Export All give the same file.
    const QByteArray rtf = ansiBytes(contentText);
    if (rtf.isEmpty())
        return document;
    RtfReader reader;
    reader.setSpanRestyler(links::ParagraphLinkRenewal());
    reader.read(rtf, *document);
    if (!reader.wasRtf())
        links::renewLinks(*document);
    return document;
}

QByteArray entryExportBytes(const Entry &entry, ExportFormat format, const QFont &defaultFont)
{
    return contentExportBytes(entry.title(), entry.contentText(), format, defaultFont);
}

QByteArray contentExportBytes(const QString &title, const QString &contentText, ExportFormat format,
                              const QFont &defaultFont)
{
    switch (format) {
    case ExportFormat::Rtf:
        return storedRtfOf(contentText);
    case ExportFormat::Txt:
        return storedTextOf(contentText);
    case ExportFormat::Docx:
    case ExportFormat::Html:
        break;
    }
    return documentBytes(*contentDocument(contentText, defaultFont), format, title);
}

QFont defaultExportFont()
{
    QFont font;
    readDefaultFontSettings(SettingsStore()).text.applyTo(font);
    return font;
}

bool writeExportFile(const QString &path, const QByteArray &bytes, QString *errorString)
{
    return writeFileAtomically(
        path, [&](QIODevice &device) { return device.write(bytes) == bytes.size(); }, errorString);
}

} // namespace bw
