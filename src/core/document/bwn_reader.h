#pragma once

#include <QString>

class QIODevice;

namespace bw {

class Outline;

// The two layouts of a document file. Only the current one is written; files of the
// legacy layout (fixed 256-byte 8-bit titles) are still read.
enum class BwnLayout { Current, Legacy };

struct BwnReadResult
{
    bool ok = false;
    QString errorString; // why the read failed; empty on success
    int recordsRead = 0;
};

// Replaces the outline with the records of `in`, read in `layout`. Legacy titles are
// decoded from `ansiCodePage`. On a failure (a field cut short, a length larger than
// the bytes left, a negative level after the first record) the outline keeps the
// records read so far; the caller decides what follows. Never allocates more than the
// bytes that are actually left in the device.
BwnReadResult readBwn(QIODevice &in, BwnLayout layout, Outline &outline, int ansiCodePage);

} // namespace bw
