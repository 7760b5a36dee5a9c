// export: entries as DOCX, HTML, RTF or plain-text files, the way the window's Export
// All and the outline's Export write them.
#include "cli_command.h"

#include "core/document/document_file.h"
#include "core/document/outline.h"
#include "core/exchange/entry_export.h"
#include "core/exchange/export_format.h"
#include "core/exchange/folder_export.h"
#include "core/text/ansi_code_page.h"

#include <QFileInfo>

namespace bw::cli {
namespace {

struct ExportOptions
{
    QString document;
    QString target;
    ExportFormat format = ExportFormat::Txt;
    std::optional<int> entry;
};

// Takes "--name VALUE" out of `args`; false when the option is there without a value.
bool takeOption(QStringList &args, const QString &name, std::optional<QString> &value)
{
    // Only the first occurrence is taken; a repeated option stays in args and then breaks the
    // two-argument count below, e.g. "--format txt --format html" leaves four arguments.
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return true;
    // The option is the last argument, so it has no value.
    if (at + 1 >= args.size())
        return false;
    value = args[at + 1];
    // Removing both the name and its value leaves only the positional arguments in args.
    args.remove(at, 2);
    return true;
}

int exportEntries(const QStringList &givenArgs)
{
    // Works on a copy because takeOption removes the options it finds.
    QStringList args = givenArgs;
    std::optional<QString> formatWord;
    std::optional<QString> entryText;
    if (!takeOption(args, QStringLiteral("--format"), formatWord))
        return usageError(QStringLiteral("--format needs docx, html, rtf or txt"));
    if (!takeOption(args, QStringLiteral("--entry"), entryText))
        return usageError(QStringLiteral("--entry needs an INDEX"));
    // After both options are taken out, exactly FILE and DIR or OUT must remain.
    if (args.size() != 2)
        return usageError(QStringLiteral("export takes FILE and a DIR (or OUT with --entry)"));
    if (!formatWord)
        return usageError(QStringLiteral("export needs --format docx|html|rtf|txt"));
    const std::optional<ExportFormat> format = parseExportFormat(*formatWord);
    if (!format)
        return usageError(QStringLiteral("unknown format '%1': docx, html, rtf or txt").arg(*formatWord));
    bool isNumber = true;
    // isNumber stays true when no --entry is given; index is then -1 and is never used.
    const int index = entryText ? entryText->toInt(&isNumber) : -1;
    if (!isNumber)
        return usageError(QStringLiteral("INDEX must be a whole number, not '%1'").arg(*entryText));

    Outline outline;
    const DocumentLoadResult loaded = loadDocumentAnyLayout(args[0], outline, systemAnsiCodePage());
    if (!loaded.ok) {
        writeError(QStringLiteral("cannot read %1: %2").arg(args[0], loaded.errorString));
        return Failure;
    }
    // The same font serves both the single-entry and the whole-folder export.
    const QFont font = defaultExportFont();
    if (entryText) {
        // entryAt gives null for an index outside the outline, such as a negative one; the message
        // then shows the entry count.
        const Entry *entry = outline.entryAt(index);
        if (!entry) {
            writeError(QStringLiteral("%1 has no entry %2 (it has %3 entries)")
                           .arg(args[0]).arg(index).arg(outline.count()));
            return Failure;
        }
        QString error;
        // The whole file is built in memory by entryExportBytes before writeExportFile writes it
        // to OUT.
        if (!writeExportFile(args[1], entryExportBytes(*entry, *format, font), &error)) {
            writeError(QStringLiteral("cannot write %1: %2").arg(args[1], error));
            return Failure;
        }
        return Success;
    }
    // The folder is not created here; it must already exist.
    if (!QFileInfo(args[1]).isDir()) {
        writeError(QStringLiteral("%1 is not a folder").arg(args[1]));
        return Failure;
    }
    const FolderExportResult result = exportToFolder(outline, args[1], *format, font);
    if (result.failed()) {
        // On failure, the message shows which file failed and how many of the total were written
        // before it.
        writeError(QStringLiteral("cannot write %1: %2 (%3 of %4 files written)")
                       .arg(result.failedPath, result.errorString)
                       .arg(result.written)
                       .arg(result.total));
        return Failure;
    }
    return Success;
}

// The trailing true sets the command's GUI flag, so makeApplication starts an offscreen
// QGuiApplication for export.
const CommandRegistration exportCommand{
    {QStringLiteral("export"), QStringLiteral("FILE DIR|OUT --format docx|html|rtf|txt [--entry INDEX]"),
     QStringLiteral("Write every entry into DIR, one file each named after its title, as the "
                    "window's Export All does; with --entry only the entry at INDEX, to OUT "
                    "(replaced when it exists). RTF and TXT are the stored bodies, DOCX and "
                    "HTML the bodies as the editor shows them."),
     exportEntries, true}};

} // namespace
} // namespace bw::cli
