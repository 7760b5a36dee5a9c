#pragma once

#include "core/maker/letter_rain.h"
#include "ui/maker/maker_links.h"

#include <QDialog>
#include <QImage>

#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace bw {

class WindowDragger;

// TAboutBox: the product, its version and the maker, on black, with letters of "kel"
// falling behind the central panel. A double-click on the program icon slides the panel
// away to the right and shows a picture; a double-click on the picture brings it back.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    TAboutBox(MakerLinks links, QString programFolder, QWidget *parent = nullptr);

    // The monotonic clock of the Info menu's re-open guard, in milliseconds.
    std::function<qint64()> msecsNow;
    // Opens the Info menu at a screen position and returns when it closes; tests record.
    std::function<void(QMenu &, const QPoint &)> popupMenu;

    QWidget *Panel1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *VirtualImage1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label5 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QWidget *PanelEgg = nullptr;
    QLabel *ImageEgg = nullptr;
    QTimer *tmTimer = nullptr;
    QTimer *TimerEgg = nullptr;

    const LetterRain &rain() const { return letterRain; }
    const QImage &canvas() const { return outCanvas; }

    void BitBtn2Click();
    void Image1DblClick();
    void ImageEggDblClick();
    void LicensePrivacyPolicy1Click();
    void HighDPIImageYukle();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createMenu();
    void startAnimation();
    void resetField();
    void tmTimerTimer();
    void TimerEggTimer();

    MakerLinks links;
    QString programFolder;
    WindowDragger *dragger = nullptr;
    LetterRain letterRain;
    QImage outCanvas;
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    // The Info menu's last return, so the click that closed it does not reopen it.
    qint64 menuReturnedAt = -1;
    bool menuRemembered = false;
    bool screenWatched = false;
};

} // namespace bw
