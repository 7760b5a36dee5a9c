#pragma once

// The documents the save torture writes: generation N is a fixed function of N, so
// whoever finds a file can tell which generation it holds and what it must contain.

#include "core/document/outline.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace bw::torture {

constexpr int kEntries = 400;   // with the bodies below, about a megabyte per document
constexpr int kBodyChars = 2500;

void fillGeneration(Outline &outline, qint64 generation);
// The bytes a save of that generation writes.
QByteArray generationBytes(qint64 generation);
// The generation the document at `path` holds, read in full; nullopt when it cannot be
// read or is not whole.
std::optional<qint64> generationOfFile(const QString &path);

} // namespace bw::torture
