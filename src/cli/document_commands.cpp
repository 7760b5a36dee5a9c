// The commands that read and write whole documents: tree, show, convert.
#include "cli_command.h"

#include "core/document/document_file.h"
#include "core/document/outline.h"
#include "core/outline/body_plain_text.h"
#include "core/text/ansi_code_page.h"

namespace bw::cli {
namespace {

// Loads `path` in whichever layout it has; reports a failure on stderr.
bool loadOrReport(const QString &path, Outline &outline)
{
    // The system's ANSI code page is passed along so the loader has one to use whichever layout
    // the file turns out to have.
    const DocumentLoadResult result = loadDocumentAnyLayout(path, outline, systemAnsiCodePage());
    if (!result.ok) {
        writeError(QStringLiteral("cannot read %1: %2").arg(path, result.errorString));
        return false;
    }
    // The legacy note goes to stderr and the load still counts as a success, so stdout carries
    // only the command's own output even for old files.
    if (result.layout == BwnLayout::Legacy)
        writeError(QStringLiteral("%1: legacy layout").arg(path));
    return true;
}

int tree(const QStringList &args)
{
    if (args.size() != 1)
        return usageError(QStringLiteral("tree takes one FILE"));
    Outline outline;
    if (!loadOrReport(args[0], outline))
        return Failure;
    QString listing;
    // Rows follow outline order. For example, the entry at index 2 on level 1 titled "Notes"
    // prints as "2", tab, "1", tab, "Notes", newline.
    for (int index = 0; index < outline.count(); ++index) {
        const Entry *entry = outline.entryAt(index);
        listing += QStringLiteral("%1\t%2\t%3\n")
                       .arg(index)
                       .arg(outline.levelOf(entry))
                       .arg(entry->title());
    }
    writeOut(listing);
    return Success;
}

int show(const QStringList &givenArgs)
{
    QStringList args = givenArgs;
    // removeAll drops every "--text" wherever it stands, so the flag may come before, between or
    // after FILE and INDEX, and giving it twice counts once.
    const bool asText = args.removeAll(QStringLiteral("--text")) > 0;
    if (args.size() != 2)
        return usageError(QStringLiteral("show takes FILE and INDEX"));
    bool isNumber = false;
    // Any whole number passes this check. Whether it names an entry is left to entryAt and the
    // null check below.
    const int index = args[1].toInt(&isNumber);
    if (!isNumber)
        return usageError(QStringLiteral("INDEX must be a whole number, not '%1'").arg(args[1]));
    Outline outline;
    if (!loadOrReport(args[0], outline))
        return Failure;
    const Entry *entry = outline.entryAt(index);
    if (!entry) {
        writeError(QStringLiteral("%1 has no entry %2 (it has %3 entries)")
                       .arg(args[0])
                       .arg(index)
                       .arg(outline.count()));
        return Failure;
    }
    if (asText) {
        QString text = bodyPlainText(entry->contentText());
        // A newline is added only to non-empty text that lacks one, so an empty body prints
        // nothing at all.
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        writeOut(text);
    } else {
        // Without --text, the stored content is written as it is, with no trailing newline added.
        writeOut(entry->contentText());
    }
    return Success;
}

int convert(const QStringList &args)
{
    if (args.size() != 2)
        return usageError(QStringLiteral("convert takes IN and OUT"));
    Outline outline;
    if (!loadOrReport(args[0], outline))
        return Failure;
    QString error;
    // No layout is chosen here; the output layout is whatever saveDocumentFile writes.
    if (!saveDocumentFile(outline, args[1], &error)) {
        writeError(QStringLiteral("cannot write %1: %2").arg(args[1], error));
        return Failure;
    }
    return Success;
}

// Each of these registers its command while statics are initialised, and none sets needsGui.
const CommandRegistration treeCommand{
    {QStringLiteral("tree"), QStringLiteral("FILE"),
     QStringLiteral("List the entries in outline order: index, tab, level, tab, title."), tree}};
const CommandRegistration showCommand{
    {QStringLiteral("show"), QStringLiteral("FILE INDEX [--text]"),
     QStringLiteral("Print the stored content of the entry at INDEX, each line ending in CR LF; "
                    "with --text its plain text."),
     show}};
const CommandRegistration convertCommand{
    {QStringLiteral("convert"), QStringLiteral("IN OUT"),
     QStringLiteral("Read IN in either layout and write OUT in the current layout."), convert}};

} // namespace
} // namespace bw::cli
