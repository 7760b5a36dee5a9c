#pragma once

#include <QByteArray>
#include <QString>

namespace bw {

// The text of a plain-text file as a user expects it read: a byte-order mark decides
// (UTF-8, UTF-16 either way round); without one, valid UTF-8 is UTF-8 and anything
// else is taken in `fallbackCodePage` (the system's ANSI code page).
QString decodeTextFile(const QByteArray &bytes, int fallbackCodePage);

} // namespace bw
