/*
 * Reads and writes the [Settings] section of a SettingsStore by the rule each SettingKey carries.
 * Every access uses the same section name and the key's Latin-1 name. Booleans are written as
 * "True"/"False" and read back by the key's rule, integers are stored as decimal text and read
 * with a fallback from the caller, and texts fall back to the key's default text.
 */
#include "core/app/settings_keys.h"

#include "core/app/settings_store.h"

#include <array>

namespace bw {
namespace {

// Built once on first use and then shared by every access.
const QString &section()
{
    static const QString name = QString::fromLatin1(keys::kSection);
    return name;
}

QString keyName(const SettingKey &key) { return QString::fromLatin1(key.name); }

} // namespace

std::span<const SettingKey> allSettingKeys()
{
    using namespace keys;
    // Static, so the returned span stays valid after the call; the array holds copies of the
    // constexpr keys.
    static const std::array table{
        AutoSave, AutoSaveOnExit, AutomaticallyCreateBackupFile, MonitorExternallyModifiedFile,
        RememberCurrentSessionForNextLaunch, LastFilename, LastTreeIndex, LastTreeText, WordWrap,
        DisplaySpecialChars, AllowTabCharacters, Textcolor, Fontname, Fontsize, Fontstyle,
        TreeTextcolor, TreeFontname, TreeFontsize, TreeFontstyle, BackgroundColor,
        BackgroundImage, BackgroundStyle, SpellingLanguage, Theme, MinimizeToSystemTray, Left,
        Top, Width, Height, WindowState, Splitter, Language};
    return table;
}

bool hasKey(const SettingsStore &store, const SettingKey &key)
{
    return store.contains(section(), keyName(key));
}

bool readBool(const SettingsStore &store, const SettingKey &key)
{
    const QString text = store.value(section(), keyName(key));
    switch (key.rule) {
    // A missing key reads as empty text, which gives false here but true under OffOnlyIfFalse; a
    // lowercase "true" behaves the same way as a missing key.
    case ReadRule::OnOnlyIfTrue:
        return text == QLatin1String("True");
    case ReadRule::OffOnlyIfFalse:
        return text != QLatin1String("False");
    // Keys with any non-Boolean rule are read as if OnOnlyIfTrue.
    default:
        return text == QLatin1String("True");
    }
}

int readInt(const SettingsStore &store, const SettingKey &key, int fallback)
{
    bool ok = false;
    // Surrounding spaces are trimmed, so " 12 " gives 12, while "12px" or a missing key gives the
    // caller's fallback; key.defaultText is not used here.
    const int value = store.value(section(), keyName(key)).trimmed().toInt(&ok, 10);
    return ok ? value : fallback;
}

QString readText(const SettingsStore &store, const SettingKey &key)
{
    // The key's defaultText is passed to the store as the value used when the key is absent.
    return store.value(section(), keyName(key), QString::fromLatin1(key.defaultText));
}

void writeBool(SettingsStore &store, const SettingKey &key, bool on)
{
    // Writes exactly the texts readBool compares against, so a written value reads back the same
    // under either Boolean rule.
    store.setValue(section(), keyName(key), on ? QStringLiteral("True") : QStringLiteral("False"));
}

void writeInt(SettingsStore &store, const SettingKey &key, int value)
{
    store.setValue(section(), keyName(key), QString::number(value));
}

void writeText(SettingsStore &store, const SettingKey &key, const QString &value)
{
    store.setValue(section(), keyName(key), value);
}

} // namespace bw
