#pragma once

#include <QTreeView>

namespace bw {

// The outline's tree. It remembers when every entry is known to be expanded, so that
// expanding the whole outline again costs nothing: laying out a tree of 100,000 rows is
// most of what a search costs, and a user refining a search expands everything each
// time on an outline that is already open.
//
// The knowledge is dropped on anything that may hide an entry: a collapse, another
// model or a reset, a reordering, or rows with children arriving or moving closed.
// expandAll() and collapseAll() hide QTreeView's own so that every caller keeps it true;
// they are not virtual, so call them through this class.
class OutlineTreeView final : public QTreeView
{
    Q_OBJECT

public:
    explicit OutlineTreeView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;

    void expandAll();
    void collapseAll();

private:
    void forgetExpansion() { knownExpanded = false; }
    void rowsArrived(const QModelIndex &parent, int first, int last);

    bool knownExpanded = false;
};

} // namespace bw
