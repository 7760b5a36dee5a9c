// View > Theme: the start-up decision on the real window, the dark look, and the
// restart question of a theme change.
#include "appearance_form_fixture.h"

#include "ui/appearance/look_icons.h"
#include "ui/appearance/theme_commands.h"

#include <QAction>
#include <QTextEdit>
#include <QTreeView>

namespace bw {
namespace {

using test::AppearanceFormTest;

double luminance(const QColor &colour)
{
    // Weights the 0..1 channels with the Rec. 709 coefficients without removing gamma. That gives
    // a rough brightness from 0 for black to 1 for white, enough for the thresholds below.
    return 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
}

TEST(DarkPalette, SetsEveryRoleOfEveryGroupAndKeepsTextReadable)
{
    const QPalette palette = darkPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Every role of all three groups must be set, so no colour falls back to the platform
        // palette. NoRole is skipped because it is not a colour to set.
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole)
                continue;
            EXPECT_TRUE(palette.isBrushSet(group, QPalette::ColorRole(role)))
                << "group " << group << " role " << role;
        }
    }
    struct Pair
    {
        QPalette::ColorRole text;
        QPalette::ColorRole background;
    };
    // Each pair is text drawn on that background. Under Active the text must be at least 0.3
    // brighter, for example text at 0.9 on a surface at 0.5.
    const Pair readable[] = {
        {QPalette::WindowText, QPalette::Window},   {QPalette::Text, QPalette::Base},
        {QPalette::Text, QPalette::AlternateBase},  {QPalette::ButtonText, QPalette::Button},
        {QPalette::ToolTipText, QPalette::ToolTipBase}, {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::Link, QPalette::Base},           {QPalette::LinkVisited, QPalette::Base},
        {QPalette::PlaceholderText, QPalette::Base}, {QPalette::BrightText, QPalette::Window},
    };
    for (const Pair &pair : readable) {
        const double active = luminance(palette.color(QPalette::Active, pair.text)) -
                              luminance(palette.color(QPalette::Active, pair.background));
        EXPECT_GT(active, 0.3) << "roles " << pair.text << " on " << pair.background;
        // Disabled text is dimmer than active text, and still above its background.
        const double disabled = luminance(palette.color(QPalette::Disabled, pair.text)) -
                                luminance(palette.color(QPalette::Disabled, pair.background));
        EXPECT_GT(disabled, 0.05) << "disabled roles " << pair.text << " on " << pair.background;
    }
    for (const QPalette::ColorRole text : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        EXPECT_LT(luminance(palette.color(QPalette::Disabled, text)),
                  luminance(palette.color(QPalette::Active, text)));
    // A dark look: the surfaces are dark.
    for (const QPalette::ColorRole surface : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::ToolTipBase})
        EXPECT_LT(luminance(palette.color(QPalette::Active, surface)), 0.3);
}

// One start-up row: the stored Theme value, the desktop's answer, the item that must be checked
// and whether the dark look is active.
struct StartCase
{
    const char *stored; // null: no "Theme" key
    bool desktopDark;
    const char *checkedItem;
    bool darkLook;
};

class ThemeStartUp : public AppearanceFormTest, public testing::WithParamInterface<StartCase>
{};

TEST_P(ThemeStartUp, ChecksOneItemAndTakesTheLookBeforeTheWindowExists)
{
    const StartCase &row = GetParam();
    // A null row writes an empty settings file; otherwise the file holds just the Theme line with
    // a CRLF ending.
    writeSettings(row.stored ? QByteArray("Theme=") + row.stored + "\r\n" : QByteArray());
    // The desktop's answer is set before startForm because the look is decided during start-up.
    desktopDark = row.desktopDark;
    startForm();
    // Exactly the row's item is checked, and the other two are not.
    for (const char *item : {"Automatic1", "Dark1", "Light1"})
        EXPECT_EQ(checked(item), qstrcmp(item, row.checkedItem) == 0) << item;
    EXPECT_EQ(activeStyleName(), row.darkLook ? kDarkStyleName : kLightStyleName);
    if (row.darkLook) {
        // The dark look also switches the application to the Fusion style.
        EXPECT_EQ(QApplication::style()->name().toLower(), QStringLiteral("fusion"));
    }
    // The window's own controls were created under the look.
    EXPECT_EQ(form->TreeView1->palette().color(QPalette::Base) == darkPalette().color(QPalette::Base),
              row.darkLook);
}

