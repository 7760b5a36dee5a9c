// The settings portal asked over a real D-Bus: a bus daemon of the test's own (never
// the user's session bus) and a stand-in portal serving the Settings interface on it.
#include "core/appearance/dbus_appearance_portal.h"
#include "core/appearance/desktop_dark_mode.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace bw {
namespace {

// Sets an environment variable for one scope and puts back what was there.
class ScopedVariable
{
public:
    // Notes whether the variable was set at all, because restoring must tell an unset variable
    // from an empty one.
    ScopedVariable(const char *name, const QByteArray &value)
        : name(name), wasSet(qEnvironmentVariableIsSet(name)), previous(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (wasSet)
            qputenv(name, previous);
        else
            qunsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; every use here passes a
    // string literal.
    const char *name;
    bool wasSet;
    QByteArray previous;
};

// The name the portal client looks up. Owning it on the private bus is what lets
// DBusAppearancePortal reach StandInPortal.
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");

// How the stand-in portal behaves.
enum class PortalKind {
    Current,  // ReadOne and Read
    Older,    // Read only: ReadOne is an unknown method
    Silent,   // takes the call and never answers
};

class StandInPortal : public QDBusVirtualObject
{
public:
    StandInPortal(PortalKind kind, uint scheme, std::atomic<int> &calls)
        : calls(calls), kind(kind), scheme(scheme)
    {}

    QString introspect(const QString &) const override { return QString(); }

    // Other interfaces return false and are left to Qt. For the Settings interface, every call is
    // counted first. Then Silent sends nothing, keys other than the appearance color-scheme get
    // NotFound, ReadOne is answered only by Current, and Read is answered by both other kinds.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != QLatin1String("org.freedesktop.portal.Settings"))
            return false;
        const QVariantList args = message.arguments();
        const bool appearanceKey = args.size() == 2 &&
                                   args[0].toString() == QLatin1String("org.freedesktop.appearance") &&
                                   args[1].toString() == QLatin1String("color-scheme");
        // Counted even when no reply follows, so the silent test can see that exactly one call
        // arrived.
        ++calls;
        if (kind == PortalKind::Silent)
            return true;
        if (!appearanceKey) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                     QStringLiteral("no such key")));
            return true;
        }
        if (message.member() == QLatin1String("ReadOne") && kind == PortalKind::Current) {
            // ReadOne's reply is one variant that holds the scheme.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(scheme))));
            return true;
        }
        if (message.member() == QLatin1String("Read")) {
            const QDBusVariant inner(scheme);
            // Read's reply is a variant whose content is another variant that holds the scheme, so
            // the client has to unwrap twice.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(inner)))));
            return true;
        }
        // This is reached by ReadOne on an Older portal. UnknownMethod makes the client retry with
        // Read, which is why that test counts two calls.
        connection.send(message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("no such method")));
        return true;
    }

    std::atomic<int> &calls;

private:
    PortalKind kind;
    uint scheme;
};

// The stand-in portal lives on a thread of its own: the portal client blocks the test's
// thread while it waits for the answer.
class PortalThread : public QThread
{
public:
    PortalThread(QString address, PortalKind kind, uint scheme)
        : address(std::move(address)), kind(kind), scheme(scheme)
    {}

    ~PortalThread() override
    {
        // quit() ends exec() in run(), and wait() blocks until run() has unregistered and
        // disconnected. When setup failed, run() has already returned without exec().
        quit();
        wait();
    }

    // ready is 0 while setting up, 1 once the service and object are registered, and -1 on
    // failure.
    bool registered() const { return ready.load() == 1; }
    bool finishedSetup() const { return ready.load() != 0; }
    int calls() const { return callCount.load(); }

protected:
    void run() override
    {
        {
            // Created here, so that calls are delivered on this thread.
            StandInPortal portal(kind, scheme, callCount);
            // The connection is named, so the same name can disconnect it when run() ends.
            QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("stand-in-portal"));
            const bool ok = bus.isConnected() && bus.registerService(kPortalService) &&
                            bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal);
            // Stored only after registration, so startPortal returns only once the service name is
            // on the bus.
            ready.store(ok ? 1 : -1);
            if (ok)
                exec();
            bus.unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        }
        // Outside the inner scope, so the local connection handle and the portal are gone before
        // the named connection is dropped.
        QDBusConnection::disconnectFromBus(QStringLiteral("stand-in-portal"));
    }

