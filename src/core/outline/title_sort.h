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
// Each entry keeps its subtree, content and identity; the outline's observer hears of
// the whole reordering once. Each returns whether any entry moved: a new order is a change of the
// document that must be saved like any other.

// Sort Selected Level (and Below): the children of the selected entry, which itself
// stays where it is. Nothing happens when no entry is selected.
bool sortSelectedLevel(Outline &outline, Entry *selected, SortDepth depth,
                       const QLocale &locale = QLocale::system());

// Sort the Top Level, Sort All Levels: the top-level entries.
bool sortTopLevel(Outline &outline, SortDepth depth, const QLocale &locale = QLocale::system());

} // namespace bw
