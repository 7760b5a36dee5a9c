/*
 * Checks parseStoredInteger against a table of settings strings, where each text must give its
 * qint32 value or nullopt. The cases cover signs, leading blanks and zeros, the "$", "0x" and "X"
 * hexadecimal prefixes, hexadecimal values that wrap to negative numbers, the limits of qint32,
 * and text that is not a whole number or needs more than 32 bits.
 */
#include "core/editor/stored_integer.h"

#include <QString>
#include <gtest/gtest.h>

namespace bw {
namespace {

struct IntegerCase
{
    const char *text;
    std::optional<qint32> expected;
};

class StoredIntegerTest : public testing::TestWithParam<IntegerCase>
{
};

TEST_P(StoredIntegerTest, ReadsLikeTheSettingsAlwaysWereRead)
{
    const IntegerCase &c = GetParam();
    EXPECT_EQ(parseStoredInteger(QString::fromLatin1(c.text)), c.expected) << c.text;
}

// Hexadecimal is read as 32 unsigned bits and then taken as signed, so "$FFFFFFFF" gives -1 and
// "$80000000" gives the minimum. Decimal is range-checked, so "2147483648" fails. Leading blanks
// are skipped but a trailing one ("5 ") fails.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredIntegerTest,
    testing::Values(IntegerCase{"12", 12}, IntegerCase{"-3", -3}, IntegerCase{"+7", 7},
                    IntegerCase{"  5", 5}, IntegerCase{"007", 7}, IntegerCase{"$C", 12},
                    IntegerCase{"$0c", 12}, IntegerCase{"0x1F", 31}, IntegerCase{"X1f", 31},
                    IntegerCase{"-$10", -16}, IntegerCase{"$FFFFFFFF", -1},
                    IntegerCase{"$80000000", std::numeric_limits<qint32>::min()},
                    IntegerCase{"2147483647", std::numeric_limits<qint32>::max()},
                    IntegerCase{"-2147483648", std::numeric_limits<qint32>::min()},
                    // Not integers, or not in 32 bits.
                    IntegerCase{"2147483648", std::nullopt},
                    IntegerCase{"$100000000", std::nullopt}, IntegerCase{"", std::nullopt},
                    IntegerCase{"-", std::nullopt}, IntegerCase{"$", std::nullopt},
                    IntegerCase{"0x", std::nullopt}, IntegerCase{"5 ", std::nullopt},
                    IntegerCase{"1.5", std::nullopt}, IntegerCase{"1e3", std::nullopt},
                    IntegerCase{"$G0", std::nullopt}, IntegerCase{"twelve", std::nullopt},
                    IntegerCase{"--1", std::nullopt}));

} // namespace
} // namespace bw
