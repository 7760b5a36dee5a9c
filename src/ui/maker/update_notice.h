#pragma once

#include "ui/maker/maker_links.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;

namespace bw {

// TNewVer: the small notice at the top right corner of the screen that a new version is
// out. It unfolds 1 ms after creation, closes by itself after its countdown, and a click
// on its link opens the download page. A closed notice is hidden, not freed.
class TNewVer : public QWidget
{
    Q_OBJECT
public:
    TNewVer(MakerLinks links, QString latestVersion, QString latestVersionUrl, QWidget *mainWindow);

    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QToolButton *Button1 = nullptr;
    QTimer *TimerStart = nullptr;
    QTimer *TimerClose = nullptr;
    QTimer *TimerLink = nullptr;

    qint64 NoticeSecondsLeft = 11;

    void Label2Click();
    void TimerCloseTimer();
    void TimerLinkTimer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void TimerStartTimer();
    // The 100 ms unfolding from the centre line, and its reverse before hiding.
    void unfold();
    void fold();

    MakerLinks links;
    QString latestVersionUrl;
    QWidget *mainWindow;
    QPointer<QPropertyAnimation> opening;
};

} // namespace bw
