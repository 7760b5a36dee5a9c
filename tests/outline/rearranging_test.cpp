// The six moves and drag and drop: where the entry ends up, whether the command counts
// as a change of the document, and which parent is to be shown expanded.
#include "outline/outline_notation.h"

#include "core/document/outline.h"
#include "core/outline/drop_placement.h"
#include "core/outline/entry_moves.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::buildOutline;
using test::entryTitled;
using test::notationOf;

using MoveCommand = MoveResult (*)(Outline &, Entry *);

struct MoveCase
{
    const char *name;
    const char *before;
    MoveCommand command;
    const char *selected;
    const char *after;
    bool marksModified;
    const char *expanded; // the new parent to show expanded, "" for none
};

class Moves : public testing::TestWithParam<MoveCase>
{
};

TEST_P(Moves, PlaceTheEntryAndReportTheChange)
{
    const MoveCase &c = GetParam();
    Outline outline;
    buildOutline(outline, c.before);
    Entry *selected = entryTitled(outline, c.selected);
    ASSERT_NE(selected, nullptr);
    selected->setContentText(QStringLiteral("{\\rtf1 body of %1}").arg(c.selected));
    const int countBefore = outline.count();

    const MoveResult result = c.command(outline, selected);

    EXPECT_EQ(notationOf(outline), QString::fromUtf8(c.after));
    EXPECT_EQ(result.marksModified, c.marksModified);
    EXPECT_EQ(result.moved, QString::fromUtf8(c.before) != QString::fromUtf8(c.after));
    EXPECT_EQ(result.parentToExpand, entryTitled(outline, c.expanded));
    // A move keeps the entry itself: same object, same body, nothing lost or added.
    EXPECT_EQ(entryTitled(outline, c.selected), selected);
    EXPECT_EQ(selected->contentText(), QStringLiteral("{\\rtf1 body of %1}\r\n").arg(c.selected));
    EXPECT_EQ(outline.count(), countBefore);
}

const char *const kABC = "A(A1 A2) B C";

