/*
 * Connects the main form's Help menu actions to the maker's windows and drives the update check.
 * The constructor fills the shared MakerLinks and the seams. connectCommands must then run once to
 * enable and wire the actions and the form's TimerChecker. Each timer tick advances an
 * UpdateCheckSchedule created on the first tick. When the schedule finishes, the timer stops, the
 * notifications action is re-enabled with its stored state, and a TNewVer notice may be created.
 */
#include "ui/maker/maker_commands.h"

#include "core/app/user_prompts.h"
#include "core/maker/update_answer.h"
#include "core/maker/update_checker_thread.h"
#include "core/maker/update_store.h"
#include "ui/app/app_form.h"
#include "ui/maker/about_box.h"
#include "ui/maker/feedback_form.h"
#include "ui/maker/update_notice.h"

#include <QAction>
#include <QTimer>

namespace bw {

MakerCommands::MakerCommands(TAppForm &mainForm) : form(mainForm)
{
    links.host = currentMakerHost();
    links.openUrl = desktopUrlOpener();
    links.prompts = &form.prompts;
    today = [] { return QDate::currentDate(); };
    runModal = [](QDialog &dialog) { dialog.exec(); };
}

// newVer is a QPointer, so a notice that was already destroyed reads as null and the delete does
// nothing.
MakerCommands::~MakerCommands()
{
    // The notice is a window of its own, not a child of the main window.
    delete newVer.data();
}

TNewVer *MakerCommands::notice() const { return newVer.data(); }

void MakerCommands::connectCommands()
{
    // Each named action is looked up, enabled and connected; every name passed here must exist on
    // the form.
    auto on = [this](const char *name, void (MakerCommands::*handler)()) {
        QAction *command = form.action(QString::fromLatin1(name));
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, handler);
    };
    on("Help2", &MakerCommands::Help2Click);
    on("SendFeedback1", &MakerCommands::SendFeedback1Click);
    on("About1", &MakerCommands::About1Click);
    on("UpdateNotifications1", &MakerCommands::UpdateNotifications1Click);
    // Checked and disabled until the check has read the stored switch.
    QAction *notifications = form.action(QStringLiteral("UpdateNotifications1"));
    notifications->setChecked(true);
    notifications->setEnabled(false);
    connect(form.TimerChecker, &QTimer::timeout, this, &MakerCommands::TimerCheckerTimer);
}

QString MakerCommands::updateStorePath() const
{
    // The environment's data folder override replaces whatever currentUpdateStoreInputs chose; the
    // shared helper then builds the path.
    UpdateStoreInputs inputs = currentUpdateStoreInputs();
    inputs.dataFolderOverride = form.environment.dataFolderOverride;
    return bw::updateStorePath(inputs);
}

UpdateCheckInputs MakerCommands::checkInputs() const
{
    // The schedule calls this through the lambda given in TimerCheckerTimer; the date comes from
    // the today seam so a test can fix it.
    UpdateCheckInputs inputs = currentUpdateCheckInputs();
    inputs.host = links.host;
    inputs.storePath = updateStorePath();
    inputs.today = today();
    inputs.appTitle = form.app.AppTitle;
    inputs.appVersion = form.app.AppVersion;
    inputs.timeoutMs = updateTimeoutMs;
    return inputs;
}

void MakerCommands::explainNoMaker()
{
    form.prompts.showMessage(
        form.translate(QStringLiteral("This build of %s has no address of its maker, so it cannot open "
                                      "the maker's web pages or send messages to the maker."))
            .replace(QStringLiteral("%s"), form.app.AppProductName),
        DialogType::Information, form.app.AppProductName);
}

void MakerCommands::Help2Click()
{
    if (!links.host.isSet()) {
        explainNoMaker();
        return;
    }
    // links.open does not report whether the page opened.
    links.open(QUrl(links.host.helpPage(form.app.AppProductName)));
}

void MakerCommands::SendFeedback1Click()
{
    if (!links.host.isSet()) {
        explainNoMaker();
        return;
    }
    // TFeedbackForm deletes itself on close, so the pointer is not kept; the window gets a copy of
    // links and this command's own time-out.
    auto *window = new TFeedbackForm(links, &form);
    window->timeoutMs = feedbackTimeoutMs;
    runModal(*window);
}

void MakerCommands::About1Click()
{
    auto *window = new TAboutBox(links, form.environment.programFolder, &form);
    runModal(*window);
}

void MakerCommands::UpdateNotifications1Click()
{
    // The action has already toggled its check mark; the store follows it.
    QAction *item = form.action(QStringLiteral("UpdateNotifications1"));
    writeShowUpdate(updateStorePath(), item->isChecked());
}

void MakerCommands::TimerCheckerTimer()
{
    // Created on the first tick, with a lambda that rebuilds the check inputs each time the
    // schedule asks for them.
    if (!schedule)
        schedule = std::make_unique<UpdateCheckSchedule>([this] { return checkInputs(); });
    // Unfinished ticks change nothing here; the timer keeps firing until the schedule reports
    // Finished.
    if (schedule->tick() != UpdateCheckSchedule::Tick::Finished)
        return;
    form.TimerChecker->stop();
    const UpdateCheckResult &result = schedule->result();
    QAction *item = form.action(QStringLiteral("UpdateNotifications1"));
    item->setEnabled(true);
    // Only a stored value of 0 clears the check mark; any other value keeps the checked state set
    // in connectCommands.
    if (result.updateNotificationsOn == 0)
        item->setChecked(false);
    // The !newVer test keeps this object to at most one live notice.
    if (result.showUpdateNotice && !newVer)
        newVer = new TNewVer(links, result.latestVersion, result.latestVersionUrl, &form);
}

} // namespace bw
