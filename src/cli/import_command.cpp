// import: adds files as entries at the end of the top level of a document.
#include "cli_command.h"

#include "core/document/document_file.h"
#include "core/document/outline.h"
#include "core/richtext/content_exchange.h"
#include "core/exchange/file_import.h"
#include "core/richtext/docx_reader.h"
#include "core/richtext/html_reader.h"
#include "core/richtext/rtf_reader.h"
#include "core/text/ansi_code_page.h"
#include "core/text/text_file_decoding.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

namespace bw::cli {
namespace {

// Only an exact "{\rtf" at byte zero counts, so a leading byte order mark or whitespace sends the
// file down the later branches.
bool isRtf(const QByteArray &bytes) { return bytes.startsWith("{\\rtf"); }

// The entry's content: the file read by our readers and stored as our RTF.
bool readBody(const QString &path, QStringList &lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        writeError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    QTextDocument document;
    // No undo history is needed for this one-off conversion document.
    document.setUndoRedoEnabled(false);
    // The checks run in order: DOCX by suffix or content, then RTF by content, then HTML by
    // suffix, then plain text, so a .txt file that starts with "{\rtf" is read as RTF.
    if (QFileInfo(path).suffix().compare(QLatin1String("docx"), Qt::CaseInsensitive) == 0 ||
        DocxReader::looksLikeDocx(bytes)) {
        DocxReader reader;
        if (!reader.read(bytes, document)) {
            writeError(QStringLiteral("cannot read %1 as DOCX: %2").arg(path, reader.errorString()));
            return false;
        }
    } else if (isRtf(bytes)) {
        RtfReader reader;
        if (!reader.read(bytes, document)) {
            writeError(QStringLiteral("cannot read %1 as RTF: %2").arg(path, reader.errorString()));
            return false;
        }
    } else if (importFormatFor(path, ImportCommand::AsNewEntries) == ImportFormat::Html) {
        // HTML has no wrong bytes: whatever the page holds is read.
        HtmlReader(QFileInfo(path).absolutePath()).read(bytes, document);
    } else {
        // Anything else is decoded as text, with the system's ANSI code page passed to
        // decodeTextFile.
        document.setPlainText(decodeTextFile(bytes, systemAnsiCodePage()));
    }
    // The rich text document is turned into the stored content lines that setContentLines takes.
    lines = editorContentToLines(document);
    return true;
}

int import(const QStringList &args)
{
    if (args.size() < 2)
        return usageError(QStringLiteral("import takes FILE and at least one SOURCE"));
    const QString target = args.first();
    Outline outline;
    // A missing target starts from an empty outline and is created by the save below.
    if (QFileInfo::exists(target)) {
        const DocumentLoadResult loaded = loadDocumentAnyLayout(target, outline, systemAnsiCodePage());
        if (!loaded.ok) {
            // Never overwrite a document that could not be read.
            writeError(QStringLiteral("cannot read %1: %2").arg(target, loaded.errorString));
            return Failure;
        }
    }
    // The first unreadable source stops the command before the save, so none of the sources, not
    // even those already appended, reach the file.
    for (const QString &source : args.mid(1)) {
        QStringList lines;
        if (!readBody(source, lines))
            return Failure;
        // A nullptr parent appends at the top level; the title is completeBaseName, so
        // "notes.v2.txt" becomes "notes.v2".
        outline.appendEntry(nullptr, QFileInfo(source).completeBaseName())->setContentLines(lines);
    }
    QString error;
    // The document is written only once, after all the sources have been read.
    if (!saveDocumentFile(outline, target, &error)) {
        writeError(QStringLiteral("cannot write %1: %2").arg(target, error));
        return Failure;
    }
    return Success;
}

// The trailing true sets the GUI flag, which makeApplication checks to start an offscreen
// QGuiApplication.
const CommandRegistration importCommand{
    {QStringLiteral("import"), QStringLiteral("FILE SOURCE..."),
     QStringLiteral("Add each SOURCE (DOCX, RTF, HTML (.htm*) or plain text) as an entry at the end of the top "
                    "level of FILE, created when missing."),
     import, true}};

} // namespace
} // namespace bw::cli
