/*
 * Runs the two import commands: one reads a chosen file into the selected entry, the other makes a
 * new entry for each chosen file. Both go through importInto, which reads the file into a private
 * QTextDocument in the format importFormatFor picks for the path and command, stores it as the
 * entry's content lines and has the entry selection show it again. lastOpenPath is shared by both
 * commands, so each open dialog starts where the last one left off. connectCommands must run once
 * the form's actions exist.
 */
#include "ui/exchange/import_commands.h"

#include "core/app/user_prompts.h"
#include "core/document/outline.h"
#include "core/exchange/file_import.h"
#include "core/richtext/content_exchange.h"
#include "ui/app/app_form.h"
#include "ui/editor/entry_selection.h"
#include "ui/exchange/file_filters.h"
#include "ui/outline/outline_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextDocument>
#include <QTextEdit>

namespace bw {

ImportCommands::ImportCommands(TAppForm &owner) : QObject(&owner), form(owner) {}

void ImportCommands::connectCommands()
{
    // Both actions are enabled here, before their handlers are connected.
    for (const char *name : {"Import1", "Import2"})
        form.action(QString::fromLatin1(name))->setEnabled(true);
    connect(form.action(QStringLiteral("Import1")), &QAction::triggered, this,
            &ImportCommands::Import1Click);
    connect(form.action(QStringLiteral("Import2")), &QAction::triggered, this,
            &ImportCommands::Import2Click);
}

bool ImportCommands::importInto(Entry &entry, const QString &path, ImportCommand command)
{
    // A throwaway document: it only carries the parsed content to editorContentToLines, so undo
    // history would be wasted.
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    // Content with no font of its own is read in the editor's font.
    document.setDefaultFont(form.RichEdit1->document()->defaultFont());
    const ImportOutcome outcome =
        importFile(path, importFormatFor(path, command), document);
    // Only an unreadable file stops the import; the entry is then left as it was.
    if (!outcome.read) {
        form.prompts.showMessage(QStringLiteral("Cannot read %1\r\r%2").arg(path, outcome.errorString),
                                 DialogType::Error, form.translate(QStringLiteral("ERROR")));
        return false;
    }
    // A file the reader took only in part keeps what it could read, as the import goes
    // on either way. The content is stored at once and shown as every entry is shown.
    entry.setContentLines(editorContentToLines(document));
    form.entrySelection->TreeView1Change();
    return true;
}

void ImportCommands::Import1Click()
{
    if (!form.outlineCommands->RequireSelection())
        return;
    // The dialog suggests the last opened file and "txt" as the default extension.
    const QString path = form.prompts.openFileName(QStringLiteral("Import"), lastOpenPath,
                                                   qtFileFilter(kImportIntoEntryFilter),
                                                   QStringLiteral("txt"));
    if (path.isEmpty())
        return;
    // Remembered before the import, so even a failed file sets where the next dialog opens.
    lastOpenPath = path;
    Entry *entry = form.selectedEntry();
    if (!entry || !importInto(*entry, path, ImportCommand::IntoSelectedEntry))
        return;
    // The document is marked modified only when the import succeeded.
    form.ModifiedYap();
}

void ImportCommands::Import2Click()
{
    // The folder of the last opened file, or no folder at all before the first import.
    const QString folder = lastOpenPath.isEmpty() ? QString() : QFileInfo(lastOpenPath).absolutePath();
    const QStringList paths = form.prompts.openFileNames(QStringLiteral("Import"), folder,
                                                         qtFileFilter(kImportAsEntriesFilter));
    if (paths.isEmpty())
        return;
    // The last chosen file decides where the next dialog opens.
    lastOpenPath = paths.last();
    for (const QString &path : paths) {
        Entry *entry = form.outlineCommands->YeniEkle(false, QStringLiteral("New Note"));
        // A file that cannot be read ends the loop, and the files after it are not imported.
        if (!entry || !importInto(*entry, path, ImportCommand::AsNewEntries))
            return;
        entry->setTitle(importTitle(path));
        form.setStatusText(3, QStringLiteral("Imported: ") + path);
    }
    if (form.outline.isEmpty())
        return;
    form.selectEntry(form.outline.entryAt(0));
    // Pending events run between the two selections, so the first one is handled before the last
    // entry is selected.
    QCoreApplication::processEvents();
    form.selectEntry(form.outline.lastEntry());
}

} // namespace bw
