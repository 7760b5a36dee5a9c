#pragma once

#include <QString>

namespace bw::bench {

// Peak resident memory of this process so far, in kilobytes.
long peakResidentKb();

// Peak resident memory of a fresh run of this program started with `mode` and `path`
// as its arguments, which prints its own peak in kilobytes; -1 when it fails. Each
// measurement gets a process of its own, so none sees another's peak.
long peakKbOfChild(const QString &mode, const QString &path);

} // namespace bw::bench
