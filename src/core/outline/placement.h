#pragma once

namespace bw {

class Entry;
class Outline;

// A place in the outline that an entry (with its subtree) can be moved to, relative to
// a target entry.
struct Placement
{
    enum class Kind
    {
        Before,        // in the target's sibling list, immediately before it
        LastChild,     // after all children of the target
        LastSibling,   // in the target's sibling list, after all of its siblings
        EndOfTopLevel, // after every top-level entry; no target
    };

    Kind kind = Kind::EndOfTopLevel;
    Entry *target = nullptr;

    static Placement before(Entry *target) { return {Kind::Before, target}; }
    static Placement lastChildOf(Entry *target) { return {Kind::LastChild, target}; }
    static Placement lastSiblingOf(Entry *target) { return {Kind::LastSibling, target}; }
    static Placement endOfTopLevel() { return {Kind::EndOfTopLevel, nullptr}; }
};

// What a rearranging command did, for the caller that marks the document modified and
// updates the view.
struct MoveResult
{
    // The entry now stands somewhere else.
    bool moved = false;
    // The command counts as a change of the document. Some commands count even when
    // nothing moved (Move to Top on the first entry, a drop onto the entry itself).
    bool marksModified = false;
    // The entry's new parent, to be shown expanded; null at the top level or when
    // nothing moved.
    Entry *parentToExpand = nullptr;
};

// Moves `entry` with its subtree to `placement`. Nothing moves when the target is the
// entry itself or lies in its subtree, nor when the entry already is the target's last
// child and is to become its last child. `marksModified` is left false: whether the
// command counts as a change is the command's rule, not the placement's.
MoveResult placeEntry(Outline &outline, Entry *entry, const Placement &placement);

} // namespace bw
