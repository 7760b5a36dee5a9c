#include "core/outline/entry_moves.h"

#include "core/document/outline.h"

namespace bw {
namespace {

// The command's own rule decides whether it counts as a change, whatever moved.
MoveResult counted(MoveResult result)
{
    result.marksModified = true;
    return result;
}

Entry *previousSibling(const Outline &outline, const Entry *entry)
{
    return outline.childAt(entry->parent(), entry->row() - 1);
}

Entry *nextSibling(const Outline &outline, const Entry *entry)
{
    return outline.childAt(entry->parent(), entry->row() + 1);
}

} // namespace

MoveResult moveToTop(Outline &outline, Entry *entry)
{
    if (!entry)
        return {};
    return counted(placeEntry(outline, entry, Placement::before(outline.topLevelEntry(0))));
}

MoveResult moveOneUp(Outline &outline, Entry *entry)
{
    if (!entry)
        return {};
    Entry *previous = outline.previous(entry);
    if (!previous)
        return {};
    return counted(placeEntry(outline, entry, Placement::before(previous)));
}

MoveResult moveOneDown(Outline &outline, Entry *entry)
{
    if (!entry)
        return {};
    // Walking forward in outline order from the entry, the first entry back at its
    // level is its next sibling, and one above its level means it has none.
    Entry *next = nextSibling(outline, entry);
    if (!next)
        return {};
    // The sibling is what moves, so the entry keeps its selection and subtree in place.
    MoveResult result = counted(placeEntry(outline, next, Placement::before(entry)));
    result.parentToExpand = result.moved ? entry->parent() : nullptr;
    return result;
}

MoveResult moveToBottom(Outline &outline, Entry *entry)
{
    if (!entry)
        return {};
    return counted(placeEntry(outline, entry, Placement::endOfTopLevel()));
}

MoveResult outdent(Outline &outline, Entry *entry)
{
    if (!entry || !entry->parent())
        return {};
    return counted(placeEntry(outline, entry, Placement::lastSiblingOf(entry->parent())));
}

MoveResult indent(Outline &outline, Entry *entry)
{
    if (!entry)
        return {};
    Entry *previous = previousSibling(outline, entry);
    if (!previous)
        return {};
    return counted(placeEntry(outline, entry, Placement::lastChildOf(previous)));
}

} // namespace bw
