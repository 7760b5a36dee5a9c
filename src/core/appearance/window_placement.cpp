/*
 * Plans the main window's start-up rectangle from the stored Left, Top, Width and Height, and
 * records the window's position, size, state and splitter width back into the settings.
 * planStartPlacement falls back to a centred size when no position is stored, and moves a
 * rectangle that touches no screen onto the primary screen's available area. The record functions
 * only write to the store in memory; saving to disk is left to the store's flush.
 */
#include "core/appearance/window_placement.h"

#include "core/app/settings_keys.h"
#include "core/app/settings_store.h"

#include <algorithm>

namespace bw {
namespace {

bool meetsAnyScreen(const QRect &rect, const QList<QRect> &screens)
{
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QRect &screen) { return screen.intersects(rect); });
}

QRect centredOn(const QRect &area, QSize size)
{
    // A size larger than the area is cut down to fit it before centring, so the window never
    // starts bigger than the screen area.
    size = size.boundedTo(area.size());
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(area.center());
    return rect;
}

} // namespace

StartPlacement planStartPlacement(const SettingsStore &settings, const QRect &currentRect,
                                  const QRect &primaryScreen, const QRect &primaryAvailable,
                                  const QList<QRect> &screens)
{
    StartPlacement plan;
    // Both Left and Top are needed; otherwise the plan gives only a size, two thirds of the
    // primary screen, divided first: 1920x1080 gives 1280x720, and a width of 1000 gives 666.
    if (!hasKey(settings, keys::Left) || !hasKey(settings, keys::Top)) {
        plan.centredSize = QSize(primaryScreen.width() / 3 * 2, primaryScreen.height() / 3 * 2);
        return plan;
    }
    // Each missing or unreadable key falls back to the window's current geometry.
    const int left = readInt(settings, keys::Left, currentRect.left());
    const int top = readInt(settings, keys::Top, currentRect.top());
    const int width = readInt(settings, keys::Width, currentRect.width());
    const int height = readInt(settings, keys::Height, currentRect.height());
    QRect rect(left, top, width, height);
    if (!rect.isValid())
        rect.setSize(rect.size().expandedTo(QSize(1, 1)));
    // With no screens listed, the stored rectangle is used unchecked.
    if (!screens.isEmpty() && !meetsAnyScreen(rect, screens)) {
        rect = centredOn(primaryAvailable, rect.size());
        plan.movedOnScreen = true;
    }
    plan.rect = rect;
    return plan;
}

bool storedMaximized(const SettingsStore &settings)
{
    // Only the exact text "Maximized" counts; a missing key means normal.
    return readText(settings, keys::WindowState) == QLatin1String("Maximized");
}

std::optional<int> storedSplitter(const SettingsStore &settings)
{
    const int width = readInt(settings, keys::Splitter, 0);
    // A missing key reads as 0, so a zero or negative width means no stored splitter.
    return width > 0 ? std::optional<int>(width) : std::nullopt;
}

void recordMove(SettingsStore &settings, const QPoint &topLeft)
{
    // A move records only the position; the stored size keeps its last value.
    writeInt(settings, keys::Left, topLeft.x());
    writeInt(settings, keys::Top, topLeft.y());
}

void recordNormalBounds(SettingsStore &settings, const QRect &bounds)
{
    writeInt(settings, keys::Left, bounds.left());
    writeInt(settings, keys::Top, bounds.top());
    writeInt(settings, keys::Height, bounds.height());
    writeInt(settings, keys::Width, bounds.width());
    // Saving normal bounds also marks the state Normal, so the next start is not maximized.
    writeText(settings, keys::WindowState, QStringLiteral("Normal"));
}

void recordMaximized(SettingsStore &settings)
{
    writeText(settings, keys::WindowState, QStringLiteral("Maximized"));
}

void recordSplitter(SettingsStore &settings, int paneWidth)
{
    writeInt(settings, keys::Splitter, paneWidth);
}

} // namespace bw
