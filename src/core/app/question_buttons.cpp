/*
 * Turns DialogButton flags into the buttons a question shows, their texts and the focused one, all
 * from one table kept in Yes, No, OK, Cancel order. questionButtons walks that table, so the
 * display order never follows the caller's. standardButtonText looks texts up in the same table,
 * and defaultQuestionButton prefers No, then OK, then Yes. Message line breaks are normalised
 * separately.
 */
#include "core/app/question_buttons.h"

#include <array>

namespace bw {
namespace {

// One table row: the flag, its Latin-1 standard caption with any '&' mnemonic, and the result it
// gives.
struct ButtonInfo
{
    DialogButton button;
    const char *text;
    DialogResult result;
};

// The standard order; it does not depend on the order the caller lists the buttons in.
constexpr std::array<ButtonInfo, 4> kStandardButtons{{
    {ButtonYes, "&Yes", ResultYes},
    {ButtonNo, "&No", ResultNo},
    {ButtonOk, "OK", ResultOk},
    {ButtonCancel, "Cancel", ResultCancel},
}};

} // namespace

QList<QuestionButton> questionButtons(int buttons, const QStringList &captions)
{
    // A question without buttons could not be answered but by Escape; it gets OK.
    if (!(buttons & (ButtonYes | ButtonNo | ButtonOk | ButtonCancel)))
        buttons = ButtonOk;
    QList<QuestionButton> shown;
    for (const ButtonInfo &info : kStandardButtons) {
        if (!(buttons & info.button))
            continue;
        // Captions match by position among the shown buttons, not by table slot: flags Yes|Cancel
        // with captions {"Save"} give Yes as "Save" and Cancel as "Cancel".
        const qsizetype position = shown.size();
        const QString text =
            position < captions.size() ? captions.at(position) : QString::fromLatin1(info.text);
        shown.append({info.button, text, info.result});
    }
    return shown;
}

QString standardButtonText(DialogButton button)
{
    for (const ButtonInfo &info : kStandardButtons) {
        if (info.button == button)
            return QString::fromLatin1(info.text);
    }
    return {};
}

DialogButton defaultQuestionButton(int buttons)
{
    // DefaultToNo has no effect unless No is among the shown buttons.
    if ((buttons & DefaultToNo) && (buttons & ButtonNo))
        return ButtonNo;
    if (buttons & ButtonOk)
        return ButtonOk;
    if (buttons & ButtonYes)
        return ButtonYes;
    // This is reached only when neither OK nor Yes is set, e.g. No|Cancel without DefaultToNo
    // gives No.
    for (const ButtonInfo &info : kStandardButtons) {
        if (buttons & info.button)
            return info.button;
    }
    // No button flags at all give OK, matching the fallback in questionButtons.
    return ButtonOk;
}

QString messageWithLineBreaks(const QString &message)
{
    QString text = message;
    // "\r\n" is replaced first so that it becomes one "\n"; doing single '\r' first would yield
    // two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace bw
