#pragma once

#include <QObject>
#include <QPoint>

namespace bw {

class TAppForm;
enum class DropArea;
class Entry;

// Drag and drop of entries within the outline. The outline starts the drag itself;
// this takes the drop: on an entry the dragged entry becomes its last child, below the
// last entry it goes to the end of the top level, in the indentation left of an entry
// it goes before that entry, and anywhere else nothing happens. The dragged entry is
// the selected one, and it stays selected.
class OutlineDragDrop : public QObject
{
    Q_OBJECT
public:
    explicit OutlineDragDrop(TAppForm &form);

    // Turns dragging on and starts watching the outline's drops.
    void attach();

    // Drops the selected entry at `point` of the outline's viewport.
    void TreeView1DragDrop(const QPoint &point);
    // What lies at `point` of the viewport, and the entry of that row, if any.
    DropArea areaAt(const QPoint &point, Entry **entry) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TAppForm &form;
};

} // namespace bw
