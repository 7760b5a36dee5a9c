#include "core/editor/font_style_bits.h"

namespace bw {

int fontStyleBits(const QFont &font)
{
    int bits = 0;
    if (font.bold())
        bits |= FontStyleBold;
    if (font.underline())
        bits |= FontStyleUnderline;
    if (font.italic())
        bits |= FontStyleItalic;
    return bits;
}

void applyFontStyleBits(QFont &font, int bits)
{
    // A stored style replaces the whole style, so a strikeout chosen earlier is dropped.
    font.setBold((bits & FontStyleBold) != 0);
    font.setUnderline((bits & FontStyleUnderline) != 0);
    font.setItalic((bits & FontStyleItalic) != 0);
    font.setStrikeOut(false);
}

} // namespace bw
