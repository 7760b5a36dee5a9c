#pragma once

#include "core/i18n/ui_translation.h"

#include <QString>
#include <QStringList>

namespace bw {

class SettingsStore;

// The item of the language chooser that uses no language file.
inline constexpr QLatin1StringView kEnglishLanguage{"English"};
// The translator of the English texts, shown when "English" is selected.
inline constexpr QLatin1StringView kEnglishTranslator{"Kelmaro"};
// The key of a language file that lists its translators, comma-separated.
inline constexpr QLatin1StringView kTranslatedByKey{"INFO:Translated By"};

// The chooser's items: "English" and, for every language file, the part of its name
// before the first ".lang.txt" (empty for a name without it), sorted as a sorted list
// box sorts: letter case ignored, ties by exact text.
QStringList chooserLanguageNames(const QStringList &availableLanguageFiles);

// The flag of an item: its index in the flag pictures (0 is the neutral flag) and that
// picture's name. Unknown names, and the languages without a flag of their own, get 0.
int flagIndexFor(const QString &itemText);
QString flagImageName(int flagIndex);

// The translators of a chooser item, one name a line: "Kelmaro" for English; else the
// "INFO:Translated By" value of that language's file split at each comma, each piece
// trimmed of blanks and control characters (empty pieces kept). A file without the line,
// or one that cannot be read, gives the key itself.
QStringList translatorCredits(const QString &itemText, const QString &languagesFolder);

// The language file an item names ("German" gives "German.lang.txt"); "English" stays
// "English", which names no file.
QString storedLanguageFor(const QString &itemText);

// InitLanguage with the remembered choice first: "English" uses no file and skips
// detection; a stored file name that lies in the Languages folder is loaded; anything
// else (no key, a file that has gone) detects the language from the system as before.
LanguageState initLanguageWithStoredChoice(LanguageEnvironment environment, const QString &stored);

// The stored choice: the "Language" key, empty when absent.
QString storedLanguage(const SettingsStore &settings);

} // namespace bw
