#pragma once

#include <QString>

#include <vector>

namespace bw {

class Entry;
class Outline;

// The selected entries that Delete removes, each with its subtree: those without an
// ancestor among the selected entries, in selection order. A selected descendant of a
// selected entry goes with its ancestor and is not counted; an entry listed twice counts
// once.
std::vector<Entry *> deletionRoots(const std::vector<Entry *> &selection);

// The question Delete asks before it deletes `roots`.
struct DeleteQuestion
{
    enum class Kind
    {
        None,         // delete without asking
        ItemsBeneath, // some root has children: itemsBeneathMessage()
        Delete,       // the translated "Delete?", two carriage returns and `name`
    };
    Kind kind = Kind::None;
    // The one root's title, or "N items" for several roots.
    QString name;

    QString message(const QString &translatedDelete) const;
};

// One childless root whose body, as the editor shows it, is empty goes without a
// question; `editorTextIsEmpty` is about the editor, which shows the selected entry,
// not necessarily the root.
DeleteQuestion deleteQuestion(const std::vector<Entry *> &roots, bool editorTextIsEmpty);

// "There are items beneath the selected item(s).", two carriage returns, "Delete them all?".
QString itemsBeneathMessage();

// Removes the roots with their subtrees (their contents go with them) and gives the
// entry to select afterwards: the one that stood immediately above the first deleted
// entry in outline order, or null when the outline's first entry was deleted.
Entry *deleteEntries(Outline &outline, const std::vector<Entry *> &roots);

// The entry deleteEntries() will give for these roots, known before anything goes.
Entry *entryAboveDeletion(const Outline &outline, const std::vector<Entry *> &roots);

// The entry the outline shows selected once the roots are gone: the one above them, or,
// when the outline's first entry goes alone, the next entry at the top level (where the
// tree itself moves its current entry); null when no entry can be known beforehand.
Entry *entryToShowAfterDeletion(const Outline &outline, const std::vector<Entry *> &roots);

} // namespace bw
