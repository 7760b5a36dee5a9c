/*
 * Tests decideTheme, the start-up choice between the light and dark look, against real settings
 * files. Each row writes a settings file with an unrelated key and maybe a Theme line, opens it
 * through SettingsStore, and passes a desktop query that counts its calls. The decision must check
 * the right setting, pick the look, name the matching style, and call the query only when the
 * setting is automatic. Two smaller tests cover the text form of a setting and styleNameFor.
 */
#include "core/app/settings_store.h"
#include "core/appearance/theme_decision.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace bw {
namespace {

struct DecisionCase
{
    const char *name;
    std::optional<QByteArray> storedTheme; // nothing: no "Theme" key
    bool desktopDark;
    ThemeSetting checked;
    bool dark;
    bool desktopAsked;
};

class ThemeDecisionTable : public testing::TestWithParam<DecisionCase>
{};

TEST_P(ThemeDecisionTable, ChecksTheItemAndAppliesTheLookFromTheStoredSetting)
{
    const DecisionCase &row = GetParam();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    // An unrelated key shares the section with Theme.
    QByteArray ini = "[Settings]\r\nWordWrap=True\r\n";
    if (row.storedTheme)
        ini += "Theme=" + *row.storedTheme + "\r\n";
    ASSERT_TRUE(test::writeFileBytes(path, ini));
    const SettingsStore settings = SettingsStore::open(path);

    int asked = 0;
    const ThemeDecision decision = decideTheme(settings, [&] {
        ++asked;
        return row.desktopDark;
    });
    EXPECT_EQ(decision.checked, row.checked);
    EXPECT_EQ(decision.dark, row.dark);
    EXPECT_EQ(decision.styleName(), row.dark ? QString(kDarkStyleName) : QString(kLightStyleName));
    // Asking the desktop may wait for it; only the automatic setting needs the answer.
    EXPECT_EQ(asked > 0, row.desktopAsked);
}

// Only the exact words Dark and Light pick a fixed look. Other letter case, an empty value and
// unknown words fall back to Auto and so ask the desktop.
INSTANTIATE_TEST_SUITE_P(
    StartUp, ThemeDecisionTable,
    testing::Values(
        DecisionCase{"NoKeyDesktopDark", std::nullopt, true, ThemeSetting::Auto, true, true},
        DecisionCase{"NoKeyDesktopLight", std::nullopt, false, ThemeSetting::Auto, false, true},
        DecisionCase{"DarkOnLightDesktop", "Dark", false, ThemeSetting::Dark, true, false},
        DecisionCase{"LightOnDarkDesktop", "Light", true, ThemeSetting::Light, false, false},
        DecisionCase{"AutoDesktopDark", "Auto", true, ThemeSetting::Auto, true, true},
        DecisionCase{"EmptyValueDesktopDark", "", true, ThemeSetting::Auto, true, true},
        DecisionCase{"LowerCaseDarkIsAutomatic", "dark", false, ThemeSetting::Auto, false, true},
        DecisionCase{"UpperCaseLightIsAutomatic", "LIGHT", true, ThemeSetting::Auto, true, true},
        DecisionCase{"UnknownValueDesktopLight", "Solarized", false, ThemeSetting::Auto, false, true}),
    [](const testing::TestParamInfo<DecisionCase> &info) { return std::string(info.param.name); });

TEST(ThemeSettingText, RoundTripsTheThreeStoredWords)
{
    for (const ThemeSetting setting : {ThemeSetting::Auto, ThemeSetting::Light, ThemeSetting::Dark})
        EXPECT_EQ(themeSettingFromText(themeSettingText(setting), true), setting);
    // With false as the second argument, even "Dark" reads back as Auto.
    EXPECT_EQ(themeSettingFromText(QStringLiteral("Dark"), false), ThemeSetting::Auto);
}

TEST(ThemeStyleName, AutomaticFollowsTheDesktopAndNoAnswerMeansLight)
{
    EXPECT_EQ(styleNameFor(ThemeSetting::Auto, [] { return true; }), kDarkStyleName);
    EXPECT_EQ(styleNameFor(ThemeSetting::Auto, [] { return false; }), kLightStyleName);
    // An empty desktop query counts as a light desktop, even for Auto.
    EXPECT_EQ(styleNameFor(ThemeSetting::Auto, {}), kLightStyleName);
    EXPECT_EQ(styleNameFor(ThemeSetting::Dark, {}), kDarkStyleName);
    EXPECT_EQ(styleNameFor(ThemeSetting::Light, [] { return true; }), kLightStyleName);
}

} // namespace
} // namespace bw
