#pragma once

#include <QStringView>

#include <optional>

namespace bw {

// Reads an integer the way settings.ini has always been read: optional leading blanks,
// an optional sign, then decimal digits or hexadecimal digits after "$", "0x" or "x".
// The value must fit 32 bits; hexadecimal may use all 32 ("$FFFFFFFF" is -1), decimal
// must stay within the signed range. Anything else is nullopt.
std::optional<qint32> parseStoredInteger(QStringView text);

} // namespace bw
