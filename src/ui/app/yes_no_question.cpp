/*
 * Asks a Yes/No question through the form's prompts. Both warning kinds use the warning icon and
 * caption, only WarningDefaultNo adds DefaultToNo, and any answer but ResultYes gives false.
 */
#include "ui/app/yes_no_question.h"

#include "ui/app/app_form.h"

namespace bw {

bool askYesNo(const TAppForm &form, const QString &message, YesNoKind kind)
{
    const bool warning = kind != YesNoKind::Confirmation;
    const int buttons = ButtonYes | ButtonNo | (kind == YesNoKind::WarningDefaultNo ? DefaultToNo : 0);
    return form.prompts.askWithButtons(
               message, warning ? DialogType::Warning : DialogType::Confirmation, buttons,
               form.translate(warning ? QStringLiteral("Warning") : QStringLiteral("Confirmation")),
               {form.translate(QStringLiteral("Yes")), form.translate(QStringLiteral("No"))}) ==
           ResultYes;
}

} // namespace bw
