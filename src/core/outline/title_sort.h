#pragma once

#include <QLocale>

namespace bw {

class Entry;
class Outline;

// How far a sort reaches below the sibling list it starts with.
enum class SortDepth
{
    OneLevel,  // that list only; each entry keeps its subtree as it was
    AllLevels, // that list, then every sibling list below it
};

// Sorting orders a sibling list ascending by title in the order of `locale`: linguistic,
// not code-unit order, and case-sensitive, so titles that differ only in case are ordered
// by the locale's rule for case. Entries whose titles compare equal keep their order.
// Each entry keeps its subtree, content and identity; the outline's observer sees the
// individual moves. Sorting does not count as a change of the document.

// Sort Selected Level (and Below): the children of the selected entry, which itself
// stays where it is. Nothing happens when no entry is selected.
void sortSelectedLevel(Outline &outline, Entry *selected, SortDepth depth,
                       const QLocale &locale = QLocale::system());

// Sort the Top Level, Sort All Levels: the top-level entries.
void sortTopLevel(Outline &outline, SortDepth depth, const QLocale &locale = QLocale::system());

} // namespace bw
