// Where Add, Add Child and Insert put a new entry; which entries Delete removes, what it
// asks first and what it selects afterwards.
#include "outline/outline_notation.h"

#include "core/document/outline.h"
#include "core/outline/entry_creation.h"
#include "core/outline/entry_deletion.h"

#include <gtest/gtest.h>

namespace bw {
namespace {

using test::buildOutline;
using test::entryTitled;
using test::notationOf;

using CreateCommand = Entry *(*)(Outline &, Entry *, const QString &);

// One creation command applied to an outline written in notation, with the entry selected before
// the command.
struct CreateCase
{
    const char *name;
    const char *before;
    CreateCommand command;
    const char *selected; // "" for none
    const char *after;    // N is the new entry; equal to `before` when nothing is made
};

class Creation : public testing::TestWithParam<CreateCase>
{
};

// Builds `before`, runs the command with the entry titled `selected` (null for "") and compares
// the whole outline afterwards.
TEST_P(Creation, PutsTheNewEntryInItsPlace)
{
    const CreateCase &c = GetParam();
    Outline outline;
    buildOutline(outline, c.before);
    Entry *made = c.command(outline, entryTitled(outline, c.selected), QStringLiteral("N"));
    EXPECT_EQ(notationOf(outline), QString::fromUtf8(c.after));
    // Whether an entry was made is read off `after`, which works because no title in these cases
    // other than the new one contains N.
    const bool expectMade = QString::fromUtf8(c.after).contains(u'N');
    EXPECT_EQ(made != nullptr, expectMade);
    if (made) {
        EXPECT_EQ(made, entryTitled(outline, "N"));
    }
}

// Two top-level leaves follow A, which has two children, so every sibling position is covered.
const char *const kTree = "A(A1 A2) B C";

// Add appends to the end of the selected entry's own sibling list, or to the top level when
// nothing is selected. Add Child appends as the last child. Insert goes just before the selected
// entry at its level. In a non-empty outline, Add Child and Insert without a selection make
// nothing, while an empty outline always takes N as its only entry.
INSTANTIATE_TEST_SUITE_P(
    Table, Creation,
    testing::Values(
        // Add goes after the selected entry's last sibling, not just after it.
        CreateCase{"AddAfterLastTopLevel", kTree, addEntry, "C", "A(A1 A2) B C N"},
        CreateCase{"AddWithFirstOfSiblingsSelected", kTree, addEntry, "A", "A(A1 A2) B C N"},
        CreateCase{"AddWithChildSelected", kTree, addEntry, "A1", "A(A1 A2 N) B C"},
        CreateCase{"AddWithNothingSelected", kTree, addEntry, "", "A(A1 A2) B C N"},
        CreateCase{"AddToEmptyOutline", "", addEntry, "", "N"},
        CreateCase{"AddChildIsLastChild", kTree, addChildEntry, "A", "A(A1 A2 N) B C"},
        CreateCase{"AddChildOfLeaf", kTree, addChildEntry, "B", "A(A1 A2) B(N) C"},
        CreateCase{"AddChildToEmptyOutline", "", addChildEntry, "", "N"},
        CreateCase{"AddChildWithNothingSelected", kTree, addChildEntry, "", kTree},
        CreateCase{"InsertBeforeFirstTopLevel", kTree, insertEntryBefore, "A", "N A(A1 A2) B C"},
        CreateCase{"InsertBeforeChild", kTree, insertEntryBefore, "A2", "A(A1 N A2) B C"},
        CreateCase{"InsertIntoEmptyOutline", "", insertEntryBefore, "", "N"},
        CreateCase{"InsertWithNothingSelected", kTree, insertEntryBefore, "", kTree}),
    [](const auto &info) { return std::string(info.param.name); });

// An empty outline and a missing selection are different states, so callers can show a message for
// one and stay silent for the other.
TEST(Creation, SelectionCheckTellsMessageFromSilence)
{
    Outline outline;
    EXPECT_EQ(checkSelection(outline, nullptr), SelectionCheck::OutlineEmpty);
    buildOutline(outline, "A");
    EXPECT_EQ(checkSelection(outline, nullptr), SelectionCheck::NothingSelected);
    EXPECT_EQ(checkSelection(outline, entryTitled(outline, "A")), SelectionCheck::Selected);
    EXPECT_EQ(newEntryTitle(), QStringLiteral("New Note"));
}

// ---- Delete ----

// Titles, space-separated, to entries of the outline.
std::vector<Entry *> entries(const Outline &outline, const QString &titles)
{
    std::vector<Entry *> list;
    for (const QString &title : titles.split(u' ', Qt::SkipEmptyParts))
        list.push_back(entryTitled(outline, title));
    return list;
}

// Dereferences every entry, so the list must hold no nulls.
QString titlesOf(const std::vector<Entry *> &list)
{
    QStringList titles;
    for (const Entry *entry : list)
        titles << entry->title();
    return titles.join(u' ');
}

// Each case turns a selection into deletion roots and compares their titles in order.
TEST(Deletion, RootsAreSelectedEntriesWithoutSelectedAncestorInSelectionOrder)
{
    Outline outline;
    buildOutline(outline, "A(A1(X) A2) B C");
    const struct
    {
        const char *selection;
        const char *roots;
    } cases[] = {
        {"C A B", "C A B"},   // selection order, not outline order
        {"X A", "A"},         // a grandchild goes with its selected ancestor
        {"A1 X A2", "A1 A2"}, //
        {"B B C", "B C"},     // an entry listed twice counts once
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(titlesOf(deletionRoots(entries(outline, c.selection))),
                  QString::fromUtf8(c.roots))
            << c.selection;
    }
}

// The traces go as follows. A single leaf with an empty editor needs no question. The same leaf
// with text in the editor asks about its title. Three leaves ask about "3 items" even with the
// editor empty. Any root with children asks about the items beneath, whatever else is selected.
TEST(Deletion, QuestionDependsOnChildrenRootCountAndEditorText)
{
    Outline outline;
    buildOutline(outline, "P(K) L1 L2 L3");
    const struct
    {
        const char *selection;
        bool editorEmpty;
        DeleteQuestion::Kind kind;
        const char *name;
    } cases[] = {
        {"L1", true, DeleteQuestion::Kind::None, ""},
        {"L1", false, DeleteQuestion::Kind::Delete, "L1"},
        {"L1 L2 L3", true, DeleteQuestion::Kind::Delete, "3 items"},
        {"P K", false, DeleteQuestion::Kind::ItemsBeneath, ""},
        {"P", true, DeleteQuestion::Kind::ItemsBeneath, ""},
        {"L1 P", true, DeleteQuestion::Kind::ItemsBeneath, ""},
    };
    for (const auto &c : cases) {
        const DeleteQuestion q =
            deleteQuestion(deletionRoots(entries(outline, c.selection)), c.editorEmpty);
        EXPECT_EQ(q.kind, c.kind) << c.selection;
        if (q.kind == DeleteQuestion::Kind::Delete) {
            EXPECT_EQ(q.name, QString::fromUtf8(c.name)) << c.selection;
        }
    }
    // Passed straight in, without deletionRoots. The message is the prompt, two carriage returns
    // and the name.
    const DeleteQuestion one = deleteQuestion(entries(outline, "L2"), false);
    EXPECT_EQ(one.message(QStringLiteral("Löschen?")), QStringLiteral("Löschen?\r\rL2"));
    EXPECT_EQ(itemsBeneathMessage(),
              QStringLiteral("There are items beneath the selected item(s).\r\rDelete them all?"));
}

struct DeleteCase
{
    const char *name;
    const char *before;
    const char *selection;
    const char *after;
    const char *selectedAfter; // "" for none
};

class Deleting : public testing::TestWithParam<DeleteCase>
{
};

// Deletes the roots of the selection and compares both the remaining outline and the entry chosen
// for selection.
TEST_P(Deleting, RemovesSubtreesAndSelectsTheEntryAbove)
{
    const DeleteCase &c = GetParam();
    Outline outline;
    buildOutline(outline, c.before);
    const std::vector<Entry *> roots = deletionRoots(entries(outline, c.selection));
    Entry *toSelect = deleteEntries(outline, roots);
    EXPECT_EQ(notationOf(outline), QString::fromUtf8(c.after));
    EXPECT_EQ(toSelect, entryTitled(outline, c.selectedAfter));
}

// The entry selected afterwards is the one shown just above the first deleted root in outline
// order. For "A(A1(X)) B C" deleting B, that is X, the last descendant of B's previous sibling.
// For "A B C D E" deleting D and B, it is A, above B. With nothing above, nothing is selected.
INSTANTIATE_TEST_SUITE_P(
    Table, Deleting,
    testing::Values(DeleteCase{"SecondTopLevelSelectsFirst", "A B C", "B", "A C", "A"},
                    DeleteCase{"AfterSiblingWithDescendantsSelectsItsLastDescendant",
                               "A(A1(X)) B C", "B", "A(A1(X)) C", "X"},
                    DeleteCase{"FirstEntrySelectsNothing", "A B", "A", "B", ""},
                    DeleteCase{"FirstChildSelectsParent", "A(A1 A2) B", "A1", "A(A2) B", "A"},
                    DeleteCase{"SubtreeGoesWithRoot", "A(A1(X) A2) B", "A1", "A(A2) B", "A"},
                    DeleteCase{"SeveralRootsSelectAboveTheFirstInOutlineOrder", "A B C D E", "D B",
                               "A C E", "A"},
                    DeleteCase{"ParentAndChildSelected", "A B(B1) C", "B1 B", "A C", "A"},
                    DeleteCase{"EverythingSelectsNothing", "A(A1) B", "B A", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The entry the window selects before a deletion, so that the tree keeps its current
// entry out of the rows being removed; it must be the one shown afterwards.
TEST(DeletingInTheWindow, ShowsTheEntryThatWillBeSelectedAfterwards)
{
    const struct
    {
        const char *before;
        const char *selection;
        const char *shown;
    } cases[] = {
        {"A B C", "B", "A"},
        {"A(A1 A2) B", "A2", "A1"},
        {"A B", "A", "B"},           // the first entry alone: its next sibling
        {"A(A1(X)) B(B1)", "A", "B"}, // with its branch
        {"A", "A", ""},              // nothing is left
        {"A B C", "A C", ""},        // several roots from the top: left to the tree
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.before) + " deleting " + c.selection);
        Outline outline;
        buildOutline(outline, c.before);
        const std::vector<Entry *> roots = deletionRoots(entries(outline, c.selection));
        // Must be computed before deleteEntries, while the roots are still in the outline.
        Entry *shown = entryToShowAfterDeletion(outline, roots);
        EXPECT_EQ(shown, entryTitled(outline, c.shown));
        Entry *selected = deleteEntries(outline, roots);
        // deleteEntries can return null where a shown entry exists (deleting the first entry shows
        // its next sibling), so the two are compared only when a selection comes back.
        if (selected) {
            EXPECT_EQ(shown, selected);
        }
    }
}

} // namespace
} // namespace bw
