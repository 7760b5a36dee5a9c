/*
 * Drags a window with the mouse through event filters installed on the window and on chosen parts
 * of it.
 */
#include "ui/maker/window_dragger.h"

#include <QMouseEvent>
#include <QWidget>

namespace bw {

// Parented to the window, so the dragger lives exactly as long as the window does.
WindowDragger::WindowDragger(QWidget &target) : QObject(&target), window(target)
{
    watch(&target);
}

void WindowDragger::watch(QWidget *part) { part->installEventFilter(this); }

bool WindowDragger::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::RightButton) {
            dragging = true;
            last = mouse->globalPosition().toPoint();
        }
        break;
    }
    case QEvent::MouseMove:
        if (dragging) {
            const QPoint now = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            // Moves by the cursor's change since the last event: going from (100,50) to (110,48)
            // shifts the window 10 right and 2 up.
            window.move(window.pos() + (now - last));
            last = now;
        }
        break;
    case QEvent::MouseButtonRelease:
        dragging = false;
        break;
    default:
        break;
    }
    // The base result is returned, so the watched widgets still receive every mouse event.
    return QObject::eventFilter(watched, event);
}

} // namespace bw
