/*
 * Decides which document opens at start, selects the last session's entry again, stores the
 * session keys on closing and opens dropped files. TimerParamTimer stops its own timer, then opens
 * the last command-line argument or the remembered document, falling back to Default.bwn in the
 * data folder and creating it when it is missing. Only after that does it start the file monitor.
 * The entry index and title that FormClose writes are read back by TreeViewHatirla once the
 * remembered document is loaded. All opening and saving goes through the form's FileCommands.
 */
#include "ui/document/session_memory.h"

#include "ui/app/app_form.h"
#include "core/app/settings_keys.h"
#include "ui/document/file_commands.h"
#include "ui/editor/entry_selection.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

namespace bw {

SessionMemory::SessionMemory(TAppForm &owner) : QObject(&owner), form(owner) {}

void SessionMemory::TimerParamTimer()
{
    // Stopping the timer first makes the start-up choice run once.
    form.TimerParam->stop();
    const QStringList &arguments = form.environment.arguments;
    if (arguments.isEmpty()) {
        // A remembered file that no longer exists is treated like no remembered file, and the
        // default document is used.
        QString path = readText(form.SettingsIni, keys::LastFilename);
        if (path.isEmpty() || !QFileInfo::exists(path))
            path = form.DataFolder + QStringLiteral("Default.bwn");
        // Set before either branch, so FormClose stores this path even when the default document
        // has to be created here.
        form.CurrentFileName = path;
        if (QFileInfo::exists(path)) {
            form.fileCommands->OpenDocument(path);
            // Pending events, but not user input, are handled before the stored entry is looked
            // up.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // -1 stands for no stored index; the title search below still runs when the entry at
            // that index is missing or has another title.
            TreeViewHatirla(readInt(form.SettingsIni, keys::LastTreeIndex, -1),
                            readText(form.SettingsIni, keys::LastTreeText));
        } else {
            createDefaultDocument(path);
        }
    } else if (QFileInfo::exists(arguments.last())) {
        form.fileCommands->OpenDocument(arguments.last());
    }
    // Reached in every branch, so the file monitor runs even when nothing was opened.
    form.TimerFileMonitor->start();
}

// The very first run: a document with one entry, saved in the data folder.
void SessionMemory::createDefaultDocument(const QString &path)
{
    // Order matters: the entry exists and is selected before the editor is filled, and the text is
    // written back into it before SaveDocument writes the file.
    form.outline.appendEntry(nullptr, QStringLiteral("New Note"));
    form.ModifiedYap();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    form.selectEntry(form.outline.entryAt(0));
    form.RichEdit1->clear();
    QTextCursor cursor(form.RichEdit1->document());
    cursor.insertText(QStringLiteral("This is your first note!"));
    form.entrySelection->writeBack();
    form.fileCommands->SaveDocument(path);
    form.fileCommands->updateCaption();
}

// The stored index is used only while the entry there still has the stored title. Otherwise the
// first entry with that title is taken, then the first entry. Example: index 3 stored with title
// "Ideas", which has since moved to index 1: entry 3 has another title, so the loop finds index 1.
void SessionMemory::TreeViewHatirla(int lastTreeIndex, const QString &lastTreeText)
{
    Entry *found = nullptr;
    if (form.action(QStringLiteral("RememberCurrentSessionforNextLaunch1"))->isChecked()) {
        Entry *atIndex = form.outline.entryAt(lastTreeIndex);
        if (atIndex && atIndex->title() == lastTreeText) {
            found = atIndex;
        } else {
            // The !found test stops the search at the first match, so duplicate titles resolve to
            // the earliest entry.
            for (int i = 0; i < form.outline.count() && !found; ++i) {
                if (form.outline.entryAt(i)->title() == lastTreeText)
                    found = form.outline.entryAt(i);
            }
        }
    }
    if (!found)
        found = form.outline.entryAt(0);
    // When entryAt(0) gives no entry, nothing is selected.
    if (found)
        form.selectEntry(found);
}

void SessionMemory::FormClose()
{
    // Index and title are written only when an entry is selected; otherwise the values from an
    // earlier session stay.
    if (Entry *selected = form.selectedEntry()) {
        writeInt(form.SettingsIni, keys::LastTreeIndex, form.outline.indexOf(selected));
        writeText(form.SettingsIni, keys::LastTreeText, selected->title());
    }
    writeText(form.SettingsIni, keys::LastFilename, form.CurrentFileName);
    form.SettingsIni.flush(); // a failure is ignored: the program is ending
}

void SessionMemory::openDroppedFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    // Only the last path is used, cut to 255 characters. A cancelled save prompt, or a save that
    // failed, stops the open.
    const QString path = paths.last().left(255);
    if (path.isEmpty() || !form.fileCommands->AskSaveChanges())
        return;
    form.fileCommands->openAndShowFirstEntry(path);
}

} // namespace bw
