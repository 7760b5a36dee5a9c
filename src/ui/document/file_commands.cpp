/*
 * Implements the File menu's New, Load, Save and Save As commands and the opening and saving
 * behind them. Each command that can discard changes first goes through AskSaveChanges. Saving
 * runs save, which turns to saveAs when the document has no file, and both end in SaveDocument: it
 * stops the file monitor, writes the outline through a temporary file, optionally copies a backup,
 * reads back the file's modification time and starts the monitor again. OpenDocument resets the
 * window, loads with either file layout and, when loading fails and a ".bak" file exists, offers
 * to restore it while keeping the damaged file under another name.
 */
#include "ui/document/file_commands.h"

#include "ui/app/app_form.h"
#include "core/app/settings_keys.h"
#include "core/app/user_prompts.h"
#include "ui/app/yes_no_question.h"
#include "core/document/document_file.h"
#include "core/document/outline_item_model.h"
#include "ui/editor/entry_selection.h"
#include "core/text/ansi_code_page.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

namespace bw {
namespace {

// The filter and default suffix both the open and save dialogs use.
const QString kDocumentFilter = QStringLiteral("Branchwise File (*.bwn)");
// Joins the lines of every message box text built here.
const QString kLineBreak = QStringLiteral("\r");

// The busy cursor for the lifetime of a long step.
class BusyCursor
{
public:
    // Pushes the wait cursor on construction and pops it on destruction, so any way out of the
    // scope restores the cursor.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

void letPendingMessagesRun()
{
    // Lets pending paints such as the new status text run before a long step, without handling
    // clicks or keys meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

FileCommands::FileCommands(TAppForm &owner) : QObject(&owner), form(owner) {}

void FileCommands::connectCommands()
{
    // Each command is enabled and connected to its handler by its action name.
    const std::pair<const char *, void (FileCommands::*)()> commands[] = {
        {"New1", &FileCommands::New1Click},
        {"Load1", &FileCommands::Load1Click},
        {"Save1", &FileCommands::Save1Click},
        {"SaveAs1", &FileCommands::SaveAs1Click}};
    for (const auto &[name, handler] : commands) {
        QAction *command = form.action(QString::fromLatin1(name));
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, handler);
    }
}

void FileCommands::updateCaption()
{
    // The caption shows only the file's name, e.g. "notes.bwn - " followed by the application
    // title; without a file it is the title alone.
    form.setWindowTitle(form.CurrentFileName.isEmpty()
                            ? form.app.AppTitle
                            : QFileInfo(form.CurrentFileName).fileName() + QStringLiteral(" - ") +
                                  form.app.AppTitle);
}

bool FileCommands::AskSaveChanges()
{
    // A title edit in progress is committed first so it counts toward IsModified.
    form.commitTitleEdit();
    if (!form.IsModified)
        return true;
    const int answer = form.prompts.askWithButtons(
        form.translate(QStringLiteral("Do you want to save the current file?")),
        DialogType::Confirmation, ButtonYes | ButtonNo | ButtonCancel,
        form.translate(QStringLiteral("Confirmation")),
        {form.translate(QStringLiteral("Yes")), form.translate(QStringLiteral("No")),
         form.translate(QStringLiteral("Cancel"))});
    if (answer == ResultCancel)
        return false;
    // Yes writes the editor back and saves through the Save1 action; the result is true only when
    // that save cleared IsModified, so a failed or cancelled save stops the caller. No returns
    // true and the changes are dropped.
    if (answer == ResultYes) {
        form.entrySelection->writeBack();
        form.action(QStringLiteral("Save1"))->trigger();
        return !form.IsModified;
    }
    return true;
}

void FileCommands::New1Click()
{
    if (!AskSaveChanges())
        return;
    // The editor is cleared with change notification detached so the clearing is not taken as an
    // edit; clearModified then resets the flag.
    form.outline.clear();
    form.entrySelection->withChangeNotificationDetached([&] { form.RichEdit1->clear(); });
    form.CurrentFileName.clear();
    updateCaption();
    form.clearModified();
    form.setStatusText(1, QString());
    form.setStatusText(2, QString());
    form.PanelNote->setEnabled(false);
}

void FileCommands::Load1Click()
{
    if (!AskSaveChanges())
        return;
    // A typed name that does not exist reaches the check below, which says so in the
    // program's own words.
    const QString proposed = lastDialogFile.isEmpty() ? form.CurrentFileName : lastDialogFile;
    const QString path = form.prompts.openFileName(QStringLiteral("Load"), proposed,
                                                   kDocumentFilter, QStringLiteral("bwn"),
                                                   /*mustExist=*/false);
    if (path.isEmpty())
        return;
    // Remembered even for a name that does not exist, so the next dialog starts there.
    lastDialogFile = path;
    if (!QFileInfo::exists(path)) {
        form.prompts.showMessage(QStringLiteral("Error: Cannot find the file: ") + path,
                                 DialogType::Information, form.app.AppTitle);
        return;
    }
    openAndShowFirstEntry(path);
}

void FileCommands::openAndShowFirstEntry(const QString &path)
{
    OpenDocument(path);
    // An empty document leaves nothing selected.
    if (Entry *first = form.outline.entryAt(0))
        form.selectEntry(first);
}

void FileCommands::Save1Click() { save(false); }

FileCommands::SaveOutcome FileCommands::save(bool quiet)
{
    // Without a file name saving is Save As, which returns Cancelled when the dialog is dismissed.
    if (form.CurrentFileName.isEmpty())
        return saveAs();
    form.commitTitleEdit();
    // The editor's text is written back to its entry before the outline is written out.
    form.entrySelection->writeBack();
    return SaveDocument(form.CurrentFileName, quiet) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

void FileCommands::SaveAs1Click() { saveAs(); }

FileCommands::SaveOutcome FileCommands::saveAs()
{
    form.commitTitleEdit();
    form.entrySelection->writeBack();
    const QString path = form.prompts.saveFileName(
        QStringLiteral("Save As"), form.CurrentFileName.isEmpty() ? lastDialogFile : form.CurrentFileName,
        kDocumentFilter, QStringLiteral("bwn"), /*confirmOverwrite=*/false);
    if (path.isEmpty())
        return SaveOutcome::Cancelled;
    if (QFileInfo::exists(path) && !ConfirmFileSave(path))
        return SaveOutcome::Cancelled;
    // The document moves to the new file only once it is there: after a failure the
    // caption, the monitor, the next Save and the session still name the file it had.
    const QString previous = form.CurrentFileName;
    // Set before saving because SaveDocument's call to ReadLastModifiedDate reads CurrentFileName;
    // on failure the previous name is restored and its time read again.
    form.CurrentFileName = path;
    if (!SaveDocument(path)) {
        form.CurrentFileName = previous;
        ReadLastModifiedDate();
        return SaveOutcome::Failed;
    }
    lastDialogFile = path;
    updateCaption();
    return SaveOutcome::Saved;
}

bool FileCommands::ConfirmFileSave(const QString &fileName)
{
    return askYesNo(form, fileName + QStringLiteral(" already exists. Save anyway?"));
}

bool FileCommands::SaveDocument(const QString &path, bool quiet)
{
    // Stopped so the program's own write is not taken for another program's change; it restarts
    // after LastModifiedTime has been read again.
    form.TimerFileMonitor->stop();
    form.setStatusText(3, QStringLiteral("Saving ") + path + QStringLiteral("..."));
    AtomicWriteResult result;
    QString error;
    {
        // The busy cursor ends with this block, before any message box appears.
        BusyCursor busy;
        letPendingMessagesRun();
        // The new content goes to a temporary file that replaces the document only when
        // complete, so a failed save leaves the previous document whole.
        result = saveDocument(form.outline, path, &error);
    }
    QString backupFailure;
    // Only a written file clears IsModified, and only then is the optional backup taken.
    if (result == AtomicWriteResult::Written) {
        form.clearModified();
        if (form.action(QStringLiteral("AutomaticallyCreateBackupFile1"))->isChecked())
            backupFailure = makeBackupCopy(path, quiet);
    } else if (!quiet) {
        // A file that cannot be created is reported with its name and the system's reason.
        // Either way the message names the file and the system's reason.
        const QString message =
            result == AtomicWriteResult::WriteFailed
                ? QStringLiteral("Stream could not be written!") + kLineBreak + path + QStringLiteral(": ") + error
                : QStringLiteral("Cannot create the file %1").arg(path) + kLineBreak + kLineBreak + error;
        form.prompts.showMessage(message, DialogType::Error, form.translate(QStringLiteral("ERROR")));
    }
    // Replaces the "Saving..." text: empty normally, or the backup failure of a quiet save.
    form.setStatusText(3, backupFailure);
    ReadLastModifiedDate();
    form.TimerFileMonitor->start();
    return result == AtomicWriteResult::Written;
}

// Taken only after a complete save, so the backup always holds the last good document.
// A failed copy leaves the previous backup whole. The document itself is saved, so
// this is told, not treated as a failed save: in a box, or for a quiet save in the
// status bar (the returned text).
QString FileCommands::makeBackupCopy(const QString &path, bool quiet)
{
    form.setStatusText(3, QStringLiteral("Creating backup file..."));
    letPendingMessagesRun();
    // The backup sits beside the document, e.g. "notes.bwn" gives "notes.bwn.bak".
    const QString backup = path + QStringLiteral(".bak");
    QString error;
    if (copyFileAtomically(path, backup, &error))
        return {};
    const QString message = QStringLiteral("Cannot create the backup file %1").arg(backup);
    // A quiet save gets the failure back as status text; otherwise it is shown in a box and
    // nothing is returned.
    if (quiet)
        return message + QStringLiteral(": ") + error;
    form.prompts.showMessage(message + kLineBreak + kLineBreak + error, DialogType::Error,
                             form.translate(QStringLiteral("ERROR")));
    return {};
}

void FileCommands::ReadLastModifiedDate()
{
    const QFileInfo info(form.CurrentFileName);
    // For a missing file LastModifiedTime keeps its earlier value.
    if (!info.exists())
        return;
    const QDateTime time = info.lastModified();
    // Without a valid time the file cannot be watched, so a checked monitor action is triggered as
    // a user's click would be.
    if (!time.isValid()) {
        form.setStatusText(3, QStringLiteral("Can't read last modified date! (Filename: ") +
                                  form.CurrentFileName + QStringLiteral(")"));
        QAction *monitor = form.action(QStringLiteral("MonitorExternallyModifiedFile1"));
        if (monitor->isChecked())
            monitor->trigger();
        return;
    }
    form.LastModifiedTime = time;
}

bool FileCommands::openWithBothReaders(const QString &path, QString &failure)
{
    // Reads either file layout, using the system's ANSI code page, and the status says which
    // layout was found.
    const DocumentLoadResult result = loadDocumentAnyLayout(path, form.outline, systemAnsiCodePage());
    if (!result.ok) {
        failure = result.currentErrorString;
        return false;
    }
    form.setStatusText(3, result.layout == BwnLayout::Legacy ? QStringLiteral("Loaded legacy file")
                                                             : QStringLiteral("Loaded file"));
    return true;
}

void FileCommands::OpenDocument(const QString &path)
{
    // A missing file leaves the current document and name untouched.
    if (!QFileInfo::exists(path)) {
        form.prompts.showMessage(QStringLiteral("File not found: ") + path, DialogType::Error,
                                 form.translate(QStringLiteral("ERROR")));
        return;
    }
    form.entrySelection->withChangeNotificationDetached([&] { form.RichEdit1->clear(); });
    // No entry is selected after an open; until one is, there is nothing to type into.
    form.PanelNote->setEnabled(false);
    form.CurrentFileName = path;
    form.clearModified();
    form.setStatusText(1, QString());
    form.setStatusText(2, QString());
    form.setStatusText(3, QStringLiteral("Loading ") + path + QStringLiteral("..."));
    // Read before loading, so the monitor compares against the file as it was when read.
    ReadLastModifiedDate();

    QString failure;
    bool opened = false;
    {
        BusyCursor busy;
        letPendingMessagesRun();
        opened = openWithBothReaders(path, failure);
        form.TreeView1->expandAll();
    }
    if (opened) {
        updateCaption();
        return;
    }
    form.setStatusText(3, QStringLiteral("Load error!"));
    // After a failed load the window has no file, so the next Save asks for a name.
    form.CurrentFileName.clear();
    const QString backup = path + QStringLiteral(".bak");
    const QString message = QStringLiteral("Couldn't load from file: ") + path + kLineBreak +
                            kLineBreak + failure;
    // Restoring is offered only when a backup exists.
    if (!QFileInfo::exists(backup)) {
        form.prompts.showMessage(message, DialogType::Error, form.translate(QStringLiteral("ERROR")));
        return;
    }
    if (!askYesNo(form, message + kLineBreak + kLineBreak + QStringLiteral("Load backup file?"),
                  YesNoKind::Warning))
        return;
    // The damaged file is kept aside before the backup replaces it.
    copyFileAtomically(path, makeUniqueFileName(path + QStringLiteral(".corrupt")));
    copyFileAtomically(backup, path);
    OpenDocument(path);
}

} // namespace bw
