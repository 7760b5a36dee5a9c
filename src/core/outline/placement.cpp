#include "core/outline/placement.h"

#include "core/document/outline.h"

namespace bw {
namespace {

bool isInSubtreeOf(const Outline &outline, const Entry *candidate, const Entry *root)
{
    return candidate == root || outline.isAncestorOf(root, candidate);
}

// The parent and row (counted after `entry` has been taken out, as Outline::moveEntry
// wants it) that a placement stands for; row -1 appends.
struct Destination
{
    Entry *parent = nullptr;
    int row = -1;
};

Destination destinationOf(const Entry *entry, const Placement &placement)
{
    Entry *target = placement.target;
    switch (placement.kind) {
    case Placement::Kind::Before: {
        int row = target->row();
        // Taking the entry out first shifts a later sibling up by one.
        if (entry->parent() == target->parent() && entry->row() < row)
            --row;
        return {target->parent(), row};
    }
    case Placement::Kind::LastChild:
        return {target, -1};
    case Placement::Kind::LastSibling:
        return {target->parent(), -1};
    case Placement::Kind::EndOfTopLevel:
        break;
    }
    return {nullptr, -1};
}

} // namespace

MoveResult placeEntry(Outline &outline, Entry *entry, const Placement &placement)
{
    MoveResult result;
    if (!entry)
        return result;
    if (placement.kind != Placement::Kind::EndOfTopLevel) {
        if (!placement.target || isInSubtreeOf(outline, placement.target, entry))
            return result;
        if (placement.kind == Placement::Kind::LastChild && entry->parent() == placement.target &&
            entry->row() == placement.target->childCount() - 1)
            return result;
    }
    const Entry *oldParent = entry->parent();
    const int oldRow = entry->row();
    const Destination destination = destinationOf(entry, placement);
    if (!outline.moveEntry(entry, destination.parent, destination.row))
        return result;
    result.moved = entry->parent() != oldParent || entry->row() != oldRow;
    if (result.moved)
        result.parentToExpand = entry->parent();
    return result;
}

} // namespace bw
