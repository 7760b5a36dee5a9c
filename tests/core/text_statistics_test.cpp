/*
 * Checks countTextStatistics, which splits text into words at whitespace, including several
 * Unicode space and line-break characters, and counts the UTF-16 units that are not whitespace.
 * The file also checks the panel texts that show these counts with a locale's digit grouping.
 */
#include "core/editor/text_statistics.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

struct CountCase
{
    const char *name;
    QString text;
    qint32 words;
    qint32 chars;
};

class TextCounting : public testing::TestWithParam<CountCase>
{};

TEST_P(TextCounting, CountsWordsAndNonSpaceCharacters)
{
    const CountCase &c = GetParam();
    const TextStatistics stats = countTextStatistics(c.text);
    EXPECT_EQ(stats.words, c.words);
    EXPECT_EQ(stats.charsNoSpaces, c.chars);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextCounting,
    testing::Values(
        CountCase{"OneAndTwoSpaces", QStringLiteral("one two  three"), 3, 11},
        CountCase{"OnlySpacesAndBreaks", QStringLiteral("  \r\n\t \r\n"), 0, 0},
        CountCase{"PunctuationJoins", QStringLiteral("a-b,c"), 1, 5},
        CountCase{"NoBreakSpaceSeparates", QStringLiteral("a\u00A0b"), 2, 2},
        CountCase{"NextLineSeparates", QStringLiteral("a\u0085b"), 2, 2},
        CountCase{"IdeographicSpaceSeparates", QStringLiteral("日\u3000本"), 2, 2},
        CountCase{"LineSeparatorSeparates", QStringLiteral("a\u2028b"), 2, 2},
        CountCase{"SurrogateHalvesCountAsTwo", QStringLiteral("😀"), 1, 2},
        CountCase{"DigitsAreWordCharacters", QStringLiteral("12 34"), 2, 4},
        CountCase{"Empty", QString(), 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StatusPanels, CharsLabelIsDroppedFromAMillionOn)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(charsPanelText({0, 999999}, english), QStringLiteral("Chars: 999,999"));
    // From one million on, the "Chars: " label is dropped and only the grouped number remains. The
    // words panel keeps its label at any size.
    EXPECT_EQ(charsPanelText({0, 1000000}, english), QStringLiteral("1,000,000"));
    EXPECT_EQ(wordsPanelText({1234567, 0}, english), QStringLiteral("Words: 1,234,567"));
    EXPECT_EQ(formatCount(1234567, QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("1.234.567"));
}

} // namespace
} // namespace bw
