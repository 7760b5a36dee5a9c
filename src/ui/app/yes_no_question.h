#pragma once

#include "core/app/user_prompts.h"

#include <QString>

namespace bw {

class TAppForm;

// How a Yes/No question looks: the confirmation kind, or the warning kind for one whose
// Yes discards something.
enum class YesNoKind { Confirmation, Warning, WarningDefaultNo };

// Asks a question with the buttons Yes and No, its caption ("Confirmation" or "Warning")
// and buttons in the user's language. True only for Yes; No, Escape and the close box
// all give false.
bool askYesNo(const TAppForm &form, const QString &message, YesNoKind kind = YesNoKind::Confirmation);

} // namespace bw
