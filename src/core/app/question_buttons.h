#pragma once

#include "core/app/user_prompts.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace bw {

// One button of a question as it is shown.
struct QuestionButton
{
    DialogButton button;
    QString text;
    int result; // the DialogResult the button gives
};

// The buttons of `buttons` (DialogButton flags) in display order, always Yes, No, OK,
// Cancel; the n-th gets the n-th of `captions`, the rest keep their standard texts and
// surplus captions are ignored. No buttons at all means OK alone. Both the real dialog and the test
// double use this, so tests see exactly the texts the user would.
QList<QuestionButton> questionButtons(int buttons, const QStringList &captions);

// "&Yes", "&No", "OK", "Cancel".
QString standardButtonText(DialogButton button);

// The button focused when a question opens: No when asked for with DefaultToNo, else OK
// when shown, otherwise Yes, otherwise the first button.
DialogButton defaultQuestionButton(int buttons);

// Message texts break lines with single carriage returns; this gives them as "\n".
QString messageWithLineBreaks(const QString &message);

} // namespace bw
