#include "core/document/outline_item_model.h"

namespace bw {

OutlineItemModel::OutlineItemModel(Outline &source, QObject *parent)
    : QAbstractItemModel(parent), outline(source)
{
    outline.setObserver(this);
}

OutlineItemModel::~OutlineItemModel() { outline.setObserver(nullptr); }

Entry *OutlineItemModel::entryFor(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Entry *>(index.internalPointer()) : nullptr;
}

QModelIndex OutlineItemModel::indexFor(const Entry *entry) const
{
    return entry ? createIndex(entry->row(), 0, const_cast<Entry *>(entry)) : QModelIndex();
}

void OutlineItemModel::setDisabledEntries(std::unordered_set<const Entry *> entries)
{
    disabled = std::move(entries);
}

QModelIndex OutlineItemModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0)
        return {};
    Entry *child = outline.childAt(entryFor(parent), row);
    return child ? createIndex(row, 0, child) : QModelIndex();
}

QModelIndex OutlineItemModel::parent(const QModelIndex &child) const
{
    const Entry *entry = entryFor(child);
    return entry ? indexFor(entry->parent()) : QModelIndex();
}

int OutlineItemModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return outline.childCount(entryFor(parent));
}

int OutlineItemModel::columnCount(const QModelIndex &) const { return 1; }

QVariant OutlineItemModel::data(const QModelIndex &index, int role) const
{
    const Entry *entry = entryFor(index);
    if (entry && (role == Qt::DisplayRole || role == Qt::EditRole))
        return entry->title();
    if (entry && role == Qt::DecorationRole && !entryIcon.isNull())
        return entryIcon;
    return {};
}

bool OutlineItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Entry *entry = entryFor(index);
    if (!entry || role != Qt::EditRole)
        return false;
    entry->setTitle(value.toString());
    return true;
}

Qt::ItemFlags OutlineItemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    const Entry *entry = entryFor(index);
    Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
                          Qt::ItemIsDropEnabled;
    // The tree skips a leaf when it expands or lays out the outline; the answer is asked
    // afresh each time, so an entry that gains a child loses it at once.
    if (entry->childCount() == 0)
        shown |= Qt::ItemNeverHasChildren;
    return isEntryDisabled(entry) ? shown : shown | Qt::ItemIsEnabled;
}

void OutlineItemModel::aboutToInsert(Entry *parent, int row)
{
    beginInsertRows(indexFor(parent), row, row);
}

void OutlineItemModel::inserted(Entry *, int) { endInsertRows(); }

void OutlineItemModel::aboutToRemove(Entry *parent, int row)
{
    beginRemoveRows(indexFor(parent), row, row);
}

void OutlineItemModel::removed() { endRemoveRows(); }

void OutlineItemModel::aboutToMove(Entry *oldParent, int oldRow, Entry *newParent, int newRow)
{
    // Qt counts the destination before the row is taken out.
    const int destination = oldParent == newParent && newRow >= oldRow ? newRow + 1 : newRow;
    beginMoveRows(indexFor(oldParent), oldRow, oldRow, indexFor(newParent), destination);
}

void OutlineItemModel::moved() { endMoveRows(); }

void OutlineItemModel::aboutToReset()
{
    beginResetModel();
    // The entries are going; a new entry may later reuse an address.
    disabled.clear();
}

void OutlineItemModel::reset() { endResetModel(); }

void OutlineItemModel::aboutToRearrange()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Every entry stays under its parent, so a kept index (the views' expanded entries, the
// selection, the current entry) follows its entry to the entry's new row. Only the ones
// whose row changed are handed over: each one handed over is taken out of the model's
// table of kept indexes and put back, and a large outline keeps tens of thousands.
void OutlineItemModel::rearranged()
{
    QModelIndexList before;
    QModelIndexList after;
    for (const QModelIndex &index : persistentIndexList()) {
        const Entry *entry = entryFor(index);
        if (index.row() == entry->row())
            continue;
        before.push_back(index);
        after.push_back(indexFor(entry));
    }
    if (!before.isEmpty())
        changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void OutlineItemModel::titleChanged(Entry *entry)
{
    const QModelIndex index = indexFor(entry);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
}

} // namespace bw
