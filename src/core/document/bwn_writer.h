#pragma once

class QIODevice;

namespace bw {

class Outline;

// Writes the outline in the current layout: the record count, then for every entry
// in pre-order its title, its level and its content text. False on a write error.
bool writeBwn(const Outline &outline, QIODevice &out);

} // namespace bw