// Stored words are case-sensitive. "dark", "Auto" and an empty value all count as Automatic, so
// the look then follows the desktop.
INSTANTIATE_TEST_SUITE_P(Table, ThemeStartUp,
                         testing::Values(StartCase{nullptr, true, "Automatic1", true},
                                         StartCase{nullptr, false, "Automatic1", false},
                                         StartCase{"Dark", false, "Dark1", true},
                                         StartCase{"Light", true, "Light1", false},
                                         StartCase{"dark", false, "Automatic1", false},
                                         StartCase{"Auto", true, "Automatic1", true},
                                         StartCase{"", false, "Automatic1", false}));

TEST_F(AppearanceFormTest, DarkLookLeavesTheEditorItsOwnColours)
{
    writeSettings("Theme=Dark\r\n");
    startForm();
    ASSERT_EQ(activeStyleName(), kDarkStyleName);
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        // The application palette must equal darkPalette for every active role.
        if (role != QPalette::NoRole) {
            EXPECT_EQ(QApplication::palette().color(QPalette::Active, QPalette::ColorRole(role)),
                      darkPalette().color(QPalette::Active, QPalette::ColorRole(role)))
                << "role " << role;
        }
    }
    // The editor keeps its own light yellow base and black text under the dark look.
    EXPECT_EQ(form->RichEdit1->palette().color(QPalette::Base), QColor(255, 255, 128));
    EXPECT_EQ(form->RichEdit1->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST_F(AppearanceFormTest, ChoosingTheOtherLookAsksAndNoChangesNothing)
{
    writeSettings("Theme=Light\r\n");
    startForm();
    // Both answers decline the restart, first No and then Cancel. Each leaves Light checked, the
    // stored value unchanged and no restart.
    prompts.answer(ResultNo).answer(ResultCancel);
    form->action(QStringLiteral("Dark1"))->trigger();
    form->action(QStringLiteral("Dark1"))->trigger();
    EXPECT_TRUE(checked("Light1"));
    EXPECT_FALSE(checked("Dark1"));
    EXPECT_EQ(stored(keys::Theme), QStringLiteral("Light"));
    EXPECT_EQ(restarts, 0);
    ASSERT_EQ(prompts.calls().size(), 2);
    const ScriptedPrompts::Call &question = prompts.calls().first();
    EXPECT_EQ(question.message, QStringLiteral("Restart Application?"));
    EXPECT_EQ(question.caption, QStringLiteral("Confirmation"));
    EXPECT_EQ(question.type, DialogType::Confirmation);
    EXPECT_EQ(question.buttonTexts, (QStringList{"Yes", "No"}));
}

TEST_F(AppearanceFormTest, YesStoresTheSettingOnDiskThenRestarts)
{
    writeSettings("Theme=Light\r\n");
    startForm();
    int storedAtRestart = 0;
    // This hook replaces the settings menu's restart so it can read the file at the moment of the
    // restart.
    form->settingsMenu->restartApplication = [&] {
        ++restarts;
        // The new instance reads the file, so it must hold the choice before the restart.
        storedAtRestart = stored(keys::Theme) == QStringLiteral("Dark");
    };
    prompts.answer(ResultYes);
    form->action(QStringLiteral("Dark1"))->trigger();
    EXPECT_EQ(restarts, 1);
    // storedAtRestart takes 1 only when Dark was already on disk when the restart ran.
    EXPECT_TRUE(storedAtRestart);
}

TEST_F(AppearanceFormTest, AutomaticWhenTheDesktopMatchesTheLookInUseStoresWithoutAQuestion)
{
    writeSettings("Theme=Light\r\n");
    desktopDark = false;
    startForm();
    form->action(QStringLiteral("Automatic1"))->trigger();
    EXPECT_TRUE(prompts.calls().isEmpty());
    EXPECT_TRUE(checked("Automatic1"));
    EXPECT_FALSE(checked("Light1"));
    EXPECT_EQ(stored(keys::Theme), QStringLiteral("Auto"));
    EXPECT_EQ(restarts, 0);

    // The look in use already fits: Light is stored at once too.
    form->action(QStringLiteral("Light1"))->trigger();
    EXPECT_TRUE(prompts.calls().isEmpty());
    EXPECT_TRUE(checked("Light1"));
    EXPECT_EQ(stored(keys::Theme), QStringLiteral("Light"));
}

TEST_F(AppearanceFormTest, AutomaticAsksAgainWhenTheDesktopTurnedLightSinceTheStart)
{
    // The look is fixed at start. A desktop that turns light afterwards makes Automatic resolve to
    // light, which differs from the dark look in use, so the question comes.
    desktopDark = true;
    startForm();
    ASSERT_EQ(activeStyleName(), kDarkStyleName);
    desktopDark = false;
    prompts.answer(ResultNo);
    form->action(QStringLiteral("Automatic1"))->trigger();
    EXPECT_EQ(prompts.calls().size(), 1);
    // After No, Automatic stays checked because it was already the setting, and no Theme key is
    // written.
    EXPECT_TRUE(checked("Automatic1"));
    EXPECT_FALSE(storedHas(keys::Theme));

    // Dark is the look in use: choosing it needs no restart.
    form->action(QStringLiteral("Dark1"))->trigger();
    EXPECT_EQ(prompts.calls().size(), 1);
    EXPECT_TRUE(checked("Dark1"));
    EXPECT_EQ(stored(keys::Theme), QStringLiteral("Dark"));
}

TEST_F(AppearanceFormTest, UnsavedChangesAddTheWarningAndYesDiscardsThemWithoutAsking)
{
    startForm();
    form->RichEdit1->setFocus();
    QTest::keyClicks(form->RichEdit1, QStringLiteral("unsaved words"));
    ASSERT_TRUE(form->IsModified);
    prompts.answer(ResultYes);
    form->action(QStringLiteral("Dark1"))->trigger();
    ASSERT_EQ(prompts.calls().size(), 1); // no question about saving
    const ScriptedPrompts::Call &question = prompts.calls().first();
    EXPECT_EQ(question.message,
              QStringLiteral("Restart Application?\r\rWARNING: Unsaved changes will be discarded!"));
    EXPECT_EQ(question.caption, QStringLiteral("Warning"));
    EXPECT_EQ(question.type, DialogType::Warning);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(stored(keys::Theme), QStringLiteral("Dark"));
}

} // namespace
} // namespace bw

namespace bw {
namespace {

// The mean brightness of a picture's opaque pixels.
double inkBrightness(const QIcon &icon)
{
    // ARGB32 holds straight alpha, so alpha above 200 keeps the solid strokes and skips the
    // transparent background and the antialiased edges.
    const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 200) {
                sum += luminance(pixel);
                ++count;
            }
        }
    }
    // -1 marks a picture with no opaque pixel, which the assert in the test below rejects.
    return count ? sum / count : -1;
}

TEST_F(AppearanceFormTest, OurToolbarDrawingsAreDrawnLightUnderTheDarkLook)
{
    // The same SVG resource is drawn before and after applyDarkLook: dark strokes below 0.35
    // first, then light strokes above 0.7.
    const QString bold = QStringLiteral(":/icons/format-text-bold.svg");
    const double onLight = inkBrightness(drawingForLook(bold));
    ASSERT_GE(onLight, 0);
    EXPECT_LT(onLight, 0.35);
    applyDarkLook();
    const double onDark = inkBrightness(drawingForLook(bold));
    EXPECT_GT(onDark, 0.7);
}

} // namespace
} // namespace bw
