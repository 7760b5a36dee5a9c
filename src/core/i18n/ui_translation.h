#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

// The language of the dialog texts, chosen once at start-up and kept for the whole run.
// The main window's menus, buttons and status texts stay English; dialogs, questions and
// the small windows pass each text they show through translate() when they show it.
struct LanguageState
{
    QString LanguagesFolder;            // the "Languages" folder in use, existing or not
    QStringList AvailableLanguageFiles; // names of the "*lang.txt" files in that folder
    QString LanguageName;               // e.g. "German"; empty while English is in use
    QString LanguageFilePath;           // the loaded file; empty when none, and then no lookups
    QStringList LanguageLines;          // the loaded file's lines
};

// What start-up needs to know about this machine to pick the language.
struct LanguageEnvironment
{
    QString languagesFolder;
    // The user's interface language as a Windows language identifier (1031 for German
    // (Germany)), which is how "LanguageCodes.csv" names languages; nothing when the
    // user's language has no such identifier.
    std::optional<quint16> userLanguageId;
};

// The environment of this process: the Languages folder found from the executable's
// folder, and the user's interface language from the system locale.
LanguageEnvironment currentLanguageEnvironment(const QString &programFolder);

// InitLanguage: lists the language files of the environment's folder and loads the one
// named by `fileName`, or, when `fileName` is blank, the one "LanguageCodes.csv" lists
// for the user's language identifier. Every failure (no folder, no list, no line for the
// identifier, a listed file that is missing or unreadable) leaves English in use, with
// no message. There is no fallback from a regional language to its base language: the
// list must name every identifier that should get a file.
LanguageState initLanguage(const LanguageEnvironment &environment, const QString &fileName);

// Translate: the loaded language's text for the English `text`, or `text` itself when
// no language is loaded, the file has no line for it, or the line's value is empty.
// Texts with placeholders ("About %s") are translated first and filled in afterwards.
QString translate(const LanguageState &state, const QString &text);

// The language of this run. initLanguage is called once from the main window's creation,
// after the theme is decided and before the default fonts are applied; it is written
// there only and read-only afterwards, so lookups on the interface thread take no lock.
void initLanguage(const QString &fileName = QString());
const LanguageState &currentLanguage();
QString translate(const QString &text);

} // namespace bw
