/*
 * Turns a drop on the outline into a move: dropAreaInRow sorts the mouse's x into an area,
 * dropPlacement maps that area and the entry under the point to a Placement, and dropEntry applies
 * it through placeEntry.
 */
#include "core/outline/drop_placement.h"

namespace bw {

DropArea dropAreaInRow(int x, const RowSpans &spans)
{
    // Spans are tested left to right, so with spans 40, 52 and 120, x 30 is Indentation, 45 is
    // Elsewhere, 80 is OnEntry and 130 is Elsewhere.
    if (x < spans.buttonLeft)
        return DropArea::Indentation;
    if (x < spans.buttonRight)
        return DropArea::Elsewhere;
    if (x < spans.labelRight)
        return DropArea::OnEntry;
    return DropArea::Elsewhere;
}

std::optional<Placement> dropPlacement(DropArea area, Entry *entryAtPoint)
{
    switch (area) {
    case DropArea::OnEntry:
        if (entryAtPoint)
            return Placement::lastChildOf(entryAtPoint);
        break;
    case DropArea::BelowLastEntry:
        return Placement::endOfTopLevel();
    case DropArea::Indentation:
        if (entryAtPoint)
            return Placement::before(entryAtPoint);
        break;
    case DropArea::Elsewhere:
        break;
    }
    return std::nullopt;
}

MoveResult dropEntry(Outline &outline, Entry *selected, DropArea area, Entry *entryAtPoint)
{
    if (!selected)
        return {};
    const std::optional<Placement> placement = dropPlacement(area, entryAtPoint);
    if (!placement)
        return {};
    MoveResult result = placeEntry(outline, selected, *placement);
    result.marksModified = true;
    return result;
}

} // namespace bw
