// Moving, dropping, sorting and expanding entries in the window: the selected entry
// moves with its subtree and stays the entry the editor shows; moves mark the document
// modified by their own rules, sorting and expanding never do.
#include "form_fixture.h"
#include "outline_test_support.h"

#include "ui/editor/entry_selection.h"
#include "core/outline/drop_placement.h"
#include "ui/outline/outline_commands.h"
#include "ui/outline/outline_drag_drop.h"

#include <QAction>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

namespace bw {
namespace {

using test::buildOutline;
using test::drawOutline;
using test::findEntry;
using test::FormTest;
using test::selectedTitle;

// Fixture that starts the window on an outline drawn as a picture and reaches entries by title.
// findEntry returns the first entry in outline order with a title, so the pictures in these tests
// keep every title unique.
class RearrangeTest : public FormTest
{
protected:
    // Builds the outline, opens it in the window and checks that the window's outline draws back
    // to the same picture, so each test starts from a known tree. A failed ASSERT here returns
    // only from this helper, not from the test. expandAll gives every row a place in the view,
    // which the drop points and the expansion checks rely on.
    void startWith(const QString &picture)
    {
        Outline outline;
        buildOutline(outline, picture);
        startWithDocument(outline);
        ASSERT_EQ(drawOutline(form->outline), picture);
        form->TreeView1->expandAll();
    }

    // Null when no entry has this title.
    Entry *entry(const char *title) const
    {
        return findEntry(form->outline, QString::fromLatin1(title));
    }

    // Asserts first, so a misspelled title fails with the title in the message instead of passing
    // null to selectEntry.
    void select(const char *title)
    {
        ASSERT_NE(entry(title), nullptr) << title;
        form->selectEntry(entry(title));
    }

    // Triggers the action found by its object name, the same action a menu item or shortcut
    // triggers.
    void run(const char *actionName) { form->action(QString::fromLatin1(actionName))->trigger(); }

