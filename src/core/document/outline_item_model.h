#pragma once

#include "core/document/outline.h"

#include <QAbstractItemModel>
#include <QIcon>

#include <unordered_set>

namespace bw {

// Shows an Outline to Qt's item views. It is a view of the outline, not a copy: every
// change made to the outline reaches the view through the observer calls.
class OutlineItemModel : public QAbstractItemModel, private OutlineObserver
{
    Q_OBJECT
public:
    explicit OutlineItemModel(Outline &outline, QObject *parent = nullptr);
    ~OutlineItemModel() override;

    Entry *entryFor(const QModelIndex &index) const;
    // The one picture every entry shows.
    void setEntryIcon(const QIcon &icon) { entryIcon = icon; }
    QModelIndex indexFor(const Entry *entry) const;
    // Entries shown greyed out and not selectable, as search shows those that do not
    // match; an empty set shows every entry normally. Views repaint to show a change.
    void setDisabledEntries(std::unordered_set<const Entry *> entries);
    bool isEntryDisabled(const Entry *entry) const { return disabled.count(entry) != 0; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    void aboutToInsert(Entry *parent, int row) override;
    void inserted(Entry *parent, int row) override;
    void aboutToRemove(Entry *parent, int row) override;
    void removed() override;
    void aboutToMove(Entry *oldParent, int oldRow, Entry *newParent, int newRow) override;
    void moved() override;
    void aboutToReset() override;
    void reset() override;
    void aboutToRearrange() override;
    void rearranged() override;
    void titleChanged(Entry *entry) override;

    Outline &outline;
    QIcon entryIcon;
    std::unordered_set<const Entry *> disabled;
};

} // namespace bw
