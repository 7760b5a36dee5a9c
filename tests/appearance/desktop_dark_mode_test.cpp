/*
 * Tests how isDesktopDark weighs its sources. A present portal with a usable answer decides.
 * Otherwise the GTK theme variable decides when it is set and non-empty, and otherwise the theme
 * name in the settings.ini file does. Each parameter row builds a DarkModeSources with a
 * ScriptedPortal, an optional variable value and an optional settings file written into a
 * temporary folder. It then checks the verdict and that the portal was asked exactly once when
 * present. A separate test reads theme names from raw settings text.
 */
#include "core/appearance/desktop_dark_mode.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bw {
namespace {

// A portal that answers from the script, counting the questions.
class ScriptedPortal : public AppearancePortal
{
public:
    explicit ScriptedPortal(std::optional<uint> answer) : answer(answer) {}
    // Counts questions, so a row can check that the portal is asked once even when its answer
    // decides nothing.
    std::optional<uint> colorScheme() override
    {
        ++questions;
        return answer;
    }
    std::optional<uint> answer;
    int questions = 0;
};

struct DarkModeCase
{
    const char *name;
    bool portalPresent;
    std::optional<uint> portalAnswer;
    // nullopt means the variable is not set. An empty string means it is set but empty, and that
    // falls through to the file.
    std::optional<QString> gtkThemeVariable;
    std::optional<QByteArray> gtkSettings; // nothing: no settings.ini
    bool dark;
};

class DesktopDarkMode : public testing::TestWithParam<DarkModeCase>
{};

TEST_P(DesktopDarkMode, PortalFirstThenTheGtkTheme)
{
    const DarkModeCase &row = GetParam();
    QTemporaryDir config;
    DarkModeSources sources;
    // Built in every row, so the count check below reads zero when the portal is left out.
    ScriptedPortal portal(row.portalAnswer);
    if (row.portalPresent)
        sources.portal = &portal;
    sources.gtkThemeVariable = row.gtkThemeVariable;
    // The path is set in every row, but the file is written only when the row gives content, so
    // rows without content test a missing file.
    sources.gtkSettingsPath = config.filePath(QStringLiteral("gtk-3.0/settings.ini"));
    if (row.gtkSettings) {
        ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("gtk-3.0")));
        ASSERT_TRUE(test::writeFileBytes(sources.gtkSettingsPath, *row.gtkSettings));
    }
    EXPECT_EQ(isDesktopDark(sources), row.dark);
    EXPECT_EQ(portal.questions, row.portalPresent ? 1 : 0);
}

const QByteArray kDarkGtkSettings = "[Settings]\ngtk-theme-name=Yaru-dark\ngtk-icon-theme-name=Yaru\n";
const QByteArray kLightGtkSettings = "[Settings]\ngtk-theme-name=Adwaita\n";

// The rows pin the precedence: a portal answer of 1 or 2 overrides GTK, while 0 or no answer falls
// through. A light variable beats a dark file. Dark counts only as a variant after "-" or ":", in
// any case, and only in the [Settings] group. The lambda names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Sources, DesktopDarkMode,
    testing::Values(
        DarkModeCase{"PortalPrefersDark", true, 1u, std::nullopt, kLightGtkSettings, true},
        DarkModeCase{"PortalPrefersLightOverDarkGtk", true, 2u, QStringLiteral("Adwaita-dark"),
                     kDarkGtkSettings, false},
        DarkModeCase{"PortalWithoutPreferenceLeavesItToGtk", true, 0u, std::nullopt,
                     kDarkGtkSettings, true},
        DarkModeCase{"PortalSilentGtkVariableDark", true, std::nullopt, QStringLiteral("Adwaita-dark"),
                     std::nullopt, true},
        DarkModeCase{"GtkVariableVariantForm", false, std::nullopt, QStringLiteral("Adwaita:dark"),
                     std::nullopt, true},
        DarkModeCase{"GtkVariableLightWinsOverDarkFile", false, std::nullopt,
                     QStringLiteral("Adwaita"), kDarkGtkSettings, false},
        DarkModeCase{"EmptyGtkVariableFallsToFile", false, std::nullopt, QString(), kDarkGtkSettings,
                     true},
        DarkModeCase{"FileNameUpperCaseDark", false, std::nullopt, std::nullopt,
                     "[Settings]\ngtk-theme-name = \"Arc-Dark\"\n", true},
        DarkModeCase{"FileLight", false, std::nullopt, std::nullopt, kLightGtkSettings, false},
        DarkModeCase{"NameInAnotherGroup", false, std::nullopt, std::nullopt,
                     "[Other]\ngtk-theme-name=Yaru-dark\n[Settings]\ngtk-font-name=Sans 10\n", false},
        DarkModeCase{"DarkInsideTheNameOnly", false, std::nullopt, std::nullopt,
                     "[Settings]\ngtk-theme-name=Darkish-blue\n", false},
        DarkModeCase{"NothingAnywhere", false, std::nullopt, std::nullopt, std::nullopt, false},
        DarkModeCase{"PortalAnswerOutOfRange", true, 7u, std::nullopt, std::nullopt, false}),
    [](const testing::TestParamInfo<DarkModeCase> &info) { return std::string(info.param.name); });

TEST(GtkSettings, ReadsTheThemeNameOfTheSettingsGroupOnly)
{
    // CR LF line ends are accepted. A key outside any group, or empty text, gives no name.
    EXPECT_EQ(gtkThemeNameFromSettings("[Settings]\r\ngtk-theme-name=Adwaita-dark\r\n"),
              QStringLiteral("Adwaita-dark"));
    EXPECT_EQ(gtkThemeNameFromSettings("gtk-theme-name=Adwaita-dark\n"), std::nullopt);
    EXPECT_EQ(gtkThemeNameFromSettings(""), std::nullopt);
}

} // namespace
} // namespace bw