    // Maps the entry to its model row through indexFor before asking the view.
    bool isExpanded(const char *title) const
    {
        return form->TreeView1->isExpanded(form->outlineModel->indexFor(entry(title)));
    }
};

// One row of the move table; name becomes the test name, and modified is the IsModified value
// expected after the command runs.
struct MoveCase
{
    const char *name;
    const char *command;
    const char *selected;
    const char *after;
    bool modified;
};

class MoveCommandTest : public RearrangeTest, public testing::WithParamInterface<MoveCase>
{
};

// Checks that a move leaves the editor alone. Typed words make the editor's text differ from the
// stored content. If the move wrote the editor back or reloaded it, either the entry's stored text
// or the editor's text would change.
TEST_P(MoveCommandTest, MovesTheSelectedEntryWithoutAContentExchange)
{
    const MoveCase &c = GetParam();
    startWith(QStringLiteral("A(A1,A2),B,C"));
    select(c.selected);
    form->RichEdit1->insertPlainText(QStringLiteral("unsaved words"));
    // Resets the flag after typing, so IsModified afterwards reflects only the move command.
    form->clearModified();
    Entry *moving = entry(c.selected);
    // Captured before the command so any write-back into the entry shows as a difference.
    const QString storedBefore = moving->contentText();

    run(c.command);

    EXPECT_EQ(drawOutline(form->outline), QString::fromLatin1(c.after));
    EXPECT_EQ(form->IsModified, c.modified);
    EXPECT_EQ(form->selectedEntry(), moving);
    EXPECT_EQ(form->entrySelection->loadedEntry(), moving);
    // No write-back happened: the editor still holds the typed words unwritten.
    EXPECT_EQ(moving->contentText(), storedBefore);
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("unsaved words"));
    // The moved entry's parent must be open so the entry stays visible; top-level entries have no
    // parent and skip this check.
    if (Entry *parent = moving->parent()) {
        EXPECT_TRUE(form->TreeView1->isExpanded(form->outlineModel->indexFor(parent)));
    }
}

// The move commands differ on no-ops. Up, Down, Indent and Outdent that move nothing leave the
// document unmodified. To Top and To Bottom count as a change even when the entry is already first
// or last. Example: Outdent on A1 in A(A1,A2),B,C puts A1 at the end of the top-level list, giving
// A(A2),B,C,A1.
INSTANTIATE_TEST_SUITE_P(
    Commands, MoveCommandTest,
    testing::Values(
        MoveCase{"UpIntoThePreviousSiblingsSubtree", "MoveUp1", "B", "A(A1,B,A2),C", true},
        MoveCase{"UpFromAFirstChildClimbsBeforeTheParent", "MoveUp1", "A1", "A1,A(A2),B,C", true},
        MoveCase{"UpAtTheFirstEntryDoesNothing", "MoveUp1", "A", "A(A1,A2),B,C", false},
        MoveCase{"DownSwapsWithTheNextSibling", "MoveDown1", "A", "B,A(A1,A2),C", true},
        MoveCase{"DownAtTheLastTopLevelEntryDoesNothing", "MoveDown1", "C", "A(A1,A2),B,C", false},
        MoveCase{"DownAtALastChildDoesNothing", "MoveDown1", "A2", "A(A1,A2),B,C", false},
        MoveCase{"ToBottomFromAChild", "MovetoBottom1", "A1", "A(A2),B,C,A1", true},
        MoveCase{"ToBottomWhenAlreadyLastStillCounts", "MovetoBottom1", "C", "A(A1,A2),B,C", true},
        MoveCase{"ToTopFromAChild", "MovetoTop1", "A1", "A1,A(A2),B,C", true},
        MoveCase{"ToTopWhenAlreadyFirstStillCounts", "MovetoTop1", "A", "A(A1,A2),B,C", true},
        MoveCase{"IndentUnderThePreviousSibling", "Indent1", "B", "A(A1,A2,B),C", true},
        MoveCase{"IndentWithoutAPreviousSiblingDoesNothing", "Indent1", "A1", "A(A1,A2),B,C",
                 false},
        MoveCase{"OutdentGoesToTheEndOfTheParentsList", "Outdent1", "A1", "A(A2),B,C,A1", true},
        MoveCase{"OutdentAtTheTopLevelDoesNothing", "Outdent1", "B", "A(A1,A2),B,C", false}),
    [](const testing::TestParamInfo<MoveCase> &info) { return std::string(info.param.name); });

// collapseAll ensures the new parent A is open only because the indent opened it. Focus starts on
// the button, so focus found on the tree afterwards was moved there by the command.
TEST_F(RearrangeTest, IndentExpandsTheNewParentAndReturnsTheFocusToTheOutline)
{
    startWith(QStringLiteral("A(A1),B"));
    form->TreeView1->collapseAll();
    select("B");
    form->activateWindow();
    form->ButtonRight->setFocus();
    form->ButtonRight->click();
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A(A1,B)"));
    EXPECT_TRUE(isExpanded("A"));
    // Runs the event loop briefly before the focus check.
    QTest::qWait(10);
    EXPECT_TRUE(form->TreeView1->hasFocus());
}

// The buttons run the same moves as the menu items. Up on C gives A(A1),C,B, and Down undoes it.
// Left on A1 outdents it to the end of the top level. A is then drawn without parentheses, because
// drawOutline adds them only when an entry has children.
TEST_F(RearrangeTest, TheArrowButtonsClickTheMenuItems)
{
    startWith(QStringLiteral("A(A1),B,C"));
    select("C");
    form->ButtonUp->click();
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A(A1),C,B"));
    form->ButtonDown->click();
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A(A1),B,C"));
    select("A1");
    form->ButtonLeft->click();
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A,B,C,A1"));
}

// ---- Drag and drop ----

enum class DropPoint
{
    // 20 pixels right of the row's left edge, at the row's vertical middle.
    OnTitle,
    // Two pixels from the viewport's left edge, left of an indented child's row.
    InIndentation,
    // Two pixels from the viewport's right edge, past the title.
    RightOfTitle,
    // Three pixels above the viewport's bottom edge. The window is resized so that the rows end
    // above this point.
    BelowLastEntry,
};

// One drop case. after is the expected picture, and modified is the expected flag.
struct DropCase
{
    const char *name;
    const char *dragged;
    const char *target; // the row the point lies on; unused below the last entry
    DropPoint point;
    const char *after;
    bool modified;
};

class DropTest : public RearrangeTest, public testing::WithParamInterface<DropCase>
{
protected:
    // Turns a drop case into a viewport point. BelowLastEntry is handled before visualRect, since
    // its target is an empty title with no row. The default branch is reached only for
    // RightOfTitle, because the other three values return earlier.
    QPoint pointFor(const DropCase &c) const
    {
        QTreeView *tree = form->TreeView1;
        if (c.point == DropPoint::BelowLastEntry)
            return {20, tree->viewport()->height() - 3};
        const QRect item = tree->visualRect(form->outlineModel->indexFor(entry(c.target)));
        switch (c.point) {
        case DropPoint::OnTitle:
            return {item.left() + 20, item.center().y()};
        case DropPoint::InIndentation:
            return {2, item.center().y()};
        default:
            return {tree->viewport()->width() - 2, item.center().y()};
        }
    }
};

TEST_P(DropTest, PlacesTheDraggedEntryByWhereItIsDropped)
{
    const DropCase &c = GetParam();
    startWith(QStringLiteral("A(A1,A2),B,C"));
    // Enlarges the window and lets the event loop settle the layout before visualRect is read.
    form->resize(600, 500);
    QTest::qWait(10);
    select(c.dragged);
    Entry *dragged = entry(c.dragged);

    // Calls the drop handler directly with the computed point instead of performing a real drag.
    // The entry being dropped is the selected one.
    form->outlineCommands->dragDrop().TreeView1DragDrop(pointFor(c));

    EXPECT_EQ(drawOutline(form->outline), QString::fromLatin1(c.after));
    EXPECT_EQ(form->IsModified, c.modified);
    EXPECT_EQ(form->selectedEntry(), dragged);
}

// The drop on the title of B or A1 makes the dragged entry that row's last child. A drop in the
// indentation puts the dragged entry before the row. A drop right of the title leaves the document
// unmodified. A drop onto the entry itself or into its own subtree moves nothing but still marks
// the document modified.
INSTANTIATE_TEST_SUITE_P(Placements, DropTest,
                         testing::Values(DropCase{"OnAnEntryBecomesItsLastChild", "C", "B",
                                                  DropPoint::OnTitle, "A(A1,A2),B(C)", true},
                                         DropCase{"OnAChildBecomesItsLastChild", "B", "A1",
                                                  DropPoint::OnTitle, "A(A1(B),A2),C", true},
                                         DropCase{"InTheIndentationGoesBeforeTheEntry", "C", "A2",
                                                  DropPoint::InIndentation, "A(A1,C,A2),B", true},
                                         DropCase{"BelowTheLastEntryEndsTheTopLevel", "A1", "",
                                                  DropPoint::BelowLastEntry, "A(A2),B,C,A1", true},
                                         DropCase{"RightOfTheTitleDoesNothing", "C", "B",
                                                  DropPoint::RightOfTitle, "A(A1,A2),B,C", false},
                                         DropCase{"OntoItselfMovesNothingButCounts", "B", "B",
                                                  DropPoint::OnTitle, "A(A1,A2),B,C", true},
                                         DropCase{"IntoItsOwnSubtreeMovesNothingButCounts", "A",
                                                  "A2", DropPoint::OnTitle, "A(A1,A2),B,C", true}),
                         [](const testing::TestParamInfo<DropCase> &info) {
                             return std::string(info.param.name);
                         });

// With the document just opened and no search running, the tree accepts drags.
TEST_F(RearrangeTest, TheOutlineDragsEntriesOutsideSearchMode)
{
    startWith(QStringLiteral("A,B"));
    EXPECT_TRUE(form->TreeView1->dragEnabled());
}

// ---- Sorting, expanding, collapsing ----

// A new order is a change to save; a sort that moves nothing is not.
TEST_F(RearrangeTest, SortingKeepsTheSelectionAndMarksModifiedWhenTheOrderChanged)
{
    // before and after are pictures, and selected is the title selected before the sort.
    struct Case
    {
        const char *command;
        const char *selected;
        const char *before;
        const char *after;
    };
    // With c selected, "this level" sorts c's children: b,a(z,y) becomes a(z,y),b. The "and below"
    // form also sorts z,y into y,z. The top-level commands reorder a,b,c instead. The last two
    // cases are already in order, so they expect the document unmodified.
    const Case cases[] = {
        {"Sortthislevel1", "c", "c(b,a(z,y)),b(q,p),a", "c(a(z,y),b),b(q,p),a"},
        {"Sortthislevelandbelow1", "c", "c(b,a(z,y)),b(q,p),a", "c(a(y,z),b),b(q,p),a"},
        {"Sortthetoplevel1", "c", "c(b,a(z,y)),b(q,p),a", "a,b(q,p),c(b,a(z,y))"},
        {"Sortalllevels1", "c", "c(b,a(z,y)),b(q,p),a", "a,b(p,q),c(a(y,z),b)"},
        {"Sortthetoplevel1", "b", "a,b(z,y),c", "a,b(z,y),c"},
        {"Sortthislevel1", "b", "a,b(y,z),c", "a,b(y,z),c"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.command) + " on " + c.before);
        // Destroys the previous case's window, so startWith opens each case on a fresh one.
        form.reset();
        startWith(QString::fromLatin1(c.before));
        select(c.selected);
        Entry *selected = form->selectedEntry();
        run(c.command);
        EXPECT_EQ(drawOutline(form->outline), QString::fromLatin1(c.after));
        EXPECT_EQ(form->selectedEntry(), selected);
        EXPECT_EQ(form->entrySelection->loadedEntry(), selected);
        // A sort counts as a change exactly when the expected picture differs from the starting
        // one. For example, a,b(z,y),c sorted at the top level stays a,b(z,y),c, so changed is
        // false, IsModified must be false and status pane 0 must be empty.
        const bool changed = qstrcmp(c.before, c.after) != 0;
        EXPECT_EQ(form->IsModified, changed);
        EXPECT_EQ(form->statusText(0), changed ? QStringLiteral("Modified") : QString());
    }
}

