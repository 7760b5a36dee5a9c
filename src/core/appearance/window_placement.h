#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

namespace bw {

class SettingsStore;

// Where the main window opens, computed from the stored keys and the screens present.
struct StartPlacement
{
    // Explicit placement: position of the window's top-left corner and its size.
    // Without one, `centredSize` is the size to open at, centred on the primary screen.
    std::optional<QRect> rect;
    QSize centredSize;
    // The stored rectangle lay on no present screen and was moved onto the primary one.
    bool movedOnScreen = false;
};

// PozisyonHatirla's decision. With both "Left" and "Top" stored, the stored rectangle;
// "Width" and "Height" (and a "Left" or "Top" that is not a number) default to the
// window's current value. A rectangle that meets no screen is moved onto the primary
// screen: same size as far as the screen's free area allows, centred there. Without
// "Left" or "Top" (first start): two thirds of the primary screen in each direction,
// integer division first, centred. "Width" and "Height" alone are ignored.
StartPlacement planStartPlacement(const SettingsStore &settings, const QRect &currentRect,
                                  const QRect &primaryScreen, const QRect &primaryAvailable,
                                  const QList<QRect> &screens);

// Whether "WindowState" asks to open maximized: exactly "Maximized".
bool storedMaximized(const SettingsStore &settings);
// The stored outline pane width when greater than 0.
std::optional<int> storedSplitter(const SettingsStore &settings);

// The writes of a running window. A move writes "Left" and "Top"; a resize in the
// normal state writes "Left", "Top", "Height", "Width" and "WindowState" = "Normal"; a
// resize in the maximized state writes only "WindowState" = "Maximized".
void recordMove(SettingsStore &settings, const QPoint &topLeft);
void recordNormalBounds(SettingsStore &settings, const QRect &bounds);
void recordMaximized(SettingsStore &settings);
void recordSplitter(SettingsStore &settings, int paneWidth);

} // namespace bw
