/*
 * Asks the desktop's settings portal on a D-Bus session bus for the appearance colour-scheme
 * value. Each DBusAppearancePortal opens a connection of its own under a unique name and drops it
 * when destroyed. colorScheme makes a blocking ReadOne call and falls back to Read only when the
 * portal reports that method unknown, and both calls share one time limit. sessionBusAddress finds
 * the bus address to pass to the constructor.
 */
#include "core/appearance/dbus_appearance_portal.h"

#include <QAtomicInt>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFileInfo>

namespace bw {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Read wraps the value in one more variant than ReadOne does.
QVariant unwrapVariants(QVariant value)
{
    // Loops rather than unwrapping once, so both the ReadOne reply and the more deeply wrapped
    // Read reply reduce to the plain number.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

struct PortalAnswer
{
    std::optional<uint> value;
    bool unknownMethod = false; // the portal is there but has no such method
};

PortalAnswer askPortal(QDBusConnection &bus, const QString &method, int timeoutMs)
{
    // A spent budget returns an empty answer with no call made, so when ReadOne took the whole
    // limit, Read is never tried.
    if (timeoutMs <= 0)
        return {};
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    call << kNamespace << kKey;
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {std::nullopt, reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")};
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    bool ok = false;
    const uint value = unwrapVariants(reply.arguments().constFirst()).toUInt(&ok);
    // A reply that does not convert to an unsigned number gives no value instead of 0, which would
    // read as NoPreference.
    return {ok ? std::optional<uint>(value) : std::nullopt, false};
}

} // namespace

QString sessionBusAddress()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString socket = runtime + QStringLiteral("/bus");
    // Used only when the socket file exists, so a runtime directory without a bus gives an empty
    // address.
    if (!runtime.isEmpty() && QFileInfo::exists(socket))
        return QStringLiteral("unix:path=") + socket;
    return QString();
}

DBusAppearancePortal::DBusAppearancePortal(const QString &busAddress, int timeout)
    : timeoutMs(timeout)
{
    static QAtomicInt counter;
    // The counter gives every instance a different name, so destroying one disconnects only its
    // own connection and never another's.
    connectionName = QStringLiteral("branchwise-appearance-%1").arg(counter.fetchAndAddRelaxed(1));
    QDBusConnection::connectToBus(busAddress, connectionName);
}

DBusAppearancePortal::~DBusAppearancePortal()
{
    QDBusConnection::disconnectFromBus(connectionName);
}

std::optional<uint> DBusAppearancePortal::colorScheme()
{
    QDBusConnection bus(connectionName);
    // The result of connectToBus is not checked; a failed connection shows up here and gives no
    // answer.
    if (!bus.isConnected())
        return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    const PortalAnswer answer = askPortal(bus, QStringLiteral("ReadOne"), timeoutMs);
    if (!answer.unknownMethod)
        return answer.value;
    // Portals before version 2 have only Read; whatever time is left goes to it.
    return askPortal(bus, QStringLiteral("Read"), timeoutMs - int(clock.elapsed())).value;
}

} // namespace bw
