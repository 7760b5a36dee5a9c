#pragma once

#include <QFont>

namespace bw {

// A font's style as settings.ini stores it: 1 bold + 2 underline + 4 italic.
// Strikeout has no bit: it is never stored, and other bits (8 and up) are ignored.
enum FontStyleBit : int
{
    FontStyleBold = 1,
    FontStyleUnderline = 2,
    FontStyleItalic = 4,
};

// The stored integer for `font`'s bold, underline and italic.
int fontStyleBits(const QFont &font);

// Clears bold, underline, italic and strikeout, then sets those whose bit is on.
void applyFontStyleBits(QFont &font, int bits);

} // namespace bw
