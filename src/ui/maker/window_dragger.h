#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace bw {

// Moves a borderless or tool window with the mouse: a press with any button but the
// right one on a watched part starts, each move shifts the window by the cursor's
// movement since the last position, the release ends it.
class WindowDragger : public QObject
{
public:
    explicit WindowDragger(QWidget &window);

    // Lets `part` start a drag too (labels, pictures, panels of the window).
    void watch(QWidget *part);

    bool isDragging() const { return dragging; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &window;
    bool dragging = false;
    QPoint last; // the cursor on the screen at the last press or move
};

} // namespace bw
