#pragma once

#include <QString>

namespace bw {
class Entry;
class Outline;
} // namespace bw

namespace bw::test {

// A compact way to write an outline: titles separated by spaces, each entry's children
// in parentheses after its title. "A(B(C) D) E" is A with children B (child C) and D,
// then a second top-level entry E.

// Replaces the outline's entries with those of `notation`.
void buildOutline(Outline &outline, const QString &notation);
// The outline in the same notation.
QString notationOf(const Outline &outline);
// The first entry in outline order with this title, or null.
Entry *entryTitled(const Outline &outline, const QString &title);

} // namespace bw::test
