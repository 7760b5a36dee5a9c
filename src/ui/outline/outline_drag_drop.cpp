#include "ui/outline/outline_drag_drop.h"

#include "ui/app/app_form.h"
#include "core/document/outline_item_model.h"
#include "core/outline/drop_placement.h"
#include "ui/outline/rearrange_commands.h"

#include <QDropEvent>
#include <QTreeView>

namespace bw {

OutlineDragDrop::OutlineDragDrop(TAppForm &owner) : form(owner) {}

void OutlineDragDrop::attach()
{
    QTreeView *tree = form.TreeView1;
    tree->setDragEnabled(true);
    tree->setDragDropMode(QAbstractItemView::DragDrop);
    // The drop is ours, not the model's: the view's own indicator would promise other
    // placements than the ones a drop makes.
    tree->setDropIndicatorShown(false);
    tree->viewport()->installEventFilter(this);
}

bool OutlineDragDrop::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched != form.TreeView1->viewport() ||
        (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
        return QObject::eventFilter(watched, event);
    auto *drop = static_cast<QDropEvent *>(event);
    // Files dragged from elsewhere go on to the window, which opens them.
    if (drop->source() != form.TreeView1)
        return QObject::eventFilter(watched, event);
    // A copy, as far as the view knows: a move would make it remove the dragged rows.
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        TreeView1DragDrop(drop->position().toPoint());
    return true;
}

DropArea OutlineDragDrop::areaAt(const QPoint &point, Entry **entry) const
{
    QTreeView *tree = form.TreeView1;
    *entry = nullptr;
    if (!tree->viewport()->rect().contains(point))
        return DropArea::Elsewhere;
    const QModelIndex index = tree->indexAt(point);
    if (!index.isValid()) {
        // Below the last row; a point beside a row always finds that row.
        return DropArea::BelowLastEntry;
    }
    *entry = form.outlineModel->entryFor(index);
    // The view places the item (picture and title) right of its indentation; the expand
    // button, if any, takes the last indentation step before it.
    const QRect item = tree->visualRect(index);
    RowSpans spans;
    spans.buttonRight = item.left();
    const bool hasButton = form.outline.childCount(*entry) > 0;
    spans.buttonLeft = hasButton ? item.left() - tree->indentation() : item.left();
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.font = tree->font();
    option.decorationSize = tree->iconSize().isValid() ? tree->iconSize() : QSize(16, 16);
    option.features |= QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasDisplay;
    spans.labelRight =
        item.left() + tree->itemDelegateForIndex(index)->sizeHint(option, index).width();
    return dropAreaInRow(point.x(), spans);
}

void OutlineDragDrop::TreeView1DragDrop(const QPoint &point)
{
    Entry *selected = form.selectedEntry();
    if (!selected)
        return;
    Entry *atPoint = nullptr;
    const DropArea area = areaAt(point, &atPoint);
    RearrangeCommands::showMove(form, dropEntry(form.outline, selected, area, atPoint));
}

} // namespace bw
