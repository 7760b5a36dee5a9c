/*
 * Creates entries for Add, Add Child and Insert: each picks a parent and a row from the selected
 * entry and passes them to the Outline's appendEntry or insertEntry.
 */
#include "core/outline/entry_creation.h"

#include "core/document/outline.h"

namespace bw {

QString newEntryTitle()
{
    return QStringLiteral("New Note");
}

SelectionCheck checkSelection(const Outline &outline, const Entry *selected)
{
    if (outline.isEmpty())
        return SelectionCheck::OutlineEmpty;
    return selected ? SelectionCheck::Selected : SelectionCheck::NothingSelected;
}

Entry *addEntry(Outline &outline, Entry *selected, const QString &title)
{
    // A top-level selected entry has a null parent, so its new sibling also goes to the top level.
    return outline.appendEntry(selected ? selected->parent() : nullptr, title);
}

Entry *addChildEntry(Outline &outline, Entry *selected, const QString &title)
{
    if (outline.isEmpty())
        return outline.appendEntry(nullptr, title);
    return selected ? outline.appendEntry(selected, title) : nullptr;
}

Entry *insertEntryBefore(Outline &outline, Entry *selected, const QString &title)
{
    // An empty outline has nothing to select, so Insert there needs no selection.
    if (outline.isEmpty())
        return addEntry(outline, nullptr, title);
    return selected ? outline.insertEntry(selected->parent(), selected->row(), title) : nullptr;
}

} // namespace bw
