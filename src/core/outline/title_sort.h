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

// Sorts the children of `parent` (null: the top-level entries) ascending by title in the
// order of `locale`: linguistic, not code-unit order, and case-sensitive, so titles that
// differ only in case are ordered by the locale's rule for case. Entries whose titles
// compare equal keep their order. Entries keep their contents and identities; the
// outline's observer sees the individual moves.
void sortChildren(Outline &outline, Entry *parent, SortDepth depth,
                  const QLocale &locale = QLocale::system());

} // namespace bw
