// The search command: what search mode would leave enabled in a document.
#include "cli_command.h"

#include "core/document/document_file.h"
#include "core/document/outline.h"
#include "core/outline/search_index.h"
#include "core/text/ansi_code_page.h"

namespace bw::cli {
namespace {

int search(const QStringList &args)
{
    if (args.size() != 2)
        return usageError(QStringLiteral("search takes FILE and TEXT"));
    Outline outline;
    const DocumentLoadResult loaded = loadDocumentAnyLayout(args[0], outline, systemAnsiCodePage());
    if (!loaded.ok) {
        writeError(QStringLiteral("cannot read %1: %2").arg(args[0], loaded.errorString));
        return Failure;
    }
    // The text is taken whole, spaces and all, as the search box takes it.
    const SearchResult result = SearchIndex().search(outline, args[1]);
    QString listing;
    for (const Entry *entry : result.matches)
        listing += QStringLiteral("%1\t%2\n").arg(outline.indexOf(entry)).arg(entry->title());
    listing += result.statusText() + u'\n';
    writeOut(listing);
    return result.count() > 0 ? Success : Failure;
}

const CommandRegistration searchCommand{
    {QStringLiteral("search"), QStringLiteral("FILE TEXT"),
     QStringLiteral("List the entries whose title or body contains TEXT (ASCII letters in any "
                    "case): index, tab, title; then the count. Exit status 1 when none does."),
     search}};

} // namespace
} // namespace bw::cli
