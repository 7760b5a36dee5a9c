#include "ui/document/document_guards.h"

#include "ui/app/app_form.h"
#include "core/app/user_prompts.h"
#include "ui/app/yes_no_question.h"
#include "ui/document/file_commands.h"

#include <QAction>
#include <QFileInfo>
#include <QTimer>

namespace bw {
namespace {

const QString kLineBreak = QStringLiteral("\r");

} // namespace

DocumentGuards::DocumentGuards(TAppForm &owner) : QObject(&owner), form(owner) {}

void DocumentGuards::connectCommands()
{
    connect(form.TimerAutoSave, &QTimer::timeout, this, &DocumentGuards::TimerAutoSaveTimer);
    connect(form.TimerFileMonitor, &QTimer::timeout, this, &DocumentGuards::TimerFileMonitorTimer);
    // Switching periodic saving on saves at once; the menu has stored the state already.
    connect(form.action(QStringLiteral("AutoSave1")), &QAction::triggered, this,
            &DocumentGuards::AutoSave1Click);
}

void DocumentGuards::AutoSave1Click()
{
    if (form.action(QStringLiteral("AutoSave1"))->isChecked())
        TimerAutoSaveTimer();
}

void DocumentGuards::TimerAutoSaveTimer()
{
    if (form.CurrentFileName.isEmpty() || !form.IsModified)
        return;
    // A save that keeps failing is reported once, as the Save command reports it, not
    // every ten seconds; the status text stays until a save succeeds.
    form.fileCommands->save(failureReported);
    if (!form.IsModified) {
        failureReported = false;
        form.setStatusText(3, QStringLiteral("Auto-Saved"));
        return;
    }
    failureReported = true;
    form.setStatusText(3, QStringLiteral("Auto-save failed"));
}

// With unsaved changes a reload throws them away, so the question says so, warns, and
// Enter answers No.
bool DocumentGuards::askToReload()
{
    QString message = form.CurrentFileName + kLineBreak + kLineBreak +
                      form.translate(QStringLiteral("This file has been modified by another program.")) +
                      kLineBreak + form.translate(QStringLiteral("Do you want to reload the file?"));
    if (!form.IsModified)
        return askYesNo(form, message);
    message += kLineBreak + kLineBreak + QStringLiteral("WARNING: Unsaved changes will be discarded!");
    return askYesNo(form, message, YesNoKind::WarningDefaultNo);
}

void DocumentGuards::TimerFileMonitorTimer()
{
    if (form.CurrentFileName.isEmpty() ||
        !form.action(QStringLiteral("MonitorExternallyModifiedFile1"))->isChecked())
        return;
    const QFileInfo info(form.CurrentFileName);
    if (!info.exists()) {
        form.TimerFileMonitor->stop();
        if (askYesNo(form, form.CurrentFileName + kLineBreak + kLineBreak +
                     form.translate(QStringLiteral("This file doesn't exist anymore.")) +
                     kLineBreak + form.translate(QStringLiteral("Do you want to close the program?"))))
            form.close();
        return;
    }
    const QDateTime time = info.lastModified();
    if (time == form.LastModifiedTime)
        return;
    form.LastModifiedTime = time;
    form.TimerFileMonitor->stop();
    if (askToReload()) {
        form.TimerFileMonitor->start();
        form.fileCommands->OpenDocument(form.CurrentFileName);
        form.clearModified();
        return;
    }
    form.fileCommands->ReadLastModifiedDate();
    form.TimerFileMonitor->start();
}

bool DocumentGuards::FormCloseQuery()
{
    form.commitTitleEdit();
    if (!form.IsModified)
        return true;
    if (form.action(QStringLiteral("AutoSave1"))->isChecked() ||
        form.action(QStringLiteral("AutoSaveonExit1"))->isChecked()) {
        // A save that fails keeps the window open: closing would throw the changes away
        // after the user was told they could not be written. Cancelling the Save As
        // dialog of a document without a file is the user's choice to close anyway.
        return form.fileCommands->save(false) != FileCommands::SaveOutcome::Failed;
    }
    const int answer = form.prompts.askWithButtons(
        form.translate(QStringLiteral("Do you want to save the current file before exit?")),
        DialogType::Confirmation, ButtonYes | ButtonNo | ButtonCancel,
        form.translate(QStringLiteral("Confirmation")),
        {form.translate(QStringLiteral("Yes")), form.translate(QStringLiteral("No")),
         form.translate(QStringLiteral("Cancel"))});
    if (answer == ResultYes) {
        form.fileCommands->Save1Click();
        return !form.IsModified;
    }
    return answer == ResultNo;
}

} // namespace bw
