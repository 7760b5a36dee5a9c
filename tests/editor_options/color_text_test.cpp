/*
 * Checks the conversion of colour settings between text and QColor: colorFromText accepts colour
 * identifiers in any letter case and numbers in decimal, "$" hex or "0x" hex, takes system colours
 * from a given palette, and rejects any other text. colorToText writes colours that have an
 * identifier by name and the rest as "$00BBGGRR" hex. The last test writes colours and reads them
 * back to check the two directions agree.
 */
#include "core/editor/color_text.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

struct ColorCase
{
    const char *text;
    const char *expectedRgb; // "#RRGGBB"
};

class ColorFromTextTest : public testing::TestWithParam<ColorCase>
{
};

TEST_P(ColorFromTextTest, ConvertsStoredText)
{
    const ColorCase &c = GetParam();
    const std::optional<QColor> color = colorFromText(QString::fromLatin1(c.text));
    ASSERT_TRUE(color.has_value()) << c.text;
    // QColor::name gives lowercase "#rrggbb", so the expected text is lowercased before the
    // comparison.
    EXPECT_EQ(color->name().toStdString(),
              QString::fromLatin1(c.expectedRgb).toLower().toStdString())
        << c.text;
}

// Stored colours keep red in the lowest byte: "$0080FFFF" is red FF, green FF, blue 80.
INSTANTIATE_TEST_SUITE_P(
    Identifiers, ColorFromTextTest,
    testing::Values(ColorCase{"clBlack", "#000000"}, ColorCase{"clMaroon", "#800000"},
                    ColorCase{"clGreen", "#008000"}, ColorCase{"clOlive", "#808000"},
                    ColorCase{"clNavy", "#000080"}, ColorCase{"clPurple", "#800080"},
                    ColorCase{"clTeal", "#008080"}, ColorCase{"clGray", "#808080"},
                    ColorCase{"clSilver", "#C0C0C0"}, ColorCase{"clRed", "#FF0000"},
                    ColorCase{"clLime", "#00FF00"}, ColorCase{"clYellow", "#FFFF00"},
                    ColorCase{"clBlue", "#0000FF"}, ColorCase{"clFuchsia", "#FF00FF"},
                    ColorCase{"clAqua", "#00FFFF"}, ColorCase{"clWhite", "#FFFFFF"},
                    ColorCase{"clMoneyGreen", "#C0DCC0"}, ColorCase{"clSkyBlue", "#A6CAF0"},
                    ColorCase{"clCream", "#FFFBF0"}, ColorCase{"clMedGray", "#A0A0A4"},
                    // Identifiers match without regard to letter case.
                    ColorCase{"CLRED", "#FF0000"}, ColorCase{"clnavy", "#000080"}));

// Numbers hold 0x00BBGGRR: decimal 8454143 is 0x0080FFFF, the same colour as "$0080FFFF", and
// "255" fills only the red byte.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ColorFromTextTest,
    testing::Values(ColorCase{"$0080FFFF", "#FFFF80"}, ColorCase{"8454143", "#FFFF80"},
                    ColorCase{"$000000FF", "#FF0000"}, ColorCase{"$00ff8040", "#4080FF"},
                    ColorCase{"$00563412", "#123456"}, ColorCase{"0x00FF0000", "#0000FF"},
                    ColorCase{"255", "#FF0000"}, ColorCase{"0", "#000000"},
                    // The high byte only tells the system how to match the colour.
                    ColorCase{"$02FF0000", "#0000FF"}));

class ColorFromBadTextTest : public testing::TestWithParam<const char *>
{
};

TEST_P(ColorFromBadTextTest, IsNotAColour)
{
    EXPECT_FALSE(colorFromText(QString::fromLatin1(GetParam())).has_value()) << GetParam();
}

