#pragma once

#include <QLocale>
#include <QStringList>

#include <optional>
#include <span>

namespace bw {

// One language and region as Windows numbers it: the 16-bit language identifier (LANGID)
// that "LanguageCodes.csv" lists in decimal, e.g. 1031 for German (Germany).
struct WindowsLanguageId
{
    QLocale::Language language;
    QLocale::Script script; // AnyScript where the language is written one way only
    QLocale::Territory territory;
    quint16 id;
    const char *tag; // the BCP 47 name of the same locale, for readers and checks
};

// Every language and region that has a Windows identifier and that Qt has locale data
// for. Locales Windows knows only by name (they all share 0x1000) are not listed.
std::span<const WindowsLanguageId> windowsLanguageIds();

// The Windows identifier of a locale, matched on language, territory and, where the
// language has several scripts, script. Nothing when Windows has none for it.
std::optional<quint16> windowsLanguageIdForLocale(const QLocale &locale);

// The identifier for a list of user-interface language names in order of preference
// (as QLocale::uiLanguages gives them): that of the first name with one. A name without
// a region stands for the language's main region ("de" is German (Germany)).
std::optional<quint16> windowsLanguageIdForUiLanguages(const QStringList &uiLanguages);

// The identifier of this user's interface language, from the system locale (on Linux
// the LANGUAGE, LC_ALL, LC_MESSAGES and LANG variables).
std::optional<quint16> userInterfaceLanguageId();

} // namespace bw
