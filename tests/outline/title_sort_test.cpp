// Sorting sibling lists by title in the user's locale, one level or all levels below.
#include "outline/outline_notation.h"

#include "core/document/outline.h"
#include "core/outline/title_sort.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::buildOutline;
using test::entryTitled;
using test::notationOf;

struct SortCase
{
    const char *name;
    const char *before;
    const char *parent; // the selected entry, "" for the top-level commands
    SortDepth depth;
    const char *locale;
    const char *after;
};

class Sorting : public testing::TestWithParam<SortCase>
{
};

TEST_P(Sorting, OrdersTheChosenListsOnly)
{
    const SortCase &c = GetParam();
    Outline outline;
    buildOutline(outline, QString::fromUtf8(c.before));
    const QLocale locale(QString::fromUtf8(c.locale));
    const bool moved = *c.parent
                           ? sortSelectedLevel(outline, entryTitled(outline, c.parent), c.depth, locale)
                           : sortTopLevel(outline, c.depth, locale);
    EXPECT_EQ(notationOf(outline), QString::fromUtf8(c.after));
    // The answer tells the window whether the document changed.
    EXPECT_EQ(moved, std::string_view(c.before) != std::string_view(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Sorting,
    testing::Values(
        // Titles that differ in case only are different, ordered by the locale's rule.
        SortCase{"CaseDecidesBetweenOtherwiseEqualTitles", "b B A a", "", SortDepth::OneLevel,
                 "en_US", "a A b B"},
        // Linguistic order, not code units: 'a' sorts before 'B' although 'B' < 'a'.
        SortCase{"LinguisticNotCodeUnitOrder", "Beta alpha Gamma", "", SortDepth::OneLevel, "en_US",
                 "alpha Beta Gamma"},
        // A C or POSIX system locale still sorts like a dictionary, not by code.
        SortCase{"CLocaleSortsLikeADictionary", "Zeta beta Beta alpha Alpha", "", SortDepth::OneLevel,
                 "C", "alpha Alpha beta Beta Zeta"},
        SortCase{"DigitsAreNotNumbers", "9 10 1", "", SortDepth::OneLevel, "en_US", "1 10 9"},
        // The locale decides where letters with marks go.
        SortCase{"GermanPutsUmlautWithItsLetter", "z ä a", "", SortDepth::OneLevel, "de_DE",
                 "a ä z"},
        SortCase{"SwedishPutsUmlautAfterZ", "z ä a", "", SortDepth::OneLevel, "sv_SE", "a z ä"},
        SortCase{"SelectedLevelLeavesTopLevelAlone", "B(z y x) A", "B", SortDepth::OneLevel,
                 "en_US", "B(x y z) A"},
        SortCase{"SelectedLevelLeavesGrandchildrenAlone", "P(b(q p) a)", "P", SortDepth::OneLevel,
                 "en_US", "P(a b(q p))"},
        SortCase{"SelectedLevelAndBelow", "P(b(q p) a(s r)) O(z y)", "P", SortDepth::AllLevels,
                 "en_US", "P(a(r s) b(p q)) O(z y)"},
        SortCase{"TopLevelKeepsSubtrees", "C(c2 c1) A(a2 a1) B", "", SortDepth::OneLevel, "en_US",
                 "A(a2 a1) B C(c2 c1)"},
        SortCase{"AllLevelsOfThreeLevelOutline", "C(c2(x2 x1) c1) A(a2 a1) B", "",
                 SortDepth::AllLevels, "en_US", "A(a1 a2) B C(c1 c2(x1 x2))"},
        SortCase{"LeafHasNothingToSort", "A B", "A", SortDepth::AllLevels, "en_US", "A B"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Sorting, EqualTitlesKeepTheirOrderAndEntriesKeepTheirBodies)
{
    Outline outline;
    buildOutline(outline, "b a(x) a");
    Entry *firstA = outline.topLevelEntry(1);
    Entry *secondA = outline.topLevelEntry(2);
    firstA->setContentText(QStringLiteral("first"));
    secondA->setContentText(QStringLiteral("second"));
    sortTopLevel(outline, SortDepth::OneLevel, QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(notationOf(outline), QStringLiteral("a(x) a b"));
    EXPECT_EQ(outline.topLevelEntry(0), firstA);
    EXPECT_EQ(outline.topLevelEntry(1), secondA);
    EXPECT_EQ(firstA->contentText(), QStringLiteral("first\r\n"));
    EXPECT_EQ(secondA->contentText(), QStringLiteral("second\r\n"));
}

TEST(Sorting, SelectedLevelWithNothingSelectedSortsNothing)
{
    Outline outline;
    buildOutline(outline, "b(d c) a");
    for (SortDepth depth : {SortDepth::OneLevel, SortDepth::AllLevels})
        sortSelectedLevel(outline, nullptr, depth, QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(notationOf(outline), QStringLiteral("b(d c) a"));
}

TEST(Sorting, DeepOutlineIsSortedWithoutExhaustingTheStack)
{
    // Every level holds "b", which carries the next level, then the leaf "a".
    const int depth = 100000;
    Outline outline;
    Entry *parent = nullptr;
    for (int level = 0; level < depth; ++level) {
        Entry *next = outline.appendEntry(parent, QStringLiteral("b"));
        outline.appendEntry(parent, QStringLiteral("a"));
        parent = next;
    }
    sortTopLevel(outline, SortDepth::AllLevels, QLocale(QStringLiteral("en_US")));
    int sortedLevels = 0;
    for (Entry *list = nullptr; outline.childCount(list) == 2; list = outline.childAt(list, 1)) {
        if (outline.childAt(list, 0)->title() == u"a" && outline.childAt(list, 1)->title() == u"b")
            ++sortedLevels;
    }
    EXPECT_EQ(sortedLevels, depth);
}

} // namespace
} // namespace bw
