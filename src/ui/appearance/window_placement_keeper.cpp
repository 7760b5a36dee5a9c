/*
 * Restores the main window's placement at start-up and stores every change to it in SettingsIni.
 * PozisyonHatirla sizes and places the window before it is shown; TimerFixTimer later applies the
 * maximized state and the pane width and only then sets PlacementSavingEnabled. The move, resize
 * and splitter handlers do nothing until that flag is set, so the restore steps cannot overwrite
 * the stored values. The event filter on the form drives those handlers, and each record is
 * flushed at once.
 */
#include "ui/appearance/window_placement_keeper.h"

#include "core/appearance/window_placement.h"
#include "ui/app/app_form.h"
#include "ui/editor/editing_commands.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QWindow>

namespace bw {

WindowPlacementKeeper::WindowPlacementKeeper(TAppForm &owner) : QObject(&owner), form(owner)
{
    // Defaults to the real screens; tests replace this function.
    screens = [] { return QGuiApplication::screens(); };
}

void WindowPlacementKeeper::connectEvents()
{
    form.installEventFilter(this);
    connect(form.TimerFix, &QTimer::timeout, this, &WindowPlacementKeeper::TimerFixTimer);
    connect(form.Splitter1, &QSplitter::splitterMoved, this, &WindowPlacementKeeper::Splitter1Moved);
}

bool WindowPlacementKeeper::eventFilter(QObject *watched, QEvent *event)
{
    // Only the form's own events are handled, and every event is passed on, so none is consumed
    // here.
    if (watched == &form) {
        switch (event->type()) {
        case QEvent::Move:
            OnMove();
            break;
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            FormResize();
            break;
        case QEvent::Show:
            Splitter1Moved();
            // The window handle may not exist before the first show; the flag makes the
            // screenChanged connection happen only once.
            if (!screenChangeConnected && form.windowHandle()) {
                screenChangeConnected = true;
                connect(form.windowHandle(), &QWindow::screenChanged, this,
                        &WindowPlacementKeeper::FormAfterMonitorDpiChanged);
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowPlacementKeeper::PozisyonHatirla()
{
    const QList<QScreen *> present = screens();
    QScreen *primary = QGuiApplication::primaryScreen();
    // Without a primary screen the first screen is used; with no screens at all the window keeps
    // its default placement.
    if (!primary && !present.isEmpty())
        primary = present.constFirst();
    if (!primary)
        return;
    QList<QRect> areas;
    for (QScreen *screen : present)
        areas << screen->geometry();
    const StartPlacement plan =
        planStartPlacement(form.SettingsIni, QRect(form.pos(), form.size()), primary->geometry(),
                           primary->availableGeometry(), areas);
    if (plan.rect) {
        ApplyWindowPlacement(plan.rect->height(), plan.rect->width(), plan.rect->top(),
                             plan.rect->left());
        return;
    }
    // The centred size is placed around the centre of the primary screen's full geometry; e.g. a
    // size of 1280 x 720 on a 1920 x 1080 screen at the origin gives a top-left corner of (320,
    // 180).
    form.resize(plan.centredSize);
    QRect centred(QPoint(0, 0), plan.centredSize);
    centred.moveCenter(primary->geometry().center());
    form.move(centred.topLeft());
}

void WindowPlacementKeeper::ApplyWindowPlacement(int height, int width, int top, int left)
{
    // The normal rectangle: Qt keeps it as the one to come back to after maximizing.
    form.move(left, top);
    form.resize(width, height);
}

void WindowPlacementKeeper::TimerFixTimer()
{
    // Stopping first makes the timer act only once.
    form.TimerFix->stop();
    if (storedMaximized(form.SettingsIni))
        form.setWindowState(form.windowState() | Qt::WindowMaximized);
    if (const std::optional<int> pane = storedSplitter(form.SettingsIni)) {
        const int total = form.Splitter1->width();
        // The pane gets its stored width and the other side the rest less the handle, at least 1;
        // e.g. a width of 1000, a pane of 300 and a handle of 5 give {300, 695}.
        form.Splitter1->setSizes({*pane, std::max(1, total - *pane - form.Splitter1->handleWidth())});
        Splitter1Moved();
    }
    form.PlacementSavingEnabled = true;
}

void WindowPlacementKeeper::OnMove()
{
    if (!form.PlacementSavingEnabled)
        return;
    recordMove(form.SettingsIni, form.pos());
    flushQuietly();
}

void WindowPlacementKeeper::FormResize()
{
    if (!form.PlacementSavingEnabled)
        return;
    const Qt::WindowStates state = form.windowState();
    // A maximized window records only that state, leaving the normal bounds as they were; a
    // minimized or full-screen one records nothing.
    if (state & Qt::WindowMaximized)
        recordMaximized(form.SettingsIni);
    else if (!(state & (Qt::WindowMinimized | Qt::WindowFullScreen)))
        recordNormalBounds(form.SettingsIni, QRect(form.pos(), form.size()));
    flushQuietly();
}

// The Add and Delete buttons share their row half and half through its layout; what is
// left here is storing the pane width.
void WindowPlacementKeeper::Splitter1Moved()
{
    if (!form.PlacementSavingEnabled)
        return;
    // Panel1's width is what TimerFixTimer gives back to the splitter's first pane.
    recordSplitter(form.SettingsIni, form.Panel1->width());
    flushQuietly();
}

void WindowPlacementKeeper::FormAfterMonitorDpiChanged()
{
    // After the window moves to another screen the font box is adjusted, then the pane width is
    // recorded again.
    form.editingCommands->FontComboBoxDuzelt();
    Splitter1Moved();
}

void WindowPlacementKeeper::flushQuietly() { form.SettingsIni.flush(); }

} // namespace bw
