#include "core/editor/font_style_bits.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

struct StyleCase
{
    int bits;
    bool bold;
    bool underline;
    bool italic;
};

class FontStyleBitsTest : public testing::TestWithParam<StyleCase>
{
};

// The starting font has every attribute, strikeout included, so each case also shows
// that reading a style clears what its bits do not set.
TEST_P(FontStyleBitsTest, StoredStyleReplacesTheWholeStyle)
{
    const StyleCase &c = GetParam();
    QFont font;
    font.setBold(true);
    font.setUnderline(true);
    font.setItalic(true);
    font.setStrikeOut(true);

    applyFontStyleBits(font, c.bits);

    EXPECT_EQ(font.bold(), c.bold) << c.bits;
    EXPECT_EQ(font.underline(), c.underline) << c.bits;
    EXPECT_EQ(font.italic(), c.italic) << c.bits;
    EXPECT_FALSE(font.strikeOut()) << c.bits;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FontStyleBitsTest,
    testing::Values(StyleCase{0, false, false, false}, StyleCase{1, true, false, false},
                    StyleCase{2, false, true, false}, StyleCase{4, false, false, true},
                    StyleCase{6, false, true, true}, // not bold
                    StyleCase{7, true, true, true},
                    StyleCase{8, false, false, false}, // no attribute
                    StyleCase{9, true, false, false}, StyleCase{-1, true, true, true}));

TEST(FontStyleBits, WritesBoldUnderlineItalicButNeverStrikeout)
{
    for (int bits = 0; bits < 8; ++bits) {
        QFont font;
        applyFontStyleBits(font, bits);
        EXPECT_EQ(fontStyleBits(font), bits);
        font.setStrikeOut(true);
        EXPECT_EQ(fontStyleBits(font), bits) << "strikeout must not be stored";
    }
}

} // namespace
} // namespace bw