// A sort reorders a whole list in one step that the outline follows: each entry keeps its
// expanded state and its place in the selection, wherever the sort puts it, and the view
// hears of one rearrangement rather than of a move per entry.
TEST_F(RearrangeTest, SortingKeepsExpansionAndSelectionWithTheirEntries)
{
    // a and b1 are closed before the sort and must stay closed after it, wherever the sort puts
    // them.
    startWith(QStringLiteral("s(c(c1),a(a1),b(b1(b11)))"));
    form->TreeView1->collapse(form->outlineModel->indexFor(entry("a")));
    form->TreeView1->collapse(form->outlineModel->indexFor(entry("b1")));
    select("s");
    // Adds c1 to the selection as a second row beside the current entry s.
    form->TreeView1->selectionModel()->select(form->outlineModel->indexFor(entry("c1")),
                                              QItemSelectionModel::Select);
    // Counts rowsMoved and layoutChanged separately, so the test can tell whether the view was
    // told of one rearrangement or of a move for each entry.
    QSignalSpy moves(form->outlineModel, &QAbstractItemModel::rowsMoved);
    QSignalSpy relayouts(form->outlineModel, &QAbstractItemModel::layoutChanged);

    run("Sortthislevelandbelow1");

    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("s(a(a1),b(b1(b11)),c(c1))"));
    EXPECT_EQ(moves.count(), 0);
    EXPECT_EQ(relayouts.count(), 1);
    EXPECT_FALSE(isExpanded("a"));
    EXPECT_TRUE(isExpanded("b"));
    EXPECT_FALSE(isExpanded("b1"));
    EXPECT_TRUE(isExpanded("c"));
    EXPECT_EQ(form->selectedEntry(), entry("s"));
    // The titles are sorted so the comparison does not depend on the order in which selectedRows
    // lists them.
    QStringList selected;
    for (const QModelIndex &index : form->TreeView1->selectionModel()->selectedRows())
        selected << form->outlineModel->entryFor(index)->title();
    selected.sort();
    EXPECT_EQ(selected, QStringList({QStringLiteral("c1"), QStringLiteral("s")}));
    // The rows the view shows are the entries at their new places.
    EXPECT_EQ(form->TreeView1->indexBelow(form->outlineModel->indexFor(entry("a"))),
              form->outlineModel->indexFor(entry("b")));
    EXPECT_EQ(form->TreeView1->indexBelow(form->outlineModel->indexFor(entry("b1"))),
              form->outlineModel->indexFor(entry("c")));
}

