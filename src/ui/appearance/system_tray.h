#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>

namespace bw {

class TAppForm;

// "Minimize to System Tray": with the option on, minimizing hides the window and shows
// the program's icon in the tray; a click on the icon brings the window back in the
// normal state. A desktop without a tray (plain GNOME) could never give the window back,
// so there the option is disabled and minimizing stays ordinary.
class SystemTray : public QObject
{
    Q_OBJECT
public:
    explicit SystemTray(TAppForm &form);

    void connectEvents();
    // Enables the menu item only where a tray exists; start-up calls it.
    void applyAvailability();

    void ApplicationEvents1Minimize();
    void TrayIcon1Click();

    QSystemTrayIcon *TrayIcon1 = nullptr;
    // Whether the desktop has a tray; tests answer for it.
    std::function<bool()> trayAvailable;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool minimizesToTray() const;

    TAppForm &form;
};

} // namespace bw
