#pragma once

#include <QString>

namespace bw {

class Entry;
class Outline;

// The title every entry made by Add, Add Child and Insert starts with.
QString newEntryTitle();

// Whether a command that needs the selected entry may go on. The window shows
// "You must select an item!" for NothingSelected and stays silent for an empty outline.
enum class SelectionCheck
{
    Selected,
    NothingSelected,
    OutlineEmpty
};
SelectionCheck checkSelection(const Outline &outline, const Entry *selected);

// Add: a new entry at the end of the selected entry's sibling list (after its last
// sibling, not just after it), or at the end of the top level when nothing is selected.
// Import and documents given on the command line create their entries the same way.
Entry *addEntry(Outline &outline, Entry *selected, const QString &title);

// Add Child: a new last child of the selected entry; in an empty outline a top-level
// entry. Null, with the outline unchanged, when the outline has entries but none is
// selected. The parent is to be expanded one level.
Entry *addChildEntry(Outline &outline, Entry *selected, const QString &title);

// Insert: a new entry immediately before the selected entry, at its level; in an empty
// outline the same as Add. Null, with the outline unchanged, when the outline has
// entries but none is selected.
Entry *insertEntryBefore(Outline &outline, Entry *selected, const QString &title);

} // namespace bw