// The sorted order reaches the file: closing asks to save it instead of dropping it.
TEST_F(RearrangeTest, ClosingAfterASortAsksToSaveTheNewOrder)
{
    startWith(QStringLiteral("b,a"));
    select("b");
    run("Sortthetoplevel1");
    // The answer is queued before close(), which asks whether to save the changed document.
    prompts.answer(ResultYes);
    ASSERT_TRUE(form->close());
    Outline saved;
    ASSERT_TRUE(loadDocument(form->CurrentFileName, saved, 1252).ok);
    EXPECT_EQ(drawOutline(saved), QStringLiteral("a,b"));
}

TEST_F(RearrangeTest, TheSelectedLevelCommandsDoNothingWithoutASelection)
{
    startWith(QStringLiteral("b(z,y),a"));
    // Everything starts closed, so a stray expand command would show in isExpanded.
    form->TreeView1->collapseAll();
    form->TreeView1->selectionModel()->clear();
    // Each of the four commands acts on the selected entry. With the selection cleared, none may
    // reorder or open anything.
    for (const char *command : {"Sortthislevel1", "Sortthislevelandbelow1", "ExpandThisLevel1",
                                "ExpandThisLevelandBelow1"})
        run(command);
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("b(z,y),a"));
    EXPECT_FALSE(isExpanded("b"));
}

