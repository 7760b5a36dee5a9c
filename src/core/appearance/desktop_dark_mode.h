#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace bw {

// The desktop's colour-scheme preference as the freedesktop settings portal gives it
// (namespace "org.freedesktop.appearance", key "color-scheme").
class AppearancePortal
{
public:
    enum ColorScheme : uint { NoPreference = 0, PreferDark = 1, PreferLight = 2 };

    virtual ~AppearancePortal() = default;
    // The value the portal answered, or nothing when there is no portal or it did not
    // answer in time.
    virtual std::optional<uint> colorScheme() = 0;
};

// Where the answer to "is the desktop dark?" comes from.
struct DarkModeSources
{
    AppearancePortal *portal = nullptr;    // null: no bus to ask
    std::optional<QString> gtkThemeVariable; // GTK_THEME, when set
    QString gtkSettingsPath;               // the user's gtk-3.0/settings.ini
};

// The sources of this process: GTK_THEME from the environment, the settings file under
// XDG_CONFIG_HOME (else ~/.config), and the given portal.
DarkModeSources currentDarkModeSources(AppearancePortal *portal);

// Dark when the portal prefers dark. When it prefers light, that holds. With no portal,
// no answer in time, or no preference, the GTK theme decides: GTK_THEME when set, else
// gtk-theme-name of the settings file; a name ending in "-dark" (or GTK_THEME's own
// ":dark" variant form) is dark. Everything else is light.
bool isDesktopDark(const DarkModeSources &sources);

// Whether a GTK theme name names a dark theme ("Adwaita-dark", "Adwaita:dark").
bool gtkThemeNameIsDark(const QString &themeName);

// gtk-theme-name from the [Settings] group of a GTK settings.ini; nothing when absent.
std::optional<QString> gtkThemeNameFromSettings(const QByteArray &iniText);

// The portal on this session's bus, asked with a limit of `timeoutMs`. No bus address
// known (DBUS_SESSION_BUS_ADDRESS unset and no $XDG_RUNTIME_DIR/bus): no portal is asked,
// and no bus daemon is launched to ask one.
bool IsWindowsDarkTheme(int timeoutMs = 200);

} // namespace bw
