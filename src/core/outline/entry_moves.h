#pragma once

#include "core/outline/placement.h"

namespace bw {

class Entry;
class Outline;

// The rearranging commands. Each acts on the selected entry alone, carries its subtree
// along and keeps everything else of the entry (title, content, identity). A null entry
// (nothing selected) is a silent no-op. The window ends search mode before calling them,
// marks the document modified when the result says so, and expands `parentToExpand`.

// Makes the entry the first top-level entry, from any level. Counts as a change even
// when the entry already was first.
MoveResult moveToTop(Outline &outline, Entry *entry);

// Moves the entry before its previous entry in outline order: it swaps with a previous
// sibling that has no children, climbs before its parent when it is the first child,
// and enters a previous sibling's subtree, just before that sibling's deepest last
// descendant, when the sibling has descendants. Nothing happens at the first entry.
MoveResult moveOneUp(Outline &outline, Entry *entry);

// Swaps the entry with its next sibling, the entry keeping its level. Nothing happens,
// and nothing counts as changed, for the last entry of a sibling list.
MoveResult moveOneDown(Outline &outline, Entry *entry);

// Makes the entry the last top-level entry, from any level. Counts as a change even
// when the entry already was last.
MoveResult moveToBottom(Outline &outline, Entry *entry);

// Moves the entry out of its parent to the end of the parent's own sibling list (not
// just after the parent). Nothing happens at the top level.
MoveResult outdent(Outline &outline, Entry *entry);

// Makes the entry the last child of its previous sibling. Nothing happens without one.
MoveResult indent(Outline &outline, Entry *entry);

} // namespace bw