private:
    QString address;
    PortalKind kind;
    uint scheme;
    std::atomic<int> callCount{0};
    std::atomic<int> ready{0};
};

class PrivateBus : public testing::Test
{
protected:
    QProcess daemon;
    QString address;

    void SetUp() override
    {
        // Skips the test, rather than failing it, where dbus-daemon is not installed.
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        // --nofork keeps the daemon as this child process, so TearDown can terminate it.
        // --print-address=1 writes the bus address to standard output.
        daemon.start(program, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                               QStringLiteral("--print-address=1")});
        ASSERT_TRUE(daemon.waitForStarted());
        // Waits until a whole line is buffered. If nothing arrives in time, the address stays
        // empty and the assertion below prints the daemon's error output.
        while (!daemon.canReadLine() && daemon.waitForReadyRead(10000)) {
        }
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty()) << daemon.readAllStandardError().toStdString();
    }

    void TearDown() override
    {
        // A skipped test never started the daemon.
        if (daemon.state() != QProcess::NotRunning) {
            daemon.terminate();
            daemon.waitForFinished(5000);
        }
    }

    std::unique_ptr<PortalThread> startPortal(PortalKind kind, uint scheme)
    {
        auto thread = std::make_unique<PortalThread>(address, kind, scheme);
        thread->start();
        // Yields until run() has published its setup result. A failed setup is reported, but the
        // thread is still returned, and its destructor joins it.
        while (!thread->finishedSetup())
            QThread::yieldCurrentThread();
        EXPECT_TRUE(thread->registered());
        return thread;
    }
};

TEST_F(PrivateBus, CurrentPortalAnswersReadOne)
{
    auto portalThread = startPortal(PortalKind::Current, AppearancePortal::PreferDark);
    DBusAppearancePortal portal(address, 10000);
    // PreferDark comes back as 1, from the single ReadOne call.
    EXPECT_EQ(portal.colorScheme(), std::optional<uint>(1));
    EXPECT_EQ(portalThread->calls(), 1);
}

TEST_F(PrivateBus, OlderPortalIsAskedWithReadAndItsDoubleVariantUnwrapped)
{
    auto portalThread = startPortal(PortalKind::Older, AppearancePortal::PreferLight);
    DBusAppearancePortal portal(address, 10000);
    EXPECT_EQ(portal.colorScheme(), std::optional<uint>(2));
    // Two calls: ReadOne is rejected as unknown, then Read, whose double variant unwraps to 2.
    EXPECT_EQ(portalThread->calls(), 2);
}

TEST_F(PrivateBus, NoPortalOnTheBusGivesNoAnswer)
{
    DBusAppearancePortal portal(address, 10000);
    // Nothing owns the portal name on this bus, so there is no answer instead of an error.
    EXPECT_EQ(portal.colorScheme(), std::nullopt);
}

TEST_F(PrivateBus, PortalThatNeverAnswersGivesNoAnswerOnceTheLimitHasPassed)
{
    auto portalThread = startPortal(PortalKind::Silent, AppearancePortal::PreferDark);
    // A short limit keeps this test quick, because the portal never replies.
    DBusAppearancePortal portal(address, 300);
    EXPECT_EQ(portal.colorScheme(), std::nullopt);
    // The limit is shared: ReadOne used it all, so Read is not tried.
    EXPECT_EQ(portalThread->calls(), 1);
}

TEST_F(PrivateBus, IsWindowsDarkThemeAsksTheSessionBusPortal)
{
    auto portalThread = startPortal(PortalKind::Current, AppearancePortal::PreferDark);
    // Points the session bus at the private daemon for this test only.
    const ScopedVariable bus("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());
    // A light GTK theme, so a true result can only come from the portal's answer.
    const ScopedVariable gtkTheme("GTK_THEME", "Adwaita");
    EXPECT_TRUE(IsWindowsDarkTheme(10000));
    EXPECT_EQ(portalThread->calls(), 1);
}

TEST(SessionBus, AnAddressThatLeadsNowhereGivesNoAnswer)
{
    // A socket path that does not exist: connecting fails, and the result is no answer.
    DBusAppearancePortal portal(QStringLiteral("unix:path=/nonexistent/branchwise-test-bus"), 10000);
    EXPECT_EQ(portal.colorScheme(), std::nullopt);
}

} // namespace
} // namespace bw
