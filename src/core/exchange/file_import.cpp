/*
 * Decides how an imported file is read and reads it into a document. importFormatFor picks a
 * format from the extension and the command. importFile reads the whole file, settles Recognised
 * by looking at the bytes, and then passes them to the RTF, DOCX or HTML reader or splits them
 * into text lines. When the file cannot be opened or read, the system's reason goes into
 * errorString and read stays false; a reader that takes the bytes only in part sets just
 * readerProblem.
 */
#include "core/exchange/file_import.h"

#include "core/document/content_lines.h"
#include "core/richtext/docx_reader.h"
#include "core/richtext/html_reader.h"
#include "core/richtext/rtf_reader.h"
#include "core/text/ansi_code_page.h"
#include "core/text/text_file_decoding.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

namespace bw {
namespace {

// ".rtf" for "Report.2024.RTF"; empty without a dot in the file name.
QString lastExtension(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The dot stays in and the text is lowered, so comparisons with ".rtf" and the others ignore
    // case; a name such as ".profile" gives ".profile".
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

// Only the opening signature is checked, and it is case-sensitive, so a byte-order mark or white
// space before it means the bytes are not treated as RTF.
bool looksLikeRtf(const QByteArray &bytes) { return bytes.startsWith("{\\rtf"); }

void readText(const QByteArray &bytes, QTextDocument &document)
{
    const QStringList lines = readTextFileLines(bytes);
    // A file with no lines leaves the document untouched; the lines are joined with LF because
    // setPlainText starts a new paragraph at each one.
    if (!lines.isEmpty())
        document.setPlainText(lines.join(QLatin1Char('\n')));
}

// Runs `reader`; a page it could not take whole is still imported as far as it went.
void readWith(RichTextReader &&reader, const QByteArray &bytes, QTextDocument &document,
              ImportOutcome &outcome)
{
    if (!reader.read(bytes, document))
        outcome.readerProblem = reader.errorString();
}

} // namespace

ImportFormat importFormatFor(const QString &path, ImportCommand command)
{
    const QString extension = lastExtension(path);
    if (command == ImportCommand::IntoSelectedEntry) {
        return extension == QLatin1String(".docx") || extension == QLatin1String(".rtf")
                   ? ImportFormat::Recognised
                   : ImportFormat::Text;
    }
    if (extension == QLatin1String(".rtf"))
        return ImportFormat::Rtf;
    if (extension == QLatin1String(".docx"))
        return ImportFormat::Docx;
    // The prefix test accepts ".htm" and ".html", and also any other extension that begins with
    // ".htm".
    if (extension.startsWith(QLatin1String(".htm")))
        return ImportFormat::Html;
    return ImportFormat::Text;
}

QString importTitle(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "Report.2024.RTF" gives "Report.2024", a name without a dot is kept whole, and ".profile"
    // gives an empty title.
    return dot < 0 ? name : name.left(dot);
}

QStringList readTextFileLines(const QByteArray &bytes)
{
    return splitContentLines(decodeTextFile(bytes, systemAnsiCodePage()));
}

ImportOutcome importFile(const QString &path, ImportFormat format, QTextDocument &document)
{
    ImportOutcome outcome;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.errorString = file.errorString();
        return outcome;
    }
    const QByteArray bytes = file.readAll();
    // readAll can stop short on a device error, so the error is checked afterwards, and a file
    // that was only partly read is not imported.
    if (file.error() != QFileDevice::NoError) {
        outcome.errorString = file.errorString();
        return outcome;
    }
    outcome.read = true;
    if (format == ImportFormat::Recognised) {
        format = DocxReader::looksLikeDocx(bytes) ? ImportFormat::Docx
                 : looksLikeRtf(bytes)            ? ImportFormat::Rtf
                                                  : ImportFormat::Text;
    }
    switch (format) {
    case ImportFormat::Rtf:
        readWith(RtfReader(), bytes, document, outcome);
        break;
    case ImportFormat::Docx:
        readWith(DocxReader(), bytes, document, outcome);
        break;
    case ImportFormat::Html:
        readWith(HtmlReader(QFileInfo(path).absolutePath()), bytes, document, outcome);
        break;
    case ImportFormat::Text:
    // Recognised has already been settled above, so it never gets here; listing it covers every
    // enumerator and falls back to plain text.
    case ImportFormat::Recognised:
        readText(bytes, document);
        break;
    }
    return outcome;
}

} // namespace bw
