/*
 * Moves the main window to the tray on minimize. An event filter on the form notices the change to
 * the minimized state, checks the option, and then hides the window and shows the tray icon in a
 * deferred call. Clicking or double-clicking the icon hides it again and restores the window.
 */
#include "ui/appearance/system_tray.h"

#include "ui/app/app_form.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace bw {

SystemTray::SystemTray(TAppForm &owner) : QObject(&owner), form(owner)
{
    trayAvailable = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    TrayIcon1 = new QSystemTrayIcon(QApplication::windowIcon(), this);
    TrayIcon1->setObjectName(QStringLiteral("TrayIcon1"));
}

void SystemTray::connectEvents()
{
    form.installEventFilter(this);
    connect(TrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
        if (why == QSystemTrayIcon::Trigger || why == QSystemTrayIcon::DoubleClick)
            TrayIcon1Click();
    });
}

void SystemTray::applyAvailability()
{
    form.action(QStringLiteral("MinimizetoSystemTray1"))->setEnabled(trayAvailable());
}

bool SystemTray::minimizesToTray() const
{
    const QAction *option = form.action(QStringLiteral("MinimizetoSystemTray1"));
    // The tray is asked about again at each minimize, and a disabled item counts as off even when
    // it is checked.
    return option->isChecked() && option->isEnabled() && trayAvailable();
}

bool SystemTray::eventFilter(QObject *watched, QEvent *event)
{
    // The visibility check skips state changes of the window once it is hidden; the event is still
    // passed on, so the form handles it as usual.
    if (watched == &form && event->type() == QEvent::WindowStateChange &&
        (form.windowState() & Qt::WindowMinimized) && form.isVisible())
        ApplicationEvents1Minimize();
    return QObject::eventFilter(watched, event);
}

void SystemTray::ApplicationEvents1Minimize()
{
    if (!minimizesToTray())
        return;
    // Hiding inside the state change would fight the window system's own handling of it.
    QTimer::singleShot(0, &form, [this] {
        form.hide();
        TrayIcon1->setIcon(form.windowIcon());
        TrayIcon1->setToolTip(form.app.AppTitle);
        TrayIcon1->show();
    });
}

void SystemTray::TrayIcon1Click()
{
    TrayIcon1->hide();
    form.showNormal();
    form.raise();
    form.activateWindow();
}

} // namespace bw
