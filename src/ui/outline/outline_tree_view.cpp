#include "ui/outline/outline_tree_view.h"

namespace bw {

OutlineTreeView::OutlineTreeView(QWidget *parent) : QTreeView(parent)
{
    connect(this, &QTreeView::collapsed, this, &OutlineTreeView::forgetExpansion);
}

void OutlineTreeView::setModel(QAbstractItemModel *newModel)
{
    if (model())
        disconnect(model(), nullptr, this, nullptr);
    QTreeView::setModel(newModel);
    knownExpanded = false;
    if (!newModel)
        return;
    connect(newModel, &QAbstractItemModel::modelReset, this, &OutlineTreeView::forgetExpansion);
    connect(newModel, &QAbstractItemModel::layoutChanged, this, &OutlineTreeView::forgetExpansion);
    connect(newModel, &QAbstractItemModel::rowsInserted, this, &OutlineTreeView::rowsArrived);
    connect(newModel, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex &, int, int, const QModelIndex &parent, int row) {
                // A row moved down within its parent lands one above `row`.
                rowsArrived(parent, qMax(0, row - 1), row);
            });
}

void OutlineTreeView::expandAll()
{
    if (knownExpanded)
        return;
    // QTreeView expands and lays out every row in one pass. It records each row it
    // expands as an index the model must keep up to date through every insertion,
    // removal and move; the model's leaves say they never have children, so only the
    // entries that have some are recorded.
    QTreeView::expandAll();
    knownExpanded = true;
}

void OutlineTreeView::collapseAll()
{
    QTreeView::collapseAll();
    knownExpanded = false;
}

void OutlineTreeView::rowsArrived(const QModelIndex &parent, int first, int last)
{
    if (!knownExpanded)
        return;
    // A leaf that gets its first child shows it closed.
    if (parent.isValid() && !isExpanded(parent)) {
        knownExpanded = false;
        return;
    }
    last = qMin(last, model()->rowCount(parent) - 1);
    for (int row = first; row <= last; ++row) {
        const QModelIndex arrived = model()->index(row, 0, parent);
        if (model()->hasChildren(arrived) && !isExpanded(arrived)) {
            knownExpanded = false;
            return;
        }
    }
}

} // namespace bw
