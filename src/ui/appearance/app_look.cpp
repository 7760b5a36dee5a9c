/*
 * Builds the dark look and applies it at start-up. A fixed table gives each palette role an active
 * and a disabled colour, and darkPalette expands it. applyDarkLook installs Fusion with that
 * palette, and activeStyleName later tells the two looks apart by comparing the application
 * palette with a fresh darkPalette. applyStartupTheme reads the theme from the chosen data
 * folder's settings before any window exists.
 */
#include "ui/appearance/app_look.h"

#include "core/app/data_folder.h"
#include "core/app/settings_store.h"
#include "ui/app/app_form.h"

#include <QApplication>
#include <QStyleFactory>

namespace bw {
namespace {

struct RoleColours
{
    QPalette::ColorRole role;
    QColor active;
    QColor disabled;
};

// Slate greys; text a soft white, the disabled group a step closer to the background.
const RoleColours kDarkRoles[] = {
    {QPalette::Window, QColor(0x33, 0x3a, 0x44), QColor(0x33, 0x3a, 0x44)},
    {QPalette::WindowText, QColor(0xe6, 0xe9, 0xee), QColor(0x80, 0x87, 0x91)},
    {QPalette::Base, QColor(0x26, 0x2b, 0x33), QColor(0x2d, 0x33, 0x3b)},
    {QPalette::AlternateBase, QColor(0x2e, 0x34, 0x3d), QColor(0x30, 0x36, 0x3f)},
    {QPalette::Text, QColor(0xe6, 0xe9, 0xee), QColor(0x80, 0x87, 0x91)},
    {QPalette::PlaceholderText, QColor(0x93, 0x9a, 0xa5), QColor(0x6c, 0x73, 0x7d)},
    {QPalette::Button, QColor(0x3d, 0x45, 0x51), QColor(0x36, 0x3d, 0x47)},
    {QPalette::ButtonText, QColor(0xe6, 0xe9, 0xee), QColor(0x80, 0x87, 0x91)},
    {QPalette::BrightText, QColor(0xff, 0x6b, 0x6b), QColor(0xff, 0x6b, 0x6b)},
    {QPalette::Light, QColor(0x5a, 0x64, 0x72), QColor(0x4a, 0x52, 0x5e)},
    {QPalette::Midlight, QColor(0x4a, 0x53, 0x60), QColor(0x41, 0x49, 0x54)},
    {QPalette::Mid, QColor(0x2f, 0x35, 0x3e), QColor(0x2f, 0x35, 0x3e)},
    {QPalette::Dark, QColor(0x22, 0x27, 0x2e), QColor(0x22, 0x27, 0x2e)},
    {QPalette::Shadow, QColor(0x12, 0x14, 0x18), QColor(0x12, 0x14, 0x18)},
    {QPalette::Highlight, QColor(0x3b, 0x7b, 0xc4), QColor(0x45, 0x4d, 0x58)},
    {QPalette::HighlightedText, QColor(0xff, 0xff, 0xff), QColor(0x9a, 0xa1, 0xab)},
    {QPalette::Link, QColor(0x6c, 0xb4, 0xff), QColor(0x5a, 0x7a, 0x9c)},
    {QPalette::LinkVisited, QColor(0xb3, 0x9d, 0xf0), QColor(0x7d, 0x73, 0x9c)},
    {QPalette::ToolTipBase, QColor(0x1f, 0x23, 0x29), QColor(0x1f, 0x23, 0x29)},
    {QPalette::ToolTipText, QColor(0xe6, 0xe9, 0xee), QColor(0x80, 0x87, 0x91)},
};

} // namespace

QPalette darkPalette()
{
    // Starts from a default palette; only the roles listed in the table are overwritten.
    QPalette palette;
    for (const RoleColours &colours : kDarkRoles) {
        palette.setColor(QPalette::Active, colours.role, colours.active);
        // The inactive group takes the active colours, so a window that loses focus looks the same
        // as the focused one.
        palette.setColor(QPalette::Inactive, colours.role, colours.active);
        palette.setColor(QPalette::Disabled, colours.role, colours.disabled);
    }
    return palette;
}

void applyDarkLook()
{
    // If the Fusion style cannot be created, the current style stays and only the palette changes.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setPalette(darkPalette());
}

// The application's palette says which look is in use: only the dark look sets this one.
QString activeStyleName()
{
    // The comparison covers every group and role, so a palette changed anywhere after start-up
    // reads as the light look.
    return QApplication::palette() == darkPalette() ? QString(kDarkStyleName)
                                                     : QString(kLightStyleName);
}

ThemeDecision applyStartupTheme(const AppFormEnvironment &environment,
                                const std::function<bool()> &isDesktopDark)
{
    DataFolderInputs inputs = currentDataFolderInputs(environment.programFolder);
    // The environment's override is set on the inputs before chooseDataFolder picks the folder.
    // settings.ini is appended to its result without adding a separator.
    inputs.overrideFolder = environment.dataFolderOverride;
    const SettingsStore settings =
        SettingsStore::open(chooseDataFolder(inputs) + QStringLiteral("settings.ini"));
    const ThemeDecision decision = decideTheme(settings, isDesktopDark);
    // Only a dark decision changes anything; otherwise the desktop's own style and palette stay in
    // place.
    if (decision.dark)
        applyDarkLook();
    return decision;
}

} // namespace bw
