#pragma once

#include "core/document/sibling_storage.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace bw {

class Outline;

// One entry of the outline: a title, its place in the tree and its content (the RTF
// body, kept as the text of its lines, see content_lines.h). The object is the
// entry's identity; two entries may carry the same title.
class Entry final
{
public:
    const QString &title() const { return titleText; }
    void setTitle(const QString &title);

    // The content as its lines joined, each followed by CR LF.
    const QString &contentText() const { return content; }
    QStringList contentLines() const;
    // Splits `text` into lines by the content rules and keeps their joined form.
    void setContentText(QString text);
    void setContentLines(const QStringList &lines);

    Entry *parent() const { return parentEntry; }
    int childCount() const { return int(children.size()); }
    Entry *child(int row) const { return children[size_t(row)].get(); }
    // Position among its siblings (the top level counts as siblings too).
    int row() const { return rowInParent; }

    // Entries come from a pool of their own (see entry_pool.h).
    static void *operator new(std::size_t size);
    static void operator delete(void *block) noexcept;

private:
    friend class Outline;
    explicit Entry(Outline &owner) : outline(&owner) {}

    // The tree's links first: walking a large outline (a view laying out its rows, a
    // model asked for parents) reads these alone, and they share one cache line.
    Entry *parentEntry = nullptr;
    Siblings children;
    int rowInParent = 0;
    // Pre-order position and depth, valid while the outline's order cache is.
    mutable int preorderIndex = -1;
    mutable int depth = 0;
    Outline *outline;
    QString titleText;
    QString content;
};

// Told about changes before and after they happen, so a view model can follow.
class OutlineObserver
{
public:
    virtual ~OutlineObserver() = default;
    virtual void aboutToInsert(Entry *parent, int row) = 0;
    virtual void inserted(Entry *parent, int row) = 0;
    virtual void aboutToRemove(Entry *parent, int row) = 0;
    virtual void removed() = 0;
    virtual void aboutToMove(Entry *oldParent, int oldRow, Entry *newParent, int newRow) = 0;
    virtual void moved() = 0;
    virtual void aboutToReset() = 0;
    virtual void reset() = 0;
    // Sibling lists are about to be reordered, or have been, with the same entries under
    // the same parents: one notice for any number of lists.
    virtual void aboutToRearrange() = 0;
    virtual void rearranged() = 0;
    virtual void titleChanged(Entry *entry) = 0;
};

// An ordered forest of entries: any number of top-level entries, each with an ordered
// list of children, to any depth. Depth is never limited by the call stack: every
// walk here is iterative, so a file of a million nested entries is just data.
class Outline
{
public:
    Outline();
    ~Outline();
    Outline(const Outline &) = delete;
    Outline &operator=(const Outline &) = delete;

    // Number of entries in the whole outline.
    int count() const { return entryCount; }
    bool isEmpty() const { return entryCount == 0; }

    int topLevelCount() const { return int(roots.size()); }
    Entry *topLevelEntry(int row) const { return roots[size_t(row)].get(); }
    int childCount(const Entry *parent) const;
    Entry *childAt(const Entry *parent, int row) const;

    // The entry at a pre-order position (0 = the first top-level entry), or null.
    Entry *entryAt(int absoluteIndex) const;
    // The entry's pre-order position.
    int indexOf(const Entry *entry) const;
    // 0 for a top-level entry, the parent's level plus 1 otherwise.
    int levelOf(const Entry *entry) const;
    // Neighbours in outline (pre-) order; null past either end.
    Entry *next(const Entry *entry) const;
    Entry *previous(const Entry *entry) const;
    // The entry and its descendants.
    int subtreeSize(const Entry *entry) const;
    bool isAncestorOf(const Entry *ancestor, const Entry *entry) const;
    // Last entry of the outline in pre-order, or null.
    Entry *lastEntry() const;

    // Creates an entry at `row` under `parent` (null: the top level); -1 appends.
    Entry *insertEntry(Entry *parent, int row, const QString &title = {});
    Entry *appendEntry(Entry *parent, const QString &title = {});
    // Removes the entry with all its descendants.
    void removeEntry(Entry *entry);
    // Moves the entry with its subtree to `row` among the children of `newParent` (row
    // counted after the entry has been taken out; -1 appends). Refuses (returns false)
    // to move an entry into its own subtree.
    bool moveEntry(Entry *entry, Entry *newParent, int row);
    void clear();

    // Puts the children of `parent` (null: the top level) in the order of `entries`,
    // which must hold exactly those children. Unlike a move per entry, the observer hears
    // of it once, as a rearrangement, so a view follows a sort of ten thousand siblings
    // at the cost of one relayout. Nests inside a Rearrangement.
    void reorderChildren(Entry *parent, const std::vector<Entry *> &entries);

    void setObserver(OutlineObserver *observer) { watcher = observer; }

private:
    friend class Entry;
    friend class OutlineBuilder;
    friend class Rearrangement;

    Siblings &siblingsOf(Entry *parent);
    const Siblings &siblingsOf(const Entry *parent) const;
    static void renumberRows(Siblings &siblings, size_t from);
    void invalidateOrder() { orderValid = false; }
    void ensureOrder() const;
    void notifyTitleChanged(Entry *entry);
    void destroyAll();
    // Appends an entry without notifying or invalidating more than needed; for readers.
    Entry *appendFast(Entry *parent, QString title, QString content);

    Siblings roots;
    int entryCount = 0;
    OutlineObserver *watcher = nullptr;
    mutable std::vector<Entry *> order;
    mutable bool orderValid = true;
    int rearrangeDepth = 0;
};

// Gathers every reorderChildren() made while it lives into one notice to the observer,
// as a recursive sort needs.
class Rearrangement
{
public:
    explicit Rearrangement(Outline &outline);
    ~Rearrangement();
    Rearrangement(const Rearrangement &) = delete;
    Rearrangement &operator=(const Rearrangement &) = delete;

private:
    Outline &target;
};

// Rebuilds a tree from (level, title, content) records in pre-order, placing each by
// the level rule of the document file: relative to the previously placed entry.
//
// The builder empties the outline when it is made and tells the observer about the
// whole rebuild once, when it is destroyed, so a view is reset once, not per entry.
class OutlineBuilder
{
public:
    explicit OutlineBuilder(Outline &outline);
    ~OutlineBuilder();
    OutlineBuilder(const OutlineBuilder &) = delete;
    OutlineBuilder &operator=(const OutlineBuilder &) = delete;

    // Places one record; false when the level would climb above the top level (a
    // negative level on any record but the first).
    bool addNodeAtLevel(int storedLevel, QString title, QString content);

private:
    Outline &target;
    Entry *previous = nullptr;
    int previousLevel = 0;
};

} // namespace bw
