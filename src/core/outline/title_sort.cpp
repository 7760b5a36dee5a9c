#include "core/outline/title_sort.h"

#include "core/document/outline.h"

#include <QCollator>

#include <algorithm>
#include <vector>

namespace bw {
namespace {

struct Keyed
{
    Entry *entry;
    QCollatorSortKey key;
};

bool sortOneList(Outline &outline, Entry *parent, const QCollator &collator)
{
    const int count = outline.childCount(parent);
    if (count < 2)
        return false;
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(count));
    for (int row = 0; row < count; ++row) {
        Entry *entry = outline.childAt(parent, row);
        keyed.push_back({entry, collator.sortKey(entry->title())});
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed &a, const Keyed &b) { return a.key.compare(b.key) < 0; });
    std::vector<Entry *> sorted;
    sorted.reserve(keyed.size());
    bool moved = false;
    for (int row = 0; row < count; ++row) {
        sorted.push_back(keyed[size_t(row)].entry);
        moved |= sorted.back()->row() != row;
    }
    // A list already in order is left alone, so the view hears nothing of it.
    if (moved)
        outline.reorderChildren(parent, sorted);
    return moved;
}

// Sorts the children of `parent` (null: the top level) and, for AllLevels, every list
// below. A stack rather than recursion keeps deep outlines safe.
// The C and POSIX locales collate by character code, capitals before every small letter;
// their users still expect a dictionary's order, which English's (the root collation,
// with no tailoring of its own) gives.
QLocale collationLocale(const QLocale &locale)
{
    return locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
}

bool sortFrom(Outline &outline, Entry *parent, SortDepth depth, const QLocale &locale)
{
    bool moved = false;
    QCollator collator(collationLocale(locale));
    collator.setCaseSensitivity(Qt::CaseSensitive);
    collator.setNumericMode(false);
    collator.setIgnorePunctuation(false);
    // However many lists change, the view relays itself out once.
    const Rearrangement change(outline);
    std::vector<Entry *> pending{parent};
    while (!pending.empty()) {
        Entry *list = pending.back();
        pending.pop_back();
        moved |= sortOneList(outline, list, collator);
        if (depth == SortDepth::OneLevel)
            break;
        for (int row = outline.childCount(list) - 1; row >= 0; --row) {
            Entry *child = outline.childAt(list, row);
            if (child->childCount() > 0)
                pending.push_back(child);
        }
    }
    return moved;
}

} // namespace

bool sortSelectedLevel(Outline &outline, Entry *selected, SortDepth depth, const QLocale &locale)
{
    return selected && sortFrom(outline, selected, depth, locale);
}

bool sortTopLevel(Outline &outline, SortDepth depth, const QLocale &locale)
{
    return sortFrom(outline, nullptr, depth, locale);
}

} // namespace bw
