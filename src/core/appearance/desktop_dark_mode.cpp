/*
 * Decides whether the desktop is dark: first from the portal's colour-scheme answer, then from the
 * GTK theme name. currentDarkModeSources gathers the inputs from the environment, and
 * isDesktopDark reads them in that order. gtkThemeNameFromSettings is a small reader for GTK's
 * settings.ini. IsWindowsDarkTheme connects all of this to a D-Bus portal that lives only for that
 * one call.
 */
#include "core/appearance/desktop_dark_mode.h"

#include "core/appearance/dbus_appearance_portal.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace bw {

DarkModeSources currentDarkModeSources(AppearancePortal *portal)
{
    DarkModeSources sources;
    sources.portal = portal;
    // GTK_THEME set to an empty value is still recorded; gtkThemeName then treats it as unset.
    if (qEnvironmentVariableIsSet("GTK_THEME"))
        sources.gtkThemeVariable = qEnvironmentVariable("GTK_THEME");
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty())
        configHome = QDir::homePath() + QStringLiteral("/.config");
    sources.gtkSettingsPath = configHome + QStringLiteral("/gtk-3.0/settings.ini");
    return sources;
}

bool gtkThemeNameIsDark(const QString &themeName)
{
    const QString name = themeName.trimmed();
    // The name is trimmed and compared without regard to case, so " ADWAITA-DARK " counts as dark.
    return name.endsWith(QLatin1String("-dark"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(":dark"), Qt::CaseInsensitive);
}

std::optional<QString> gtkThemeNameFromSettings(const QByteArray &iniText)
{
    bool inSettings = false;
    const QStringList lines = QString::fromUtf8(iniText).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // A header must read exactly "[Settings]" after trimming; every other header, in any
            // case, ends the group.
            inSettings = line == QLatin1String("[Settings]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inSettings || equals <= 0)
            continue;
        // The key must match exactly, and the first match wins even when its value is empty.
        if (line.left(equals).trimmed() == QLatin1String("gtk-theme-name")) {
            QString value = line.mid(equals + 1).trimmed();
            // One pair of surrounding double quotes is removed: "\"Adwaita-dark\"" gives
            // Adwaita-dark.
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return std::nullopt;
}

namespace {

std::optional<QString> gtkThemeName(const DarkModeSources &sources)
{
    // A non-blank GTK_THEME wins over the settings file, which is then not read.
    if (sources.gtkThemeVariable && !sources.gtkThemeVariable->trimmed().isEmpty())
        return sources.gtkThemeVariable;
    QFile file(sources.gtkSettingsPath);
    if (sources.gtkSettingsPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return gtkThemeNameFromSettings(file.readAll());
}

} // namespace

bool isDesktopDark(const DarkModeSources &sources)
{
    if (sources.portal) {
        const std::optional<uint> scheme = sources.portal->colorScheme();
        // Only the two explicit preferences decide; NoPreference, any other number or no answer
        // falls through to the GTK theme.
        if (scheme == AppearancePortal::PreferDark)
            return true;
        if (scheme == AppearancePortal::PreferLight)
            return false;
    }
    const std::optional<QString> theme = gtkThemeName(sources);
    return theme && gtkThemeNameIsDark(*theme);
}

bool IsWindowsDarkTheme(int timeoutMs)
{
    const QString address = sessionBusAddress();
    std::optional<DBusAppearancePortal> portal;
    if (!address.isEmpty())
        portal.emplace(address, timeoutMs);
    // The portal is destroyed on return, which disconnects its bus connection.
    return isDesktopDark(currentDarkModeSources(portal ? &*portal : nullptr));
}

} // namespace bw
