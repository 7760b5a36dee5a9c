#pragma once

#include <QString>

namespace bw {
class Entry;
class Outline;
}

namespace bw::bench {

// Fills `outline` with a realistic document: `entries` entries in a tree up to six
// levels deep, each with an RTF body of about `bodyChars` characters. Deterministic.
void generateDocument(Outline &outline, int entries, int bodyChars);

// The same kind of tree with `levels` levels at most, filled below `under` (null: the
// top level); `seed` picks which of such trees.
void generateBranch(Outline &outline, Entry *under, int entries, int bodyChars, int levels,
                    unsigned seed);

// A short RTF body of a line or two, as most entries of a large outline have.
QString shortBody(unsigned seed);

// The standard large document (20,000 entries of about 2,500 characters: a file of
// about 100 MB), written once per process into a temporary folder; returns its path.
QString largeDocumentPath();

} // namespace bw::bench
