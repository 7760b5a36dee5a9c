/*
 * Opens the language chooser as a modal dialog and stores the chosen language file under the
 * Language key. Both the modal runner and the restart are replaceable functions, and the restart
 * by default defers to the Settings menu's own.
 */
#include "ui/appearance/language_commands.h"

#include "core/app/settings_keys.h"
#include "ui/app/app_form.h"
#include "ui/app/settings_menu.h"
#include "ui/appearance/translate_form.h"

#include <QAction>

namespace bw {

LanguageCommands::LanguageCommands(TAppForm &owner) : QObject(&owner), form(owner)
{
    runModal = [](QDialog &dialog) { dialog.exec(); };
    // The settings menu is looked up on each call, so a later replacement of its
    // restartApplication is followed.
    restartApplication = [this] { form.settingsMenu->restartApplication(); };
}

void LanguageCommands::connectCommands()
{
    QAction *item = form.action(QStringLiteral("Language1"));
    item->setEnabled(true);
    // Shown now that the choice outlives the restart it asks for.
    item->setVisible(true);
    connect(item, &QAction::triggered, this, &LanguageCommands::Language1Click);
}

void LanguageCommands::Language1Click()
{
    TTranslateForm chooser(form, &form);
    runModal(chooser);
}

bool LanguageCommands::SetLanguageFile(const QString &fileName)
{
    writeText(form.SettingsIni, keys::Language, fileName);
    return form.flushSettings();
}

} // namespace bw
