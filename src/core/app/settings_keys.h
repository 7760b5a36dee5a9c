#pragma once

#include <QString>

#include <span>

namespace bw {

class SettingsStore;

// How a stored text becomes a value. Booleans are compared exactly, letter case
// included, so "true" is neither "True" nor "False".
enum class ReadRule {
    OnOnlyIfTrue,    // a Boolean that is off unless the text is exactly "True"
    OffOnlyIfFalse,  // a Boolean that is on unless the text is exactly "False"
    Integer,         // decimal; the default when absent or not a number
    Text,            // the stored text, the default when absent
    TextIfNotEmpty,  // used only when present and not empty
};

struct SettingKey
{
    const char *name;
    ReadRule rule;
    const char *defaultText; // what a missing key means; empty when the built-in value applies
    const char *storedForm;  // what the file holds, for people reading the code
};

// The [Settings] section's keys, in one table that every part of the program uses.
namespace keys {
inline constexpr char kSection[] = "Settings";

inline constexpr SettingKey AutoSave{"AutoSave", ReadRule::OnOnlyIfTrue, "False", "True/False"};
inline constexpr SettingKey AutoSaveOnExit{"AutoSaveOnExit", ReadRule::OnOnlyIfTrue, "False",
                                           "True/False"};
inline constexpr SettingKey AutomaticallyCreateBackupFile{
    "AutomaticallyCreateBackupFile", ReadRule::OffOnlyIfFalse, "True", "True/False"};
inline constexpr SettingKey MonitorExternallyModifiedFile{
    "MonitorExternallyModifiedFile", ReadRule::OffOnlyIfFalse, "True", "True/False"};
inline constexpr SettingKey RememberCurrentSessionForNextLaunch{
    "RememberCurrentSessionForNextLaunch", ReadRule::OffOnlyIfFalse, "True", "True/False"};
inline constexpr SettingKey LastFilename{"LastFilename", ReadRule::Text, "", "full path"};
inline constexpr SettingKey LastTreeIndex{"LastTreeIndex", ReadRule::Integer, "-1", "integer"};
inline constexpr SettingKey LastTreeText{"LastTreeText", ReadRule::Text, "", "title"};
inline constexpr SettingKey WordWrap{"WordWrap", ReadRule::OffOnlyIfFalse, "True", "True/False"};
inline constexpr SettingKey DisplaySpecialChars{"DisplaySpecialChars", ReadRule::OnOnlyIfTrue,
                                                "False", "True/False"};
inline constexpr SettingKey AllowTabCharacters{"AllowTabCharacters", ReadRule::OffOnlyIfFalse,
                                               "True", "True/False"};
inline constexpr SettingKey Textcolor{"Textcolor", ReadRule::TextIfNotEmpty, "", "colour"};
inline constexpr SettingKey Fontname{"Fontname", ReadRule::Text, "Tahoma", "font family"};
inline constexpr SettingKey Fontsize{"Fontsize", ReadRule::Integer, "12", "points"};
inline constexpr SettingKey Fontstyle{"Fontstyle", ReadRule::TextIfNotEmpty, "",
                                      "1 bold + 2 underline + 4 italic"};
inline constexpr SettingKey TreeTextcolor{"TreeTextcolor", ReadRule::TextIfNotEmpty, "", "colour"};
inline constexpr SettingKey TreeFontname{"TreeFontname", ReadRule::TextIfNotEmpty, "",
                                         "font family"};
// Present but not a number means 12 points.
inline constexpr SettingKey TreeFontsize{"TreeFontsize", ReadRule::TextIfNotEmpty, "", "points"};
inline constexpr SettingKey TreeFontstyle{"TreeFontstyle", ReadRule::TextIfNotEmpty, "",
                                          "1 bold + 2 underline + 4 italic"};
inline constexpr SettingKey BackgroundColor{"BackgroundColor", ReadRule::TextIfNotEmpty, "",
                                            "colour"};
inline constexpr SettingKey BackgroundImage{"BackgroundImage", ReadRule::Text, "", "file path"};
inline constexpr SettingKey BackgroundStyle{"BackgroundStyle", ReadRule::Text, "",
                                            "Stretched, Tiled, Tiled and Scrolled, Centered, "
                                            "Top Left, Top Right, Bottom Left, Bottom Right"};
inline constexpr SettingKey SpellingLanguage{"SpellingLanguage", ReadRule::Text, "",
                                             "dictionary caption"};
inline constexpr SettingKey Theme{"Theme", ReadRule::Text, "Auto", "Auto, Light or Dark"};
inline constexpr SettingKey MinimizeToSystemTray{"MinimizeToSystemTray", ReadRule::OnOnlyIfTrue,
                                                 "False", "True/False"};
inline constexpr SettingKey Left{"Left", ReadRule::Integer, "", "pixels"};
inline constexpr SettingKey Top{"Top", ReadRule::Integer, "", "pixels"};
inline constexpr SettingKey Width{"Width", ReadRule::Integer, "", "pixels"};
inline constexpr SettingKey Height{"Height", ReadRule::Integer, "", "pixels"};
inline constexpr SettingKey WindowState{"WindowState", ReadRule::Text, "Normal",
                                        "Normal or Maximized"};
inline constexpr SettingKey Splitter{"Splitter", ReadRule::Integer, "", "pixels"};
// The language chosen in the language chooser; without it the system's language decides.
inline constexpr SettingKey Language{"Language", ReadRule::Text, "",
                                     "language file name, or English"};
} // namespace keys

// Every key above, in the order of the table.
std::span<const SettingKey> allSettingKeys();

// Typed access to the [Settings] section by the key's read rule.
bool readBool(const SettingsStore &store, const SettingKey &key);
int readInt(const SettingsStore &store, const SettingKey &key, int fallback);
QString readText(const SettingsStore &store, const SettingKey &key);
bool hasKey(const SettingsStore &store, const SettingKey &key);

void writeBool(SettingsStore &store, const SettingKey &key, bool on);
void writeInt(SettingsStore &store, const SettingKey &key, int value);
void writeText(SettingsStore &store, const SettingKey &key, const QString &value);

} // namespace bw
