#pragma once

#include <QObject>

#include <functional>

class QScreen;

namespace bw {

class TAppForm;

// The main window comes back where it was left: position, size, maximized state and the
// outline pane's width are written whenever they change (once PlacementSavingEnabled is
// set) and restored at the next start.
//
// Qt sets and reads a window's position with its frame and its size without it, so
// "Left" and "Top" are the frame's corner and "Width" and "Height" the window's own
// size: what is written is exactly what the next start can apply. On Wayland a program
// can neither place its window nor learn where it is; the size, the maximized state and
// the pane width are kept all the same.
class WindowPlacementKeeper : public QObject
{
    Q_OBJECT
public:
    explicit WindowPlacementKeeper(TAppForm &form);

    void connectEvents();

    // Start-up, before the window is shown: the stored rectangle, or two thirds of the
    // primary screen centred on it.
    void PozisyonHatirla();
    void ApplyWindowPlacement(int height, int width, int top, int left);
    // About 10 ms after start: the stored maximized state and pane width, then saving on.
    void TimerFixTimer();

    void OnMove();
    void FormResize();
    void Splitter1Moved();
    void FormAfterMonitorDpiChanged();

    // The screens as the window sees them; tests describe their own.
    std::function<QList<QScreen *>()> screens;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Placement keys are written often and quietly: a failed flush keeps the values in
    // memory until the next one succeeds.
    void flushQuietly();

    TAppForm &form;
    bool screenChangeConnected = false;
};

} // namespace bw
