/*
 * Connects View > "Change Background..." to a new Background window and applies colour, picture
 * and style to an EditorBackground built around the editor. The window's OK passes its choice
 * through apply, and the default font settings come in through applySettings. Errors about the
 * picture are shown through the form's prompts as ERROR message boxes.
 */
#include "ui/editor/background_commands.h"

#include "core/app/user_prompts.h"
#include "core/editor/default_font_settings.h"
#include "ui/app/app_form.h"
#include "ui/editor/background_form.h"

#include <QAction>
#include <QTextEdit>

namespace bw {

BackgroundCommands::BackgroundCommands(TAppForm &owner)
    : QObject(&owner), form(owner),
      editorBackground(new EditorBackground(*owner.RichEdit1, [&owner](const QString &text) {
          owner.prompts.showMessage(text, DialogType::Error,
                                    owner.translate(QStringLiteral("ERROR")));
      }))
{
}

void BackgroundCommands::connectCommands()
{
    QAction *command = form.action(QStringLiteral("ChangeBackground1"));
    command->setEnabled(true);
    connect(command, &QAction::triggered, this, &BackgroundCommands::ChangeBackground1Click);
}

void BackgroundCommands::ChangeBackground1Click()
{
    auto *window = new TFormBackground(form);
    window->show();
    window->activateWindow();
}

void BackgroundCommands::apply(const std::optional<QColor> &color, const QString &picturePath,
                               const QString &styleName, EditorBackground::Report report)
{
    if (color)
        editorBackground->setColor(*color);
    // Unlike the colour and the style, the picture is set on every call; the report mode decides
    // whether an error for the same path is shown again.
    editorBackground->setPicture(picturePath, report);
    // A name that matches no style gives no value, and the current style stays.
    if (const auto style = backgroundStyleFromName(styleName))
        editorBackground->setStyle(*style);
}

void BackgroundCommands::applySettings(const DefaultFontSettings &settings)
{
    if (settings.backgroundColor)
        editorBackground->setColor(*settings.backgroundColor);
    // Unset when reading stopped at a colour that was none: the picture and the style
    // stay as they are.
    if (settings.backgroundImage)
        editorBackground->setPicture(*settings.backgroundImage, EditorBackground::Report::OncePerPath);
    // Both a stored style and a known name are needed before the style changes.
    if (settings.backgroundStyle)
        if (const auto style = backgroundStyleFromName(*settings.backgroundStyle))
            editorBackground->setStyle(*style);
}

} // namespace bw
