/*
 * Holds the fixed list of English texts that go through translate(), so the shipped language files
 * can be checked against it.
 */
#include "core/i18n/translated_texts.h"

namespace bw {

// The list is a function-local static. It is built once on the first call and then shared, and C++
// makes that first construction safe even if two threads arrive at once. The returned reference
// stays valid for the rest of the run. Callers get the same object each time and cannot change it.
const QStringList &translatedTexts()
{
    // Each entry must match the text passed to translate() exactly, including case, punctuation
    // and placeholders such as "%s". A text that differs by one character is a separate key, and a
    // language file would then lack a line for it.
    static const QStringList texts{
        // Dialog buttons and titles.
        QStringLiteral("Yes"),
        QStringLiteral("No"),
        QStringLiteral("Cancel"),
        QStringLiteral("OK"),
        QStringLiteral("Confirmation"),
        QStringLiteral("Warning"),
        QStringLiteral("ERROR"),
        QStringLiteral("Success"),
        QStringLiteral("Failure"),
        QStringLiteral("License"),
        // Questions of the main window.
        QStringLiteral("Do you want to save the current file?"),
        QStringLiteral("Do you want to save the current file before exit?"),
        QStringLiteral("Restart Application?"),
        QStringLiteral("Delete?"),
        QStringLiteral("This file has been modified by another program."),
        QStringLiteral("Do you want to reload the file?"),
        QStringLiteral("This file doesn't exist anymore."),
        QStringLiteral("Do you want to close the program?"),
        // Language chooser.
        QStringLiteral("Language"),
        QStringLiteral("User Interface Language:"),
        QStringLiteral("Translated by:"),
        QStringLiteral("Contribute to Translation"),
        QStringLiteral("Copy"),
        QStringLiteral("Select All"),
        QString(kTranslatorsKey),
        // About box.
        QStringLiteral("About %s"),
        QStringLiteral("Info"),
        QStringLiteral("Acknowledgements..."),
        QStringLiteral("How to uninstall..."),
        QStringLiteral("License..."),
        QStringLiteral("File not found!"),
        // Feedback window.
        QStringLiteral("feedback"),
        QStringLiteral("We would really appreciate your feedback."),
        QStringLiteral("What did you like or dislike?"),
        QStringLiteral("Include my e-mail:"),
        QStringLiteral("Send"),
        QStringLiteral("I like it!"),
        QStringLiteral("I dislike it!"),
        QStringLiteral("Your feedback is received."),
        QStringLiteral("Thank you!"),
        QStringLiteral("Something went wrong. Your feedback could not be delivered."),
        QStringLiteral("Please try again later."),
        QStringLiteral("Invalid e-mail address!"),
        // Update notice.
        QStringLiteral("UPDATE AVAILABLE"),
        QStringLiteral("Click to download"),
    };
    // The credit-line key is in the list as well, so a file without a translators line counts as
    // incomplete.
    return texts;
}

} // namespace bw
