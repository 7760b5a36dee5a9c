#pragma once

#include <QString>

#include <functional>

namespace bw {

class SettingsStore;

// The user's theme setting, as the View > Theme items show it.
enum class ThemeSetting { Auto, Light, Dark };

// The two looks, named as the theme commands compare them with the look in use.
inline constexpr QLatin1StringView kLightStyleName{"Windows"};
inline constexpr QLatin1StringView kDarkStyleName{"Windows10 SlateGray"};

// What start-up makes of the stored "Theme": which item is checked and whether the
// whole program takes the dark look for this run.
struct ThemeDecision
{
    ThemeSetting checked = ThemeSetting::Auto;
    bool dark = false;

    QString styleName() const { return dark ? QString(kDarkStyleName) : QString(kLightStyleName); }
    friend bool operator==(const ThemeDecision &, const ThemeDecision &) = default;
};

// "Dark" and "Light", compared exactly, choose those settings; anything else, a missing
// key included, is automatic.
ThemeSetting themeSettingFromText(const QString &stored, bool present);
// The text "Theme" holds for a setting: "Auto", "Light" or "Dark".
QString themeSettingText(ThemeSetting setting);

// The start-up decision table. `isDesktopDark` is asked only for the automatic setting,
// since asking may wait for the desktop.
ThemeDecision decideTheme(const SettingsStore &settings, const std::function<bool()> &isDesktopDark);

// The look a setting needs now: the automatic one follows the desktop.
QString styleNameFor(ThemeSetting setting, const std::function<bool()> &isDesktopDark);

} // namespace bw