// Expand This Level opens only A. The "and below" form opens A1 and A11 but leaves B alone.
// Collapse This Level closes A and keeps A1 open. The "and below" collapse closes A, A1 and A11.
// None of this marks the document modified.
TEST_F(RearrangeTest, ExpandAndCollapseReachAsFarAsTheirNamesSay)
{
    startWith(QStringLiteral("A(A1(A11(A111))),B(B1)"));
    form->TreeView1->collapseAll();
    select("A");
    run("ExpandThisLevel1");
    EXPECT_TRUE(isExpanded("A"));
    EXPECT_FALSE(isExpanded("A1"));
    run("ExpandThisLevelandBelow1");
    EXPECT_TRUE(isExpanded("A1"));
    EXPECT_TRUE(isExpanded("A11"));
    EXPECT_FALSE(isExpanded("B"));
    run("CollapseThisLevel1");
    EXPECT_FALSE(isExpanded("A"));
    EXPECT_TRUE(isExpanded("A1"));
    run("ExpandThisLevel1");
    run("CollapseThisLevelandBelow1");
    EXPECT_FALSE(isExpanded("A"));
    EXPECT_FALSE(isExpanded("A1"));
    EXPECT_FALSE(isExpanded("A11"));
    EXPECT_FALSE(form->IsModified);
}

// Forty top-level entries, each with one long-titled child. The window is made small, so the tree
// has both scroll bars. Entry39 is selected at the bottom, so the scroll position does not start
// at the top left.
TEST_F(RearrangeTest, F7AndF8InTheOutlineExpandAndCollapseAllAndScrollToTheTopLeft)
{
    Outline outline;
    QString picture;
    for (int i = 0; i < 40; ++i)
        picture +=
            QStringLiteral("Entry%1(Child%1 with a rather long title to scroll sideways),").arg(i);
    // Removes the comma that the loop leaves after the last entry.
    picture.chop(1);
    buildOutline(outline, picture);
    startWithDocument(outline);
    form->resize(400, 300);
    form->TreeView1->collapseAll();
    select("Entry39");
    form->activateWindow();
    form->TreeView1->setFocus();
    QTest::qWait(20);
    // F7 does different things depending on which widget has focus, so the test stops unless focus
    // is on the tree.
    ASSERT_TRUE(form->TreeView1->hasFocus());

    QTest::keyClick(form->TreeView1, Qt::Key_F7);
    EXPECT_TRUE(isExpanded("Entry0"));
    EXPECT_TRUE(isExpanded("Entry39"));
    EXPECT_EQ(form->TreeView1->verticalScrollBar()->value(), 0);
    EXPECT_EQ(form->TreeView1->horizontalScrollBar()->value(), 0);

    // Scrolls to the bottom, so the F8 check shows that F8 scrolled the tree back to the top.
    form->TreeView1->verticalScrollBar()->setValue(form->TreeView1->verticalScrollBar()->maximum());
    QTest::keyClick(form->TreeView1, Qt::Key_F8);
    EXPECT_FALSE(isExpanded("Entry0"));
    EXPECT_FALSE(isExpanded("Entry39"));
    EXPECT_EQ(form->TreeView1->verticalScrollBar()->value(), 0);
}

// The Spelling Check action is enabled, so F7 has two possible owners. With the tree focused, F7
// must expand every entry and leave the spelling counter at zero. With the editor focused, F7 must
// trigger Spelling Check exactly once.
TEST_F(RearrangeTest, F7IsExpandAllInTheOutlineAndSpellingCheckElsewhere)
{
    startWith(QStringLiteral("A(A1),B(B1)"));
    form->TreeView1->collapseAll();
    select("B");
    // Spelling Check holds F7 in the whole window once it is enabled.
    QAction *spelling = form->action(QStringLiteral("actSpellingCheck"));
    spelling->setEnabled(true);
    int spellingRuns = 0;
    // The lambda counts every trigger of the spelling action.
    QObject::connect(spelling, &QAction::triggered, [&] { ++spellingRuns; });
    form->activateWindow();
    form->TreeView1->setFocus();
    QTest::qWait(20);
    ASSERT_TRUE(form->TreeView1->hasFocus());

    QTest::keyClick(form->TreeView1, Qt::Key_F7);
    EXPECT_TRUE(isExpanded("A"));
    EXPECT_TRUE(isExpanded("B"));
    EXPECT_EQ(spellingRuns, 0);

    form->RichEdit1->setFocus();
    QTest::qWait(20);
    QTest::keyClick(form->RichEdit1, Qt::Key_F7);
    EXPECT_EQ(spellingRuns, 1);
}

} // namespace
} // namespace bw
