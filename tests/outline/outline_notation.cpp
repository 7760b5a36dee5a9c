/*
 * Converts between the compact outline notation and an Outline for tests: buildOutline parses
 * character by character with a stack of parents, notationOf writes the tree back recursively, and
 * entryTitled finds an entry by title.
 */
#include "outline/outline_notation.h"

#include "core/document/outline.h"

#include <vector>

namespace bw::test {

void buildOutline(Outline &outline, const QString &notation)
{
    outline.clear();
    // The stack's bottom null stands for the top level; '(' pushes the entry appended last, so its
    // children follow.
    std::vector<Entry *> parents{nullptr};
    Entry *last = nullptr;
    QString title;
    // Empty titles are skipped, so repeated spaces and ")(" create no entries.
    const auto flush = [&] {
        if (!title.isEmpty())
            last = outline.appendEntry(parents.back(), title);
        title.clear();
    };
    for (const QChar c : notation) {
        if (c == u'(') {
            flush();
            parents.push_back(last);
        } else if (c == u')') {
            flush();
            parents.pop_back();
        } else if (c == u' ') {
            flush();
        } else {
            title += c;
        }
    }
    flush();
}

namespace {

void appendList(const Outline &outline, const Entry *parent, QString &out)
{
    for (int row = 0; row < outline.childCount(parent); ++row) {
        const Entry *entry = outline.childAt(parent, row);
        if (row > 0)
            out += u' ';
        out += entry->title();
        if (entry->childCount() > 0) {
            out += u'(';
            appendList(outline, entry, out);
            out += u')';
        }
    }
}

} // namespace

QString notationOf(const Outline &outline)
{
    QString out;
    appendList(outline, nullptr, out);
    return out;
}

Entry *entryTitled(const Outline &outline, const QString &title)
{
    // Scans in outline order, so duplicate titles resolve to the first one.
    for (int index = 0; index < outline.count(); ++index) {
        if (outline.entryAt(index)->title() == title)
            return outline.entryAt(index);
    }
    return nullptr;
}

} // namespace bw::test
