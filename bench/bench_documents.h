#pragma once

#include <QString>

namespace bw {
class Outline;
}

namespace bw::bench {

// Fills `outline` with a realistic document: `entries` entries in a tree up to six
// levels deep, each with an RTF body of about `bodyChars` characters. Deterministic.
void generateDocument(Outline &outline, int entries, int bodyChars);

// The standard large document (20,000 entries of about 2,500 characters: a file of
// about 100 MB), written once per process into a temporary folder; returns its path.
QString largeDocumentPath();

} // namespace bw::bench