// Rejected forms: empty text, unknown or spaced identifiers, "#" and rgb() notation, a bare or
// non-hex "$", hex wider than 32 bits, a decimal past the signed 32-bit top such as 2147483648,
// fractions and trailing spaces.
INSTANTIATE_TEST_SUITE_P(Table, ColorFromBadTextTest,
                         testing::Values("", "clReddish", "Red", "cl Red", "#FF0000", "$",
                                         "$0080FFFG", "$100000000", "2147483648", "1.5", "255 ",
                                         "rgb(1,2,3)"));

// System colours follow the palette of the running program, by name and by number.
TEST(ColorFromText, SystemColoursComeFromThePalette)
{
    // Each role gets a distinct colour so the result shows which role an identifier reads;
    // clGrayText is the only one expected from the Disabled group.
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Base, QColor(0x10, 0x20, 0x30));
    palette.setColor(QPalette::Active, QPalette::Text, QColor(0xE0, 0xE1, 0xE2));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(0x44, 0x45, 0x46));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0x01, 0x02, 0xF0));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x90, 0x91, 0x92));

    // A high byte of FF names a system colour by its low byte: -16777208 is 0xFF000008,
    // clWindowText, and $FF000005 is clWindow; an index with no known role still converts, to
    // black.
    const struct
    {
        const char *text;
        QColor expected;
    } cases[] = {
        {"clWindow", QColor(0x10, 0x20, 0x30)},   {"clWindowText", QColor(0xE0, 0xE1, 0xE2)},
        {"clBtnFace", QColor(0x44, 0x45, 0x46)},  {"clHighlight", QColor(0x01, 0x02, 0xF0)},
        {"clGrayText", QColor(0x90, 0x91, 0x92)}, {"CLWINDOW", QColor(0x10, 0x20, 0x30)},
        {"-16777208", QColor(0xE0, 0xE1, 0xE2)}, // clWindowText as a number
        {"$FF000005", QColor(0x10, 0x20, 0x30)}, // clWindow as a number
        {"$FF000019", QColor(Qt::black)},        // an index the system does not know
    };
    for (const auto &c : cases) {
        const std::optional<QColor> color = colorFromText(QString::fromLatin1(c.text), palette);
        ASSERT_TRUE(color.has_value()) << c.text;
        EXPECT_EQ(*color, c.expected) << c.text;
    }
}

TEST(ColorToText, WritesNamedColoursByNameAndOthersAsHex)
{
    // A colour with an identifier is written by name; any other is written as blue, green and red
    // bytes after a 00 high byte, so (0x12, 0x34, 0x56) becomes "$00563412".
    const struct
    {
        QColor color;
        const char *expected;
    } cases[] = {
        {QColor(Qt::red), "clRed"},
        {QColor(0, 0, 128), "clNavy"},
        {QColor(0xA6, 0xCA, 0xF0), "clSkyBlue"},
        {QColor(0xFF, 0xFF, 0x80), "$0080FFFF"},
        {QColor(0x12, 0x34, 0x56), "$00563412"},
        {QColor(0x0A, 0x0B, 0xAC), "$00AC0B0A"},
        {QColor(3, 2, 1, 100), "$00010203"}, // alpha is not stored
    };
    for (const auto &c : cases)
        EXPECT_EQ(colorToText(c.color).toStdString(), c.expected) << c.color.name().toStdString();
}

TEST(ColorToText, WrittenTextReadsBackAsTheSameColour)
{
    const QColor colors[] = {QColor(0, 0, 0),          QColor(255, 255, 255),
                             QColor(1, 2, 3),          QColor(0xFE, 0, 0x7F),
                             QColor(0xC0, 0xDC, 0xC0), QColor::fromHsv(200, 100, 50)};
    // Comparing rgb() looks only at the red, green and blue bytes with full alpha, whatever form
    // the colour was built in, such as the HSV one here.
    for (const QColor &color : colors) {
        const QString text = colorToText(color);
        const std::optional<QColor> back = colorFromText(text);
        ASSERT_TRUE(back.has_value()) << text.toStdString();
        EXPECT_EQ(back->rgb(), color.rgb()) << text.toStdString();
    }
}

} // namespace
} // namespace bw
