/*
 * Plans and carries out Delete: deletionRoots reduces a selection to the entries whose subtrees
 * cover it, deleteQuestion picks the confirmation to ask, and deleteEntries removes the roots.
 * entryAboveDeletion is computed before anything is removed and names the entry to select
 * afterwards; entryToShowAfterDeletion adds a fallback for a lone first entry.
 */
#include "core/outline/entry_deletion.h"

#include "core/document/outline.h"

#include <QSet>

#include <algorithm>

namespace bw {

std::vector<Entry *> deletionRoots(const std::vector<Entry *> &selection)
{
    // The set makes ancestor checks quick, and `taken` skips an entry listed twice; selecting A,
    // its child B and A again yields only A.
    const QSet<const Entry *> selected(selection.begin(), selection.end());
    QSet<const Entry *> taken;
    std::vector<Entry *> roots;
    for (Entry *entry : selection) {
        if (taken.contains(entry))
            continue;
        bool hasSelectedAncestor = false;
        for (const Entry *up = entry->parent(); up && !hasSelectedAncestor; up = up->parent())
            hasSelectedAncestor = selected.contains(up);
        if (hasSelectedAncestor)
            continue;
        taken.insert(entry);
        roots.push_back(entry);
    }
    return roots;
}

QString DeleteQuestion::message(const QString &translatedDelete) const
{
    return translatedDelete + QStringLiteral("\r\r") + name;
}

DeleteQuestion deleteQuestion(const std::vector<Entry *> &roots, bool editorTextIsEmpty)
{
    // Children under any root outweigh everything else, so a single root with children still asks
    // ItemsBeneath even when the editor is empty.
    const bool anyHasChildren =
        std::any_of(roots.begin(), roots.end(), [](const Entry *e) { return e->childCount() > 0; });
    if (anyHasChildren)
        return {DeleteQuestion::Kind::ItemsBeneath, {}};
    if (roots.size() == 1 && editorTextIsEmpty)
        return {DeleteQuestion::Kind::None, {}};
    const QString name =
        roots.size() == 1 ? roots.front()->title() : QStringLiteral("%1 items").arg(roots.size());
    return {DeleteQuestion::Kind::Delete, name};
}

QString itemsBeneathMessage()
{
    return QStringLiteral("There are items beneath the selected item(s).\r\rDelete them all?");
}

Entry *entryAboveDeletion(const Outline &outline, const std::vector<Entry *> &roots)
{
    if (roots.empty())
        return nullptr;
    // Starting from count, which is past every index, the smallest root position wins; roots at
    // positions 4 and 2 select the entry at position 1.
    int firstPosition = outline.count();
    for (const Entry *root : roots)
        firstPosition = std::min(firstPosition, outline.indexOf(root));
    return firstPosition >= 1 ? outline.entryAt(firstPosition - 1) : nullptr;
}

Entry *entryToShowAfterDeletion(const Outline &outline, const std::vector<Entry *> &roots)
{
    if (Entry *above = entryAboveDeletion(outline, roots))
        return above;
    if (roots.size() != 1)
        return nullptr;
    const Entry *first = roots.front();
    return outline.childAt(first->parent(), first->row() + 1);
}

Entry *deleteEntries(Outline &outline, const std::vector<Entry *> &roots)
{
    Entry *above = entryAboveDeletion(outline, roots);
    for (Entry *root : roots)
        outline.removeEntry(root);
    // Everything above the first deleted entry kept its position.
    return above;
}

} // namespace bw
