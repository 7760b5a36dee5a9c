/*
 * Keeps an outline as a forest whose sibling lists own their entries, while each entry keeps a
 * parent pointer and its row. Pre-order positions and depths are computed lazily into the `order`
 * cache. Structural edits invalidate that cache, and `appendFast` extends a valid cache in place.
 * Each public edit is bracketed by before and after observer calls. `Rearrangement` counts nesting
 * so only the outermost one notifies. `OutlineBuilder` wraps a bulk load in a single reset and
 * places each record relative to the one before it.
 */
#include "core/document/outline.h"

#include "core/document/content_lines.h"
#include "core/document/entry_pool.h"

#include <algorithm>

namespace bw {

// `Entry` is final, so `size` is always `sizeof(Entry)`, which keeps the pool's rule that every
// request has one size.
void *Entry::operator new(std::size_t size) { return EntryPool::allocate(size); }

void Entry::operator delete(void *block) noexcept { EntryPool::release(block); }

namespace {

// Destroys a subtree without recursion: a deep chain would otherwise overflow the
// stack through nested destructors.
void destroyIteratively(Siblings &&entries,
                        Siblings &(*childrenOf)(Entry &))
{
    // Takes ownership of the whole list, so the caller's list is left empty and each entry is
    // destroyed in this loop, never inside another entry's destructor.
    Siblings pending = std::move(entries);
    while (!pending.empty()) {
        std::unique_ptr<Entry> entry = std::move(pending.back());
        pending.pop_back();
        auto &children = childrenOf(*entry);
        for (auto &child : children)
            pending.push_back(std::move(child));
        // The moved-from pointers are null; clearing leaves the entry's destructor nothing to walk
        // when `entry` dies at the end of this iteration.
        children.clear();
    }
}

} // namespace

// ---- Entry ----

void Entry::setTitle(const QString &title)
{
    // An unchanged title returns early, so the observer hears of real changes only.
    if (titleText == title)
        return;
    titleText = title;
    outline->notifyTitleChanged(this);
}

QStringList Entry::contentLines() const { return splitContentLines(content); }

void Entry::setContentText(QString text) { content = canonicalContentText(std::move(text)); }

void Entry::setContentLines(const QStringList &lines) { content = joinContentLines(lines); }

// ---- Outline ----

Outline::Outline() = default;

Outline::~Outline() { destroyAll(); }

Siblings &Outline::siblingsOf(Entry *parent)
{
    return parent ? parent->children : roots;
}

const Siblings &Outline::siblingsOf(const Entry *parent) const
{
    return parent ? parent->children : roots;
}

void Outline::renumberRows(Siblings &siblings, size_t from)
{
    // Only rows from `from` on shift after an insert or erase there; earlier rows keep their
    // numbers.
    for (size_t i = from; i < siblings.size(); ++i)
        siblings[i]->rowInParent = int(i);
}

int Outline::childCount(const Entry *parent) const { return int(siblingsOf(parent).size()); }

Entry *Outline::childAt(const Entry *parent, int row) const
{
    const auto &siblings = siblingsOf(parent);
    // An out-of-range row yields null instead of indexing past the list, which the item model's
    // `index()` relies on.
    return row >= 0 && size_t(row) < siblings.size() ? siblings[size_t(row)].get() : nullptr;
}

void Outline::ensureOrder() const
{
    if (orderValid)
        return;
    order.clear();
    // The cache will hold exactly `entryCount` pointers, so this reservation avoids any
    // reallocation.
    order.reserve(size_t(entryCount));
    // Iterative pre-order walk, each entry followed by its descendants.
    std::vector<std::pair<const Siblings *, size_t>> stack;
    stack.push_back({&roots, 0});
    while (!stack.empty()) {
        // These bindings refer into the stack's last frame; `next` is advanced before the push
        // below, which may reallocate and leave them dangling, so nothing may use them after that
        // push.
        auto &[siblings, next] = stack.back();
        if (next >= siblings->size()) {
            stack.pop_back();
            continue;
        }
        Entry *entry = (*siblings)[next++].get();
        entry->preorderIndex = int(order.size());
        // The roots' frame alone gives depth 0; a child of a root is reached with two frames on
        // the stack, so its depth is 1.
        entry->depth = int(stack.size()) - 1;
        order.push_back(entry);
        if (!entry->children.empty())
            stack.push_back({&entry->children, 0});
    }
    orderValid = true;
}

Entry *Outline::entryAt(int absoluteIndex) const
{
    // The bounds check needs no cache, because `entryCount` always equals the size the cache will
    // have.
    if (absoluteIndex < 0 || absoluteIndex >= entryCount)
        return nullptr;
    ensureOrder();
    return order[size_t(absoluteIndex)];
}

int Outline::indexOf(const Entry *entry) const
{
    if (!entry)
        return -1;
    ensureOrder();
    // A null entry gives -1, so `next(nullptr)` returns `entryAt(0)`, the first entry.
    return entry->preorderIndex;
}

int Outline::levelOf(const Entry *entry) const
{
    ensureOrder();
    return entry->depth;
}

Entry *Outline::next(const Entry *entry) const { return entryAt(indexOf(entry) + 1); }

Entry *Outline::previous(const Entry *entry) const
{
    const int index = indexOf(entry);
    return index > 0 ? entryAt(index - 1) : nullptr;
}

int Outline::subtreeSize(const Entry *entry) const
{
    // Counts the entry itself: an entry with two leaf children gives 3.
    int size = 0;
    std::vector<const Entry *> pending{entry};
    while (!pending.empty()) {
        const Entry *current = pending.back();
        pending.pop_back();
        ++size;
        for (const auto &child : current->children)
            pending.push_back(child.get());
    }
    return size;
}

bool Outline::isAncestorOf(const Entry *ancestor, const Entry *entry) const
{
    // The walk starts at the parent, so no entry is its own ancestor, and a null entry gives
    // false.
    for (const Entry *e = entry ? entry->parentEntry : nullptr; e; e = e->parentEntry) {
        if (e == ancestor)
            return true;
    }
    return false;
}

Entry *Outline::lastEntry() const { return entryAt(entryCount - 1); }

Entry *Outline::insertEntry(Entry *parent, int row, const QString &title)
{
    auto &siblings = siblingsOf(parent);
    // A negative or too-large row appends: with 3 siblings, row 7 or -1 gives position 3.
    const size_t at = row < 0 || size_t(row) > siblings.size() ? siblings.size() : size_t(row);
    if (watcher)
        watcher->aboutToInsert(parent, int(at));
    // The entry is created only after `aboutToInsert`, so the observer sees the row count before
    // the change.
    auto entry = std::unique_ptr<Entry>(new Entry(*this));
    entry->parentEntry = parent;
    entry->titleText = title;
    Entry *raw = entry.get();
    siblings.insert(siblings.begin() + std::ptrdiff_t(at), std::move(entry));
    renumberRows(siblings, at);
    ++entryCount;
    invalidateOrder();
    if (watcher)
        watcher->inserted(parent, int(at));
    return raw;
}

Entry *Outline::appendEntry(Entry *parent, const QString &title)
{
    return insertEntry(parent, -1, title);
}

Entry *Outline::appendFast(Entry *parent, QString title, QString content)
{
    auto &siblings = siblingsOf(parent);
    auto entry = std::unique_ptr<Entry>(new Entry(*this));
    entry->parentEntry = parent;
    // The entry goes at the end, so its row is the list's current size.
    entry->rowInParent = int(siblings.size());
    entry->titleText = std::move(title);
    entry->content = std::move(content);
    Entry *raw = entry.get();
    siblings.push_back(std::move(entry));
    // Appending in pre-order keeps a valid order cache valid.
    if (orderValid) {
        raw->preorderIndex = entryCount;
        // The parent's depth can be trusted here because the cache is valid.
        raw->depth = parent ? parent->depth + 1 : 0;
        order.push_back(raw);
    }
    ++entryCount;
    return raw;
}

void Outline::removeEntry(Entry *entry)
{
    Entry *parent = entry->parentEntry;
    auto &siblings = siblingsOf(parent);
    const size_t at = size_t(entry->rowInParent);
    if (watcher)
        watcher->aboutToRemove(parent, int(at));
    // The subtree is counted while it is still attached.
    entryCount -= subtreeSize(entry);
    Siblings doomed;
    // The entry is moved into a local list so it leaves its siblings and rows are renumbered
    // before the subtree is destroyed, between the two observer calls.
    doomed.push_back(std::move(siblings[at]));
    siblings.erase(siblings.begin() + std::ptrdiff_t(at));
    renumberRows(siblings, at);
    invalidateOrder();
    destroyIteratively(std::move(doomed), [](Entry &e) -> auto & { return e.children; });
    if (watcher)
        watcher->removed();
}

bool Outline::moveEntry(Entry *entry, Entry *newParent, int row)
{
    // Reordering within the same sibling list cannot enter the entry's own subtree, and
    // skipping the walk up keeps sorting a deep outline linear in its depth.
    if (newParent == entry ||
        (newParent != entry->parentEntry && isAncestorOf(entry, newParent)))
        return false;
    Entry *oldParent = entry->parentEntry;
    auto &from = siblingsOf(oldParent);
    const size_t oldRow = size_t(entry->rowInParent);
    auto &to = siblingsOf(newParent);
    // Within one list, the entry is taken out first, so 5 siblings allow positions 0 to 4, and -1
    // gives 4.
    const size_t targetSize = &from == &to ? to.size() - 1 : to.size();
    const size_t newRow = row < 0 || size_t(row) > targetSize ? targetSize : size_t(row);
    // Dropping the entry where it already is changes nothing and sends no notice, but still counts
    // as success.
    if (&from == &to && oldRow == newRow)
        return true;
    if (watcher)
        watcher->aboutToMove(oldParent, int(oldRow), newParent, int(newRow));
    std::unique_ptr<Entry> taken = std::move(from[oldRow]);
    from.erase(from.begin() + std::ptrdiff_t(oldRow));
    renumberRows(from, oldRow);
    taken->parentEntry = newParent;
    to.insert(to.begin() + std::ptrdiff_t(newRow), std::move(taken));
    // Within one list, rows between the two positions shift: a move from 1 to 3 renumbers 1 to 3,
    // and from 4 to 0 renumbers 0 to 4, so the smaller one is the start.
    renumberRows(to, std::min(newRow, &from == &to ? oldRow : newRow));
    invalidateOrder();
    if (watcher)
        watcher->moved();
    return true;
}

void Outline::reorderChildren(Entry *parent, const std::vector<Entry *> &entries)
{
    auto &siblings = siblingsOf(parent);
    Q_ASSERT(entries.size() == siblings.size());
    // The guard sends the rearrangement notices on construction and destruction unless an outer
    // `Rearrangement` is already open.
    const Rearrangement change(*this);
    // Each entry still knows its old row, so the new list is filled in one pass.
    Siblings reordered(siblings.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        Q_ASSERT(entries[i]->parentEntry == parent);
        // `rowInParent` still holds the old row, because rows are renumbered only after the whole
        // list is rebuilt.
        reordered[i] = std::move(siblings[size_t(entries[i]->rowInParent)]);
    }
    siblings = std::move(reordered);
    renumberRows(siblings, 0);
    invalidateOrder();
}

void Outline::clear()
{
    if (watcher)
        watcher->aboutToReset();
    destroyAll();
    if (watcher)
        watcher->reset();
}

void Outline::destroyAll()
{
    destroyIteratively(std::move(roots), [](Entry &e) -> auto & { return e.children; });
    // Clearing puts the moved-from `roots` into a known empty state.
    roots.clear();
    entryCount = 0;
    order.clear();
    // An empty cache is a valid one, so a following `appendFast` can extend it from position 0.
    orderValid = true;
}

void Outline::notifyTitleChanged(Entry *entry)
{
    if (watcher)
        watcher->titleChanged(entry);
}

// ---- Rearrangement ----

Rearrangement::Rearrangement(Outline &outline) : target(outline)
{
    // The post-increment makes only the outermost guard, the one going from 0 to 1, notify.
    if (target.rearrangeDepth++ == 0 && target.watcher)
        target.watcher->aboutToRearrange();
}

Rearrangement::~Rearrangement()
{
    if (--target.rearrangeDepth == 0 && target.watcher)
        target.watcher->rearranged();
}

// ---- OutlineBuilder ----

OutlineBuilder::OutlineBuilder(Outline &outline) : target(outline)
{
    if (target.watcher)
        target.watcher->aboutToReset();
    // The builder calls `destroyAll`, not `clear`, so the reset begun here ends only in its
    // destructor.
    target.destroyAll();
}

OutlineBuilder::~OutlineBuilder()
{
    if (target.watcher)
        target.watcher->reset();
}

bool OutlineBuilder::addNodeAtLevel(int storedLevel, QString title, QString content)
{
    Entry *parent = nullptr;
    int level = 0;
    if (!previous) {
        // The first entry is top-level whatever its stored level.
    } else if (previousLevel < storedLevel) {
        // A jump of more than one level still yields a child, not a deeper descendant.
        parent = previous;
        level = previousLevel + 1;
    } else {
        // A negative level would walk past a top-level entry.
        if (storedLevel < 0)
            return false;
        Entry *sibling = previous;
        int siblingLevel = previousLevel;
        while (storedLevel < siblingLevel) {
            // Example: with the previous entry at level 2 and a stored level of 0, this climbs
            // twice to its top-level ancestor; its parent, null, then becomes the new entry's
            // parent. Since the stored level is not negative, the climb never passes the top
            // level.
            sibling = sibling->parent();
            --siblingLevel;
        }
        parent = sibling ? sibling->parent() : nullptr;
        level = siblingLevel;
    }
    // `appendFast` sends no observer calls; the destructor's `reset()` covers every record placed.
    previous = target.appendFast(parent, std::move(title), canonicalContentText(std::move(content)));
    previousLevel = level;
    return true;
}

} // namespace bw
