/*
 * Runs the Automatic, Dark and Light items of the theme menu as one radio group whose mark follows
 * checkedSetting. A click restores the old mark, then its handler calls ChangeTheme. When the look
 * in use already matches, ChangeTheme stores the setting at once. Otherwise it asks whether to
 * restart and, on Yes, stores the setting, flushes it and restarts through the Settings menu.
 */
#include "ui/appearance/theme_commands.h"

#include "core/app/settings_keys.h"
#include "core/app/user_prompts.h"
#include "ui/app/app_form.h"
#include "ui/app/settings_menu.h"
#include "ui/appearance/app_look.h"

#include <QAction>
#include <QCoreApplication>

namespace bw {
namespace {

const char *itemName(ThemeSetting setting)
{
    switch (setting) {
    case ThemeSetting::Dark:
        return "Dark1";
    case ThemeSetting::Light:
        return "Light1";
    case ThemeSetting::Auto:
        break;
    }
    return "Automatic1";
}

} // namespace

ThemeCommands::ThemeCommands(TAppForm &owner) : QObject(&owner), form(owner)
{
    isDesktopDark = [this] {
        // Without a desktop check in the environment, the desktop counts as light.
        return form.environment.isDesktopDark && form.environment.isDesktopDark();
    };
    activeStyleName = [] { return bw::activeStyleName(); };
}

void ThemeCommands::connectCommands()
{
    auto on = [this](const char *name, void (ThemeCommands::*handler)()) {
        QAction *item = form.action(QString::fromLatin1(name));
        item->setEnabled(true);
        // A click does not move the check by itself; only the handler's outcome does.
        connect(item, &QAction::triggered, this, [this, handler] {
            // Qt has already toggled the clicked item; re-checking the stored setting undoes that,
            // so the mark moves only when ChangeTheme calls check.
            check(checkedSetting);
            (this->*handler)();
        });
    };
    on("Automatic1", &ThemeCommands::Automatic1Click);
    on("Dark1", &ThemeCommands::Dark1Click);
    on("Light1", &ThemeCommands::Light1Click);
    // Automatic stays marked until showDecision or a theme change marks another item.
    check(ThemeSetting::Auto);
}

ThemeDecision ThemeCommands::startupDecision() const
{
    // The decision made in main before the window existed is reused, so the marks match the look
    // actually applied; otherwise it is worked out again from the settings.
    if (form.environment.startupTheme)
        return *form.environment.startupTheme;
    return decideTheme(form.SettingsIni, isDesktopDark);
}

void ThemeCommands::showDecision(const ThemeDecision &decision) { check(decision.checked); }

void ThemeCommands::check(ThemeSetting setting)
{
    checkedSetting = setting;
    for (const ThemeSetting each : {ThemeSetting::Auto, ThemeSetting::Dark, ThemeSetting::Light})
        form.action(QString::fromLatin1(itemName(each)))->setChecked(each == setting);
}

void ThemeCommands::Automatic1Click()
{
    ChangeTheme(QStringLiteral("Auto"), styleNameFor(ThemeSetting::Auto, isDesktopDark));
}

void ThemeCommands::Dark1Click() { ChangeTheme(QStringLiteral("Dark"), QString(kDarkStyleName)); }

void ThemeCommands::Light1Click() { ChangeTheme(QStringLiteral("Light"), QString(kLightStyleName)); }

void ThemeCommands::ChangeTheme(const QString &clickedItem, const QString &themeName)
{
    const ThemeSetting setting = themeSettingFromText(clickedItem, true);
    // Example: under the dark look, a click on Dark matches the dark style name, so the item is
    // marked and the text is saved without a question or a restart.
    if (activeStyleName() == themeName) {
        check(setting);
        writeText(form.SettingsIni, keys::Theme, clickedItem);
        form.flushSettings();
        return;
    }
    const QString restart = form.translate(QStringLiteral("Restart Application?"));
    const bool unsaved = form.IsModified;
    // The warning line is appended after translation and stays English.
    const QString message =
        unsaved ? restart + QStringLiteral("\r\rWARNING: Unsaved changes will be discarded!") : restart;
    const int answer = form.prompts.askWithButtons(
        message, unsaved ? DialogType::Warning : DialogType::Confirmation, ButtonYes | ButtonNo,
        form.translate(unsaved ? QStringLiteral("Warning") : QStringLiteral("Confirmation")),
        {form.translate(QStringLiteral("Yes")), form.translate(QStringLiteral("No"))});
    // Any answer but Yes leaves the settings and the restored mark untouched.
    if (answer != ResultYes)
        return;
    writeText(form.SettingsIni, keys::Theme, themeSettingText(setting));
    // The new instance reads the setting from the file: without it there is no restart.
    if (!form.flushSettings())
        return;
    QCoreApplication::processEvents();
    form.settingsMenu->restartApplication();
}

} // namespace bw