INSTANTIATE_TEST_SUITE_P(
    Table, Moves,
    testing::Values(
        // One up: swap, climb out as a first child, enter a previous sibling's subtree.
        MoveCase{"UpIntoPreviousSiblingsSubtree", kABC, moveOneUp, "B", "A(A1 B A2) C", true, "A"},
        MoveCase{"UpFirstChildClimbsBeforeParent", kABC, moveOneUp, "A1", "A1 A(A2) B C", true, ""},
        MoveCase{"UpSwapsWithLeafSibling", kABC, moveOneUp, "C", "A(A1 A2) C B", true, ""},
        MoveCase{"UpBeforeDeepestLastDescendant", "A(B(C)) D", moveOneUp, "D", "A(B(D C))", true,
                 "B"},
        MoveCase{"UpAtFirstEntryDoesNothing", kABC, moveOneUp, "A", kABC, false, ""},
        // One down: swap with the next sibling, subtrees and all; nothing at the end.
        MoveCase{"DownSwapsWithNextSibling", kABC, moveOneDown, "A", "B A(A1 A2) C", true, ""},
        MoveCase{"DownWithinParent", kABC, moveOneDown, "A1", "A(A2 A1) B C", true, "A"},
        MoveCase{"DownCarriesBothSubtrees", "A(A1) B(B1) C", moveOneDown, "A", "B(B1) A(A1) C",
                 true, ""},
        MoveCase{"DownAtLastTopLevelDoesNothing", kABC, moveOneDown, "C", kABC, false, ""},
        MoveCase{"DownAtLastChildDoesNothing", kABC, moveOneDown, "A2", kABC, false, ""},
        // To top and bottom: from any level, and counted even when already there.
        MoveCase{"TopFromChild", kABC, moveToTop, "A1", "A1 A(A2) B C", true, ""},
        MoveCase{"TopFromLast", kABC, moveToTop, "C", "C A(A1 A2) B", true, ""},
        MoveCase{"TopWhenFirstStillCounts", kABC, moveToTop, "A", kABC, true, ""},
        MoveCase{"BottomFromChild", kABC, moveToBottom, "A1", "A(A2) B C A1", true, ""},
        MoveCase{"BottomFromFirst", kABC, moveToBottom, "A", "B C A(A1 A2)", true, ""},
        MoveCase{"BottomWhenLastStillCounts", kABC, moveToBottom, "C", kABC, true, ""},
        // Indent: last child of the previous sibling, which is expanded.
        MoveCase{"IndentBecomesLastChildOfPrevious", kABC, indent, "B", "A(A1 A2 B) C", true, "A"},
        MoveCase{"IndentIntoLeafSibling", kABC, indent, "C", "A(A1 A2) B(C)", true, "B"},
        MoveCase{"IndentFirstChildDoesNothing", kABC, indent, "A1", kABC, false, ""},
        MoveCase{"IndentFirstEntryDoesNothing", kABC, indent, "A", kABC, false, ""},
        // Outdent: to the end of the parent's own sibling list, not just after it.
        MoveCase{"OutdentGoesToEndOfParentsList", kABC, outdent, "A1", "A(A2) B C A1", true, ""},
        MoveCase{"OutdentDeepGoesToEndOfGrandparentsChildren", "A(B(C) D) E", outdent, "C",
                 "A(B D C) E", true, "A"},
        MoveCase{"OutdentOnlyChildLeavesParentChildless", "A(B) C", outdent, "B", "A C B", true,
                 ""},
        MoveCase{"OutdentTopLevelDoesNothing", kABC, outdent, "B", kABC, false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Moves, NothingSelectedIsASilentNoOp)
{
    Outline outline;
    buildOutline(outline, kABC);
    for (MoveCommand command : {moveToTop, moveOneUp, moveOneDown, moveToBottom, outdent, indent}) {
        const MoveResult result = command(outline, nullptr);
        EXPECT_FALSE(result.moved);
        EXPECT_FALSE(result.marksModified);
    }
    EXPECT_EQ(notationOf(outline), QString::fromUtf8(kABC));
}

TEST(Moves, RepeatedMovesRoundTrip)
{
    // Up then down returns a leaf to where it was; indent then outdent of the last
    // top-level entry does too.
    Outline outline;
    buildOutline(outline, "A B C D");
    Entry *c = entryTitled(outline, "C");
    moveOneUp(outline, c);
    EXPECT_EQ(notationOf(outline), QStringLiteral("A C B D"));
    moveOneDown(outline, c);
    EXPECT_EQ(notationOf(outline), QStringLiteral("A B C D"));
    Entry *d = entryTitled(outline, "D");
    indent(outline, d);
    EXPECT_EQ(notationOf(outline), QStringLiteral("A B C(D)"));
    outdent(outline, d);
    EXPECT_EQ(notationOf(outline), QStringLiteral("A B C D"));
}

// ---- Drag and drop ----

struct DropCase
{
    const char *name;
    const char *dragged;
    DropArea area;
    const char *atPoint; // the entry under the drop point, "" for none
    const char *after;
    bool marksModified;
};

class Drops : public testing::TestWithParam<DropCase>
{
};

TEST_P(Drops, MoveByTheAreaDroppedOn)
{
    const DropCase &c = GetParam();
    Outline outline;
    buildOutline(outline, kABC);
    Entry *dragged = entryTitled(outline, c.dragged);
    const MoveResult result = dropEntry(outline, dragged, c.area, entryTitled(outline, c.atPoint));
    EXPECT_EQ(notationOf(outline), QString::fromUtf8(c.after));
    EXPECT_EQ(result.marksModified, c.marksModified);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Drops,
    testing::Values(
        DropCase{"OnEntryBecomesItsLastChild", "B", DropArea::OnEntry, "C", "A(A1 A2) C(B)", true},
        DropCase{"OnOwnParentMovesToItsEnd", "A1", DropArea::OnEntry, "A", "A(A2 A1) B C", true},
        DropCase{"OnOwnParentAsLastChildStays", "A2", DropArea::OnEntry, "A", kABC, true},
        DropCase{"OnItselfStaysButCounts", "A", DropArea::OnEntry, "A", kABC, true},
        DropCase{"OnOwnDescendantStaysButCounts", "A", DropArea::OnEntry, "A2", kABC, true},
        DropCase{"BelowLastEntryEndsTopLevel", "A1", DropArea::BelowLastEntry, "", "A(A2) B C A1",
                 true},
        DropCase{"BelowLastEntryWhenLastStillCounts", "C", DropArea::BelowLastEntry, "", kABC,
                 true},
        DropCase{"IndentationGoesBefore", "C", DropArea::Indentation, "B", "A(A1 A2) C B", true},
        DropCase{"IndentationOfChildGoesBeforeAtItsLevel", "C", DropArea::Indentation, "A2",
                 "A(A1 C A2) B", true},
        DropCase{"IndentationOfLaterSibling", "A1", DropArea::Indentation, "B", "A(A2) A1 B C",
                 true},
        DropCase{"IndentationOfOwnDescendantStays", "A", DropArea::Indentation, "A1", kABC, true},
        DropCase{"ElsewhereDoesNothing", "B", DropArea::Elsewhere, "C", kABC, false},
        DropCase{"OnEntryWithoutEntryDoesNothing", "B", DropArea::OnEntry, "", kABC, false},
        DropCase{"IndentationWithoutEntryDoesNothing", "B", DropArea::Indentation, "", kABC,
                 false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Drops, WithoutSelectedEntryNothingHappens)
{
    Outline outline;
    buildOutline(outline, kABC);
    const MoveResult result =
        dropEntry(outline, nullptr, DropArea::OnEntry, entryTitled(outline, "C"));
    EXPECT_FALSE(result.marksModified);
    EXPECT_EQ(notationOf(outline), QString::fromUtf8(kABC));
}

TEST(Drops, DroppingOnAnEntryExpandsIt)
{
    Outline outline;
    buildOutline(outline, kABC);
    Entry *c = entryTitled(outline, "C");
    EXPECT_EQ(dropEntry(outline, entryTitled(outline, "B"), DropArea::OnEntry, c).parentToExpand,
              c);
}

TEST(Drops, RowAreasFromLeftToRight)
{
    // Indentation up to 40, expand button 40..59, picture and title 60..119, then empty.
    const RowSpans withButton{40, 60, 120};
    const struct
    {
        int x;
        DropArea area;
    } cases[] = {{0, DropArea::Indentation}, {39, DropArea::Indentation}, {40, DropArea::Elsewhere},
                 {59, DropArea::Elsewhere},  {60, DropArea::OnEntry},     {119, DropArea::OnEntry},
                 {120, DropArea::Elsewhere}, {500, DropArea::Elsewhere}};
    for (const auto &c : cases)
        EXPECT_EQ(dropAreaInRow(c.x, withButton), c.area) << c.x;
    // Without a button the indentation reaches the picture.
    const RowSpans withoutButton{60, 60, 120};
    EXPECT_EQ(dropAreaInRow(59, withoutButton), DropArea::Indentation);
    EXPECT_EQ(dropAreaInRow(60, withoutButton), DropArea::OnEntry);
}

} // namespace
} // namespace bw
