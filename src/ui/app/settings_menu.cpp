/*
 * Binds the Settings menu's check items to boolean settings and handles Reset to Defaults. One
 * table pairs each item's action name with its setting key. connectCommands wires the items,
 * applyStoredStates copies the stored values onto the marks, and storeOption writes a changed mark
 * back and flushes it at once. The AutoSave item also starts or stops the form's auto-save timer.
 */
#include "ui/app/settings_menu.h"

#include "ui/app/app_form.h"
#include "core/app/settings_keys.h"
#include "core/app/user_prompts.h"
#include "ui/app/yes_no_question.h"
#include "ui/editor/editor_options.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <cstdlib>

namespace bw {
namespace {

struct OptionItem
{
    const char *actionName;
    // Held by reference so that storeOption can tell the auto-save key by its address rather than
    // by its value.
    const SettingKey &key;
};

const OptionItem kOptionItems[] = {
    {"AutoSave1", keys::AutoSave},
    {"AutoSaveonExit1", keys::AutoSaveOnExit},
    {"AutomaticallyCreateBackupFile1", keys::AutomaticallyCreateBackupFile},
    {"MinimizetoSystemTray1", keys::MinimizeToSystemTray},
    {"MonitorExternallyModifiedFile1", keys::MonitorExternallyModifiedFile},
    {"RememberCurrentSessionforNextLaunch1", keys::RememberCurrentSessionForNextLaunch},
};

const OptionItem &optionItem(const char *actionName)
{
    for (const OptionItem &item : kOptionItems) {
        if (qstrcmp(item.actionName, actionName) == 0)
            return item;
    }
    // Only names from the table are ever passed in here, so a name that is not found ends the
    // process.
    std::abort();
}

} // namespace

SettingsMenu::SettingsMenu(TAppForm &owner) : QObject(&owner), form(owner)
{
    restartApplication = [this] {
        // Started with no arguments, so the new instance does not get the current command line;
        // _Exit then ends this process without running destructors or exit handlers.
        QProcess::startDetached(form.environment.executablePath, {});
        // No close question, no automatic save, no session keys: the process just ends.
        std::_Exit(0);
    };
}

void SettingsMenu::connectCommands()
{
    for (const OptionItem &item : kOptionItems) {
        const char *name = item.actionName;
        connect(form.action(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, name] { storeOption(name); });
    }
    connect(form.action(QStringLiteral("ResettoDefaults1")), &QAction::triggered, this,
            &SettingsMenu::ResettoDefaults1Click);
}

void SettingsMenu::applyStoredStates()
{
    for (const OptionItem &item : kOptionItems)
        form.action(QString::fromLatin1(item.actionName))->setChecked(readBool(form.SettingsIni, item.key));
    form.editorOptions->applyStoredTabSetting();
    // Stopping first means the timer runs afterwards exactly when AutoSave is stored as on,
    // however often this is called.
    form.TimerAutoSave->stop();
    if (readBool(form.SettingsIni, keys::AutoSave))
        form.TimerAutoSave->start();
}

// A check item has flipped its mark already; the mark is the option's new state.
void SettingsMenu::storeOption(const char *actionName)
{
    const OptionItem &item = optionItem(actionName);
    const bool on = form.action(QString::fromLatin1(actionName))->isChecked();
    writeBool(form.SettingsIni, item.key, on);
    form.flushSettings();
    if (&item.key == &keys::AutoSave) {
        if (on)
            form.TimerAutoSave->start();
        else
            form.TimerAutoSave->stop();
    }
}

void SettingsMenu::ResettoDefaults1Click()
{
    if (!askYesNo(form, form.translate(QStringLiteral("Restart Application?"))))
        return;
    form.PlacementSavingEnabled = false;
    QFile::remove(form.DataFolder + QStringLiteral("settings.ini"));
    QCoreApplication::processEvents();
    restartApplication();
}

} // namespace bw
