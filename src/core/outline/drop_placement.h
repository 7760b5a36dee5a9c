#pragma once

#include "core/outline/placement.h"

#include <optional>

namespace bw {

class Entry;
class Outline;

// What lies under the mouse where a dragged entry is dropped on the outline.
enum class DropArea
{
    OnEntry,        // an entry's title text or picture
    BelowLastEntry, // the empty part of the outline below its last entry
    Indentation,    // the indentation left of an entry
    Elsewhere,      // an expand button, right of a title, outside the outline
};

// Horizontal spans of one row of the outline in the view's coordinates, as the view
// lays it out: the indentation ends where the expand button begins, the button ends
// where the entry's picture begins (no button: both are equal), and the title's text
// ends at `labelRight`.
struct RowSpans
{
    int buttonLeft = 0;
    int buttonRight = 0;
    int labelRight = 0;
};

// The area that `x` falls in on a row with these spans.
DropArea dropAreaInRow(int x, const RowSpans &spans);

// Where a drop puts the dragged entry: the last child of an entry dropped on, the end
// of the top level below the last entry, before an entry whose indentation was hit.
// Anywhere else (or without an entry where one is needed) the drop does nothing.
std::optional<Placement> dropPlacement(DropArea area, Entry *entryAtPoint);

// Drops the selected entry. Every drop with a placement counts as a change, even one
// onto the entry itself or into its own subtree, where nothing moves; a drop without
// a placement or without a selected entry does nothing and counts as nothing.
MoveResult dropEntry(Outline &outline, Entry *selected, DropArea area, Entry *entryAtPoint);

} // namespace bw
