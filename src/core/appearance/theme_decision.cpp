/*
 * Turns the stored "Theme" text into a setting and into the look to use. themeSettingFromText and
 * themeSettingText convert between text and setting. styleNameFor asks the desktop only for Auto,
 * and decideTheme combines both steps at start-up.
 */
#include "core/appearance/theme_decision.h"

#include "core/app/settings_keys.h"
#include "core/app/settings_store.h"

namespace bw {

ThemeSetting themeSettingFromText(const QString &stored, bool present)
{
    // Matching is exact: "dark" or " Dark" falls through to Auto.
    if (present && stored == QLatin1String("Dark"))
        return ThemeSetting::Dark;
    if (present && stored == QLatin1String("Light"))
        return ThemeSetting::Light;
    return ThemeSetting::Auto;
}

QString themeSettingText(ThemeSetting setting)
{
    switch (setting) {
    case ThemeSetting::Dark:
        return QStringLiteral("Dark");
    case ThemeSetting::Light:
        return QStringLiteral("Light");
    case ThemeSetting::Auto:
        break;
    }
    return QStringLiteral("Auto");
}

QString styleNameFor(ThemeSetting setting, const std::function<bool()> &isDesktopDark)
{
    bool dark = setting == ThemeSetting::Dark;
    if (setting == ThemeSetting::Auto)
        dark = isDesktopDark && isDesktopDark();
    return dark ? QString(kDarkStyleName) : QString(kLightStyleName);
}

ThemeDecision decideTheme(const SettingsStore &settings, const std::function<bool()> &isDesktopDark)
{
    const ThemeSetting setting =
        themeSettingFromText(readText(settings, keys::Theme), hasKey(settings, keys::Theme));
    // The dark flag comes from comparing the chosen style name with the dark one, so it can never
    // differ from the look styleNameFor picked.
    return ThemeDecision{setting, styleNameFor(setting, isDesktopDark) == kDarkStyleName};
}

} // namespace bw
