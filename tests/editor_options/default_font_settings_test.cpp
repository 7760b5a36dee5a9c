/*
 * Checks readDefaultFontSettings, which reads the default text font, the outline font, their
 * colours and the background from one settings section, and the writers that store fonts there.
 * Values are read in a fixed order, the text colour first and the outline's style last; the first
 * value that cannot be converted is recorded as the error and stops the reading, so every field
 * after it stays unset. FontChange applies only the fields that were read to a QFont. The last
 * test stores fonts with writeDefaultFont and writeTreeFont and reads them back through the same
 * routine.
 */
#include "core/editor/default_font_settings.h"

#include "core/app/settings_keys.h"
#include "core/app/settings_store.h"

#include <gtest/gtest.h>

#include <map>

namespace bw {
namespace {

// Puts each pair under keys::kSection, the section the reader looks in, with the key's letter case
// kept as given.
SettingsStore storeWith(const std::map<QString, QString> &values)
{
    SettingsStore store;
    for (const auto &[key, value] : values)
        store.setValue(QString::fromLatin1(keys::kSection), key, value);
    return store;
}

// Every key the routine reads, each with a valid value.
std::map<QString, QString> validValues()
{
    // "$00000080" holds red 0x80 in its low byte, so the outline colour reads as (128, 0, 0);
    // "$00C0FFC0" reads as (0xC0, 0xFF, 0xC0).
    return {
        {"Textcolor", "clNavy"},
        {"BackgroundColor", "$00C0FFC0"},
        {"BackgroundImage", "/pics/paper.bmp"},
        {"BackgroundStyle", "Tiled"},
        {"Fontname", "Georgia"},
        {"Fontsize", "14"},
        {"Fontstyle", "5"},
        {"TreeTextcolor", "$00000080"},
        {"TreeFontname", "Verdana"},
        {"TreeFontsize", "10"},
        {"TreeFontstyle", "2"},
    };
}

TEST(DefaultFontSettings, EmptyStoreGivesTahoma12AndChangesNothingElse)
{
    // With no keys the text font still gets the Tahoma 12 defaults, while colours and style stay
    // unset.
    const DefaultFontSettings s = readDefaultFontSettings(SettingsStore());

    EXPECT_FALSE(s.error.has_value());
    EXPECT_EQ(s.text.family, QString("Tahoma"));
    EXPECT_EQ(s.text.pointSize, 12);
    EXPECT_FALSE(s.text.styleBits.has_value());
    EXPECT_FALSE(s.text.color.has_value());
    EXPECT_FALSE(s.backgroundColor.has_value());
    // An empty picture path is read (it removes any picture); the style is passed as stored.
    EXPECT_EQ(s.backgroundImage, QString());
    EXPECT_EQ(s.backgroundStyle, QString());
    EXPECT_FALSE(s.tree.family || s.tree.pointSize || s.tree.styleBits || s.tree.color)
        << "the outline keeps its own font";
}

TEST(DefaultFontSettings, ReadsEveryKey)
{
    const DefaultFontSettings s = readDefaultFontSettings(storeWith(validValues()));

    ASSERT_FALSE(s.error.has_value());
    EXPECT_EQ(s.text.color, QColor(0, 0, 128));
    EXPECT_EQ(s.backgroundColor, QColor(0xC0, 0xFF, 0xC0));
    EXPECT_EQ(s.backgroundImage, QString("/pics/paper.bmp"));
    EXPECT_EQ(s.backgroundStyle, QString("Tiled"));
    EXPECT_EQ(s.text.family, QString("Georgia"));
    EXPECT_EQ(s.text.pointSize, 14);
    EXPECT_EQ(s.text.styleBits, 5);
    EXPECT_EQ(s.tree.color, QColor(128, 0, 0));
    EXPECT_EQ(s.tree.family, QString("Verdana"));
    EXPECT_EQ(s.tree.pointSize, 10);
    EXPECT_EQ(s.tree.styleBits, 2);
}

TEST(DefaultFontSettings, KeyNamesMatchWithoutLetterCase)
{
    // These keys differ from the reader's spellings only in letter case, and each is still found.
    const DefaultFontSettings s = readDefaultFontSettings(
        storeWith({{"Backgroundcolor", "clRed"}, {"FONTNAME", "Arial"}, {"treefontsize", "9"}}));
    EXPECT_EQ(s.backgroundColor, QColor(Qt::red));
    EXPECT_EQ(s.text.family, QString("Arial"));
    EXPECT_EQ(s.tree.pointSize, 9);
}

// Sizes are never an error; empty tree keys are not applied; an empty "Fontname" is.
TEST(DefaultFontSettings, SizeAndNameRules)
{
    // An empty optional means the field stays unset. "$10" reads as hex 16; "big" and "" keep the
    // default 12; a bad outline size falls back to 12 instead of staying unset.
    const struct
    {
        std::map<QString, QString> values;
        std::optional<QString> textFamily;
        std::optional<int> textSize;
        std::optional<QString> treeFamily;
        std::optional<int> treeSize;
    } cases[] = {
        {{{"Fontsize", "big"}}, "Tahoma", 12, {}, {}},
        {{{"Fontsize", "$10"}}, "Tahoma", 16, {}, {}},
        {{{"Fontsize", ""}}, "Tahoma", 12, {}, {}},
        {{{"TreeFontsize", "abc"}}, "Tahoma", 12, {}, 12},
        {{{"TreeFontsize", ""}, {"TreeFontname", ""}}, "Tahoma", 12, {}, {}},
        {{{"Fontname", ""}}, QString(), 12, {}, {}},
    };
    for (const auto &c : cases) {
        const DefaultFontSettings s = readDefaultFontSettings(storeWith(c.values));
        // Labelled by the map's first key; std::map sorts keys, so the two-key row is labelled by
        // TreeFontname.
        const std::string label =
            c.values.begin()->first.toStdString() + "=" + c.values.begin()->second.toStdString();
        EXPECT_FALSE(s.error.has_value()) << label;
        EXPECT_EQ(s.text.family, c.textFamily) << label;
        EXPECT_EQ(s.text.pointSize, c.textSize) << label;
        EXPECT_EQ(s.tree.family, c.treeFamily) << label;
        EXPECT_EQ(s.tree.pointSize, c.treeSize) << label;
    }
}

// A value that cannot be converted stops the reading there: what came before it is
// applied, nothing after it is.
struct BadValueCase
{
    const char *key;
    const char *value;
    SettingConversionError::Expected expected;
    bool textColorRead;
    bool backgroundRead;
    bool textFontRead; // family and size
    bool treeFontRead;
};

class BadValueTest : public testing::TestWithParam<BadValueCase>
{
};

// Starting from all valid values, only the named key gets a bad value: "bold" in Fontstyle is not
// an integer, so the text colour, background and text font are already read but no outline field
// is.
TEST_P(BadValueTest, StopsAtTheBadValueAndNamesIt)
{
    const BadValueCase &c = GetParam();
    std::map<QString, QString> values = validValues();
    values[QString::fromLatin1(c.key)] = QString::fromLatin1(c.value);

    const DefaultFontSettings s = readDefaultFontSettings(storeWith(values));

    ASSERT_TRUE(s.error.has_value()) << c.key;
    EXPECT_EQ(s.error->key, QString::fromLatin1(c.key));
    EXPECT_EQ(s.error->value, QString::fromLatin1(c.value));
    EXPECT_EQ(s.error->expected, c.expected);
    // The message must quote both the key and the offending value.
    EXPECT_TRUE(s.error->message().contains(QString::fromLatin1(c.key)));
    EXPECT_TRUE(s.error->message().contains(QString::fromLatin1(c.value)));

    EXPECT_EQ(s.text.color.has_value(), c.textColorRead) << c.key;
    EXPECT_EQ(s.backgroundImage.has_value(), c.backgroundRead) << c.key;
    EXPECT_EQ(s.backgroundStyle.has_value(), c.backgroundRead) << c.key;
    EXPECT_EQ(s.text.family.has_value(), c.textFontRead) << c.key;
    EXPECT_EQ(s.text.pointSize.has_value(), c.textFontRead) << c.key;
    EXPECT_EQ(s.tree.family.has_value(), c.treeFontRead) << c.key;
    EXPECT_FALSE(s.tree.styleBits.has_value()) << "the last key is never reached";
}

using Expected = SettingConversionError::Expected;
// Rows follow the reading order; "#FFFF80" is not a form colorFromText accepts and clDarkRed is
// not a known identifier.
INSTANTIATE_TEST_SUITE_P(
    Table, BadValueTest,
    testing::Values(
        BadValueCase{"Textcolor", "navy", Expected::Colour, false, false, false, false},
        BadValueCase{"BackgroundColor", "#FFFF80", Expected::Colour, true, false, false, false},
        BadValueCase{"Fontstyle", "bold", Expected::Integer, true, true, true, false},
        BadValueCase{"TreeTextcolor", "clDarkRed", Expected::Colour, true, true, true, false},
        BadValueCase{"TreeFontstyle", "1.5", Expected::Integer, true, true, true, true}));

TEST(DefaultFontSettings, StyleIsAppliedFromItsBits)
{
    // Style bits as these tests use them: 1 bold, 2 underline, 4 italic; 6 turns on underline and
    // italic and clears the bold and strikeout the font already had.
    FontChange change;
    change.family = QStringLiteral("Courier New");
    change.pointSize = 20;
    change.styleBits = 6;
    QFont font(QStringLiteral("Tahoma"), 12);
    font.setBold(true);
    font.setStrikeOut(true);

    change.applyTo(font);

    EXPECT_EQ(font.family(), QString("Courier New"));
    EXPECT_EQ(font.pointSize(), 20);
    EXPECT_FALSE(font.bold());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.strikeOut());
}

TEST(DefaultFontSettings, UnsetFieldsLeaveTheFontAlone)
{
    QFont font(QStringLiteral("Tahoma"), 9);
    font.setItalic(true);
    // A default FontChange holds no fields, so applying it changes nothing.
    FontChange().applyTo(font);
    FontChange zeroSize;
    zeroSize.pointSize = 0; // "Fontsize=0" reads as 0 but cannot be a font's size
    zeroSize.applyTo(font);
    EXPECT_EQ(font.family(), QString("Tahoma"));
    EXPECT_EQ(font.pointSize(), 9);
    EXPECT_TRUE(font.italic());
}

TEST(DefaultFontSettings, WrittenFontReadsBackWithoutStrikeout)
{
    SettingsStore store;
    QFont font(QStringLiteral("Georgia"), 15);
    font.setBold(true);
    font.setItalic(true);
    font.setStrikeOut(true);
    // Bold, italic and strikeout are set, but only bold and italic are written, as bits 1 and 4,
    // giving "5"; the colour has no identifier, so it is stored as hex.
    writeDefaultFont(store, font, QColor(0x12, 0x34, 0x56));
    QFont treeFont(QStringLiteral("Verdana"), 11);
    treeFont.setUnderline(true);
    // Red has an identifier, so it is stored as "clRed"; underline alone gives style 2.
    writeTreeFont(store, treeFont, QColor(Qt::red));

    EXPECT_EQ(readText(store, keys::Textcolor), QString("$00563412"));
    EXPECT_EQ(readText(store, keys::Fontstyle), QString("5"));
    EXPECT_EQ(readText(store, keys::TreeTextcolor), QString("clRed"));

    const DefaultFontSettings s = readDefaultFontSettings(store);
    ASSERT_FALSE(s.error.has_value());
    EXPECT_EQ(s.text.family, QString("Georgia"));
    EXPECT_EQ(s.text.pointSize, 15);
    EXPECT_EQ(s.text.styleBits, 5);
    EXPECT_EQ(s.text.color, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(s.tree.family, QString("Verdana"));
    EXPECT_EQ(s.tree.pointSize, 11);
    EXPECT_EQ(s.tree.styleBits, 2);
    EXPECT_EQ(s.tree.color, QColor(Qt::red));
}

} // namespace
} // namespace bw
