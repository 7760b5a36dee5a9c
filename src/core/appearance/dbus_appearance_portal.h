#pragma once

#include "core/appearance/desktop_dark_mode.h"

#include <QString>

namespace bw {

// The freedesktop settings portal, asked over D-Bus: ReadOne first, then the older Read
// for portals that lack it, both within one time limit.
class DBusAppearancePortal : public AppearancePortal
{
public:
    // Connects to the bus at `busAddress` ("unix:path=...") on a connection of its own.
    DBusAppearancePortal(const QString &busAddress, int timeoutMs);
    ~DBusAppearancePortal() override;
    DBusAppearancePortal(const DBusAppearancePortal &) = delete;
    DBusAppearancePortal &operator=(const DBusAppearancePortal &) = delete;

    std::optional<uint> colorScheme() override;

private:
    QString connectionName;
    int timeoutMs;
};

// The session bus of this login: DBUS_SESSION_BUS_ADDRESS, else the socket systemd
// keeps at $XDG_RUNTIME_DIR/bus; empty when neither exists.
QString sessionBusAddress();

} // namespace bw
