// The entry commands of the outline as the window runs them: where new entries go and
// what is selected and edited afterwards, the questions of Delete, the rename dialog,
// the keys that reach the commands, and that each change marks the document modified.
#include "form_fixture.h"
#include "outline_test_support.h"

#include "ui/editor/entry_selection.h"
#include "ui/outline/form_edit.h"
#include "ui/outline/outline_commands.h"
#include "ui/outline/search_mode.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTreeView>

#include <functional>

namespace bw {
namespace {

using test::buildOutline;
using test::drawOutline;
using test::findEntry;
using test::FormTest;
using test::selectedTitle;

// Base fixture for every test here: each test builds a small outline, starts the window on it and
// drives the commands through actions, keys, buttons or the scripted prompts, then reads back the
// outline drawing, the selection, the editor and the modified flag.
class OutlineCommandsTest : public FormTest
{
protected:
    // The picture describes the outline as comma-separated siblings with children in parentheses,
    // as in "A(A1,A2),B".
    void startWith(const QString &picture)
    {
        Outline outline;
        buildOutline(outline, picture);
        startWithDocument(outline);
        // Drawing the loaded outline again must give back the same picture, so later comparisons
        // of drawOutline only show what the command changed; a failed ASSERT returns only from
        // this helper, not from the calling test.
        ASSERT_EQ(drawOutline(form->outline), picture);
        // The document starts out unmodified, so any later IsModified check shows only the command
        // under test.
        ASSERT_FALSE(form->IsModified);
    }

    void select(const QString &title)
    {
        // Looks the entry up by its title; the tests keep titles distinct within an outline so the
        // lookup finds the intended entry.
        Entry *entry = findEntry(form->outline, title);
        ASSERT_NE(entry, nullptr) << title.toStdString();
        form->selectEntry(entry);
    }

    // Leaves the outline with entries but no current entry.
    void selectNothing()
    {
        // Clearing the selection model drops both the selection and the current index, which is
        // the state the guard and "nothing selected" cases need.
        form->TreeView1->selectionModel()->clear();
        ASSERT_EQ(form->selectedEntry(), nullptr);
    }

    // Commands are found by the object name of their QAction ("Add1", "Delete1", ...) and
    // triggered, which is the same path a menu click or shortcut takes.
    void run(const char *actionName) { form->action(QString::fromLatin1(actionName))->trigger(); }

    bool editingTitle() const
    {
        // The in-place title editor lives as the index widget of the current row.
        const QWidget *field = form->TreeView1->indexWidget(form->TreeView1->currentIndex());
        // Visibility is checked as well because the field of an earlier edit can still exist while
        // it waits for deferred deletion.
        return field && field->isVisible();
    }

    // Types into the in-place title field and presses `key` there.
    void finishTitleEdit(const QString &text, Qt::Key key)
    {
        // The field of an earlier edit may still wait for its deferred deletion.
        auto *field = qobject_cast<QLineEdit *>(
            form->TreeView1->indexWidget(form->TreeView1->currentIndex()));
        ASSERT_NE(field, nullptr);
        // Selecting the old title first makes the typed text replace it rather than append to it.
        field->selectAll();
        QTest::keyClicks(field, text);
        // Return commits the typed title and Escape abandons it; callers choose which one through
        // `key`.
        QTest::keyClick(field, key);
        // The field commits and closes through a queued call.
        QTest::qWait(10);
    }

    void typeInEditor(const QString &text)
    {
        // Inserts at the end of the note editor directly, without key events, so it works whatever
        // widget has the focus.
        form->RichEdit1->moveCursor(QTextCursor::End);
        form->RichEdit1->insertPlainText(text);
    }

    void focusOutline()
    {
        // An offscreen window only hands out keyboard focus while it is active, so the window is
        // activated before the tree asks for focus.
        form->activateWindow();
        form->TreeView1->setFocus();
        // The short wait lets the activation and focus events arrive before the focus is checked.
        QTest::qWait(20);
        // Several shortcuts act only while the outline has the focus, so the tests that send keys
        // depend on this assertion.
        ASSERT_TRUE(form->TreeView1->hasFocus());
    }
};

// ---- Add, Add Child, Insert ----

struct CreationCase
{
    // Becomes the test's name suffix, so it must contain only letters, digits and underscores.
    const char *name;
    // Object name of the action that is triggered.
    const char *command;
    const char *selected; // null: nothing selected
    // Outline picture loaded before the command runs.
    const char *before;
    // Expected picture afterwards, with the new entry drawn under its default title "New Note".
    const char *after;
};

// Runs every CreationCase on a fresh window and outline.
class EntryCreationTest : public OutlineCommandsTest,
                          public testing::WithParamInterface<CreationCase>
{
};

// Each creation command must insert "New Note" at its place, select it, open the in-place title
// editor, show an empty and enabled note editor, and mark the document modified.
TEST_P(EntryCreationTest, PlacesTheNewEntrySelectsItAndStartsEditingItsTitle)
{
    const CreationCase &c = GetParam();
    startWith(QString::fromLatin1(c.before));
    if (c.selected)
        select(QString::fromLatin1(c.selected));
    else
        selectNothing();
    // Text goes into the editor of the entry that is selected before the command, so the test can
    // check that this text is kept when the selection moves to the new entry.
    typeInEditor(QStringLiteral("body of the entry shown before"));

    run(c.command);

    EXPECT_EQ(drawOutline(form->outline), QString::fromLatin1(c.after));
    EXPECT_EQ(selectedTitle(*form), QStringLiteral("New Note"));
    EXPECT_TRUE(editingTitle());
    // The new entry's body is empty: nothing of the previously shown body is carried into it.
    EXPECT_EQ(form->RichEdit1->toPlainText(), QString());
    EXPECT_TRUE(form->PanelNote->isEnabled());
    EXPECT_TRUE(form->IsModified);
    // Status panel 0 is where the modified state is shown.
    EXPECT_EQ(form->statusText(0), QStringLiteral("Modified"));
    // The entry that lost the selection kept what was typed into it.
    if (c.selected) {
        // writeBack is called first so that any text still held by the editor reaches its entry
        // before contentText is read.
        form->entrySelection->writeBack();
        EXPECT_NE(findEntry(form->outline, QString::fromLatin1(c.selected))->contentText(),
                  QString());
    }
}

// From these cases: Add puts the new entry last among the siblings of the selection (C, B and A1
// all lead to the end of their level) or last at the top level when nothing is selected; Add Child
// makes it the last child; Insert places it just before the selection at the same level.
INSTANTIATE_TEST_SUITE_P(Commands, EntryCreationTest,
                         testing::Values(CreationCase{"AddAfterTheLastTopLevelSibling", "Add1", "C",
                                                      "A(A1,A2),B,C", "A(A1,A2),B,C,New Note"},
                                         CreationCase{"AddFromAMiddleSiblingStillGoesLast", "Add1",
                                                      "B", "A(A1,A2),B,C", "A(A1,A2),B,C,New Note"},
                                         CreationCase{"AddWithAChildSelected", "Add1", "A1",
                                                      "A(A1,A2),B,C", "A(A1,A2,New Note),B,C"},
                                         CreationCase{"AddWithNothingSelected", "Add1", nullptr,
                                                      "A(A1,A2),B", "A(A1,A2),B,New Note"},
                                         CreationCase{"AddChildIsTheLastChild", "AddChild1", "A",
                                                      "A(A1,A2),B", "A(A1,A2,New Note),B"},
                                         CreationCase{"AddChildOfALeaf", "AddChild1", "B",
                                                      "A(A1,A2),B", "A(A1,A2),B(New Note)"},
                                         CreationCase{"InsertBeforeTheFirstEntry", "Insert1", "A",
                                                      "A(A1,A2),B", "New Note,A(A1,A2),B"},
                                         CreationCase{"InsertBeforeAChild", "Insert1", "A2",
                                                      "A(A1,A2),B", "A(A1,New Note,A2),B"}),
                         [](const testing::TestParamInfo<CreationCase> &info) {
                             // The case name becomes the test name, for example
                             // Commands/EntryCreationTest.AddChildOfALeaf.
                             return std::string(info.param.name);
                         });

// Add Child expands only the parent it adds to: A opens, but its child A1 stays collapsed, so A11
// stays hidden.
TEST_F(OutlineCommandsTest, AddChildExpandsACollapsedParentOneLevel)
{
    startWith(QStringLiteral("A(A1(A11)),B"));
    // Collapsing everything first means any expansion seen afterwards comes from Add Child.
    form->TreeView1->collapseAll();
    select(QStringLiteral("A"));
    run("AddChild1");
    EXPECT_TRUE(form->TreeView1->isExpanded(
        form->outlineModel->indexFor(findEntry(form->outline, QStringLiteral("A")))));
    EXPECT_FALSE(form->TreeView1->isExpanded(
        form->outlineModel->indexFor(findEntry(form->outline, QStringLiteral("A1")))));
    EXPECT_EQ(selectedTitle(*form), QStringLiteral("New Note"));
    EXPECT_TRUE(editingTitle());
}

// Once the outline is empty there is nothing to select, yet Add Child and Insert still create a
// top-level entry instead of showing the "You must select an item!" message.
TEST_F(OutlineCommandsTest, AnEmptyOutlineTakesEveryCreationAtTheTopLevel)
{
    startWith(QStringLiteral("A"));
    // Scripted answers are queued before the command and used by the next question, here Delete
    // All's confirmation.
    prompts.answer(ResultYes);
    run("DeleteAll1");
    ASSERT_TRUE(form->outline.isEmpty());
    run("AddChild1");
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("New Note"));
    run("Delete1"); // an empty body goes without a question
    ASSERT_TRUE(form->outline.isEmpty());
    run("Insert1");
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("New Note"));
    // One recorded call proves that neither the creation commands nor the deletion of the empty
    // "New Note" asked anything.
    EXPECT_EQ(prompts.calls().size(), 1); // Delete All's question only
}

TEST_F(OutlineCommandsTest, AddingWithoutNamingLeavesTheTitleAloneAndFocusesTheEditor)
{
    startWith(QStringLiteral("A(A1),B"));
    select(QStringLiteral("A1"));
    form->activateWindow();
    // YeniEkle is called directly with false and the default title; it returns the entry it
    // created, which must end up as the selection.
    Entry *added = form->outlineCommands->YeniEkle(false, QStringLiteral("New Note"));
    // The wait lets the queued focus change reach the note editor before it is checked.
    QTest::qWait(20);
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A(A1,New Note),B"));
    EXPECT_EQ(form->selectedEntry(), added);
    // With false no in-place title editor opens, and the focus goes to RichEdit1 instead.
    EXPECT_FALSE(editingTitle());
    EXPECT_TRUE(form->RichEdit1->hasFocus());
    EXPECT_TRUE(form->IsModified);
}

struct GuardCase
{
    // Object name of a command that needs a current entry.
    const char *command;
};

class SelectionGuardTest : public OutlineCommandsTest, public testing::WithParamInterface<GuardCase>
{
};

// With entries present but no current entry, these commands show a plain message instead of a
// confirmation, and they leave both the outline and the modified flag untouched.
TEST_P(SelectionGuardTest, WithEntriesButNoneSelectedTellsTheUserAndChangesNothing)
{
    startWith(QStringLiteral("A(A1),B"));
    selectNothing();
    run(GetParam().command);
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A(A1),B"));
    EXPECT_FALSE(form->IsModified);
    ASSERT_EQ(prompts.calls().size(), 1);
    // Kind Message, not a confirmation with Yes/No buttons.
    EXPECT_EQ(prompts.calls()[0].kind, ScriptedPrompts::CallKind::Message);
    EXPECT_EQ(prompts.calls()[0].message, QStringLiteral("You must select an item!"));
}

// Add1 is left out because Add works without a selection, as the AddWithNothingSelected case
// shows.
INSTANTIATE_TEST_SUITE_P(Commands, SelectionGuardTest,
                         testing::Values(GuardCase{"AddChild1"}, GuardCase{"Insert1"},
                                         GuardCase{"Delete1"}, GuardCase{"Outdent1"},
                                         GuardCase{"Indent1"}),
                         [](const testing::TestParamInfo<GuardCase> &info) {
                             return std::string(info.param.command);
                         });

// The move commands and Edit do nothing at all without a selection: no message, no change, and no
// rename dialog is created.
TEST_F(OutlineCommandsTest, TheQuietMovesAndEditSayNothingWithoutASelection)
{
    startWith(QStringLiteral("A,B"));
    selectNothing();
    for (const char *command : {"MovetoTop1", "MoveUp1", "MoveDown1", "MovetoBottom1", "Edit1"})
        run(command);
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A,B"));
    EXPECT_FALSE(form->IsModified);
    EXPECT_TRUE(prompts.calls().isEmpty());
    // renameDialog stays null because Edit1 never opened the dialog.
    EXPECT_EQ(form->outlineCommands->renameDialog(), nullptr);
}

// ---- Delete ----

struct DeleteCase
{
    // Test name suffix.
    const char *name;
    // Outline picture before the deletion.
    const char *before;
    std::vector<const char *> selection; // the last one is the current entry
    const char *bodyText;                // typed into the current entry's editor
    const char *question;                // null: no question
    // Scripted answer, used only when question is set.
    int answer;
    const char *after;
    // Title expected to be current after the deletion.
    const char *selectedAfter; // null: not checked
};

class DeleteTest : public OutlineCommandsTest, public testing::WithParamInterface<DeleteCase>
{
};

// Delete asks a question whose wording depends on the selection, deletes only when the answer is
// Yes, and then makes the entry above the deleted one current.
TEST_P(DeleteTest, AsksAsTheSelectionRequiresAndSelectsTheEntryAbove)
{
    const DeleteCase &c = GetParam();
    startWith(QString::fromLatin1(c.before));
    // Everything is expanded so that children such as P1 have visible rows that can be selected.
    form->TreeView1->expandAll();
    for (const char *title : c.selection) {
        const QModelIndex index =
            form->outlineModel->indexFor(findEntry(form->outline, QString::fromLatin1(title)));
        // Select adds to the selection without clearing it, and each call also moves the current
        // index, so the last title listed ends up current.
        form->TreeView1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select);
    }
    // An empty bodyText types nothing, which is what lets an empty leaf be deleted without a
    // question.
    typeInEditor(QString::fromLatin1(c.bodyText));
    // Typing body text may already have marked the document modified, so the expected flag
    // combines that with the deletion.
    const bool wasModified = form->IsModified;
    if (c.question)
        prompts.answer(c.answer);

    run("Delete1");

    if (c.question) {
        ASSERT_EQ(prompts.calls().size(), 1);
        const ScriptedPrompts::Call &call = prompts.calls()[0];
        EXPECT_EQ(call.message, QString::fromLatin1(c.question));
        // Delete uses a Yes/No confirmation box captioned "Confirmation".
        EXPECT_EQ(call.type, DialogType::Confirmation);
        EXPECT_EQ(call.caption, QStringLiteral("Confirmation"));
        EXPECT_EQ(call.buttonCaptions, (QStringList{QStringLiteral("Yes"), QStringLiteral("No")}));
    } else {
        EXPECT_TRUE(prompts.calls().isEmpty());
    }
    EXPECT_EQ(drawOutline(form->outline), QString::fromLatin1(c.after));
    // For example, NoKeepsTheEntry has before and after both "A,B,C", so deleted is false and
    // IsModified must equal wasModified.
    const bool deleted = QString::fromLatin1(c.after) != QString::fromLatin1(c.before);
    EXPECT_EQ(form->IsModified, deleted || wasModified);
    if (c.selectedAfter) {
        EXPECT_EQ(selectedTitle(*form), QString::fromLatin1(c.selectedAfter));
    }
    // The focus must be back in the tree, unless the offscreen window never became active, in
    // which case there is no focus to check.
    EXPECT_TRUE(form->TreeView1->hasFocus() || !form->isActiveWindow());
}

// The cases show the rules: a leaf with an empty body is deleted without asking; a leaf with text
// is named in the question; several leaves are counted ("3 items"); a selection with children asks
// about the items beneath, and a child selected along with its parent is not counted again; Cancel
// acts like No; and after deleting B, the entry above it is the deepest last descendant of A,
// which is A11.
INSTANTIATE_TEST_SUITE_P(
    Questions, DeleteTest,
    testing::Values(
        DeleteCase{"EmptyLeafGoesWithoutAsking", "A,B,C", {"B"}, "", nullptr, 0, "A,C", "A"},
        DeleteCase{"LeafWithTextAsksWithItsTitle",
                   "A,B,C",
                   {"B"},
                   "text",
                   "Delete?\r\rB",
                   ResultYes,
                   "A,C",
                   "A"},
        DeleteCase{
            "NoKeepsTheEntry", "A,B,C", {"B"}, "text", "Delete?\r\rB", ResultNo, "A,B,C", "B"},
        DeleteCase{"ClosingTheBoxKeepsTheEntry",
                   "A,B,C",
                   {"B"},
                   "text",
                   "Delete?\r\rB",
                   ResultCancel,
                   "A,B,C",
                   "B"},
        DeleteCase{"ThreeLeavesAreCounted",
                   "A,B,C,D",
                   {"A", "C", "D"},
                   "",
                   "Delete?\r\r3 items",
                   ResultYes,
                   "B",
                   nullptr},
        DeleteCase{"ParentAndChildCountOnceAndAskAboutItemsBeneath",
                   "A,P(P1,P2),C",
                   {"P", "P1"},
                   "",
                   "There are items beneath the selected item(s).\r\rDelete them all?",
                   ResultYes,
                   "A,C",
                   "A"},
        DeleteCase{"ItemsBeneathAnsweredNo",
                   "A,P(P1),C",
                   {"P"},
                   "",
                   "There are items beneath the selected item(s).\r\rDelete them all?",
                   ResultNo,
                   "A,P(P1),C",
                   "P"},
        DeleteCase{"AfterASiblingWithDescendantsItsLastDescendantIsSelected",
                   "A(A1(A11)),B",
                   {"B"},
                   "",
                   nullptr,
                   0,
                   "A(A1(A11))",
                   "A11"}),
    [](const testing::TestParamInfo<DeleteCase> &info) { return std::string(info.param.name); });

// Deleting A, the first entry, leaves B as the selected entry and as the entry loaded in the
// editor; neither can still refer to the deleted A.
TEST_F(OutlineCommandsTest, DeletingTheFirstEntryLeavesNoStaleEntryInTheEditor)
{
    startWith(QStringLiteral("A(A1),B"));
    select(QStringLiteral("A"));
    // A has a child, so Delete asks the question about items beneath, which is answered Yes.
    prompts.answer(ResultYes);
    run("Delete1");
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("B"));
    EXPECT_EQ(form->entrySelection->loadedEntry(), findEntry(form->outline, QStringLiteral("B")));
    EXPECT_EQ(form->selectedEntry(), findEntry(form->outline, QStringLiteral("B")));
}

// The entry shown after a deletion is shown in the outline too: deleting a first entry
// with more children than the outline can show used to leave the view where the entry
// after them had been, rows below the one now selected.
TEST_F(OutlineCommandsTest, TheEntrySelectedAfterDeletingALongBranchIsInView)
{
    // Builds one parent with 300 children, such as "A(A0,A1,...,A299)", which is more rows than
    // the view can show at once.
    const auto many = [](const QString &parent) {
        QStringList children;
        for (int i = 0; i < 300; ++i)
            children << parent + QString::number(i);
        return parent + QLatin1Char('(') + children.join(QLatin1Char(',')) + QLatin1Char(')');
    };
    // Rows enough after B too, so that the view cannot simply fall back to its top.
    startWith(many(QStringLiteral("A")) + QStringLiteral(",B(B1),") + many(QStringLiteral("C")));
    select(QStringLiteral("A"));
    // The Delete key reaches the command only while the tree has the focus.
    focusOutline();
    prompts.answer(ResultYes);
    QTest::keyClick(form->TreeView1, Qt::Key_Delete);
    // Lets any queued scrolling from the deletion run before the row's position is measured.
    QCoreApplication::processEvents();
    ASSERT_EQ(form->outline.topLevelEntry(0)->title(), QStringLiteral("B"));
    ASSERT_EQ(form->selectedEntry(), findEntry(form->outline, QStringLiteral("B")));
    // visualRect gives the current row's position in viewport coordinates, so the row is in view
    // only if the viewport rectangle contains it; its y is printed on failure.
    const QRect shown = form->TreeView1->visualRect(form->TreeView1->currentIndex());
    EXPECT_TRUE(form->TreeView1->viewport()->rect().contains(shown)) << shown.y();
}

// After the last entry goes there is nothing to edit, so the editor is emptied and the note panel
// is disabled.
TEST_F(OutlineCommandsTest, DeletingTheLastEntryLeavesAnEmptyDisabledEditor)
{
    startWith(QStringLiteral("A"));
    select(QStringLiteral("A"));
    typeInEditor(QStringLiteral("words"));
    // The entry has text, so Delete asks, and the queued Yes is used.
    prompts.answer(ResultYes);
    run("Delete1");
    EXPECT_TRUE(form->outline.isEmpty());
    EXPECT_EQ(form->RichEdit1->toPlainText(), QString());
    EXPECT_FALSE(form->PanelNote->isEnabled());
    EXPECT_TRUE(form->IsModified);
}

// B's body is empty, so the Delete key deletes it without a question; no scripted answer is
// queued.
TEST_F(OutlineCommandsTest, TheDeleteKeyInTheOutlineDeletes)
{
    startWith(QStringLiteral("A,B"));
    select(QStringLiteral("B"));
    focusOutline();
    QTest::keyClick(form->TreeView1, Qt::Key_Delete);
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A"));
}

// Delete All always asks "Delete all?" before emptying the outline, the editor and the note panel.
TEST_F(OutlineCommandsTest, DeleteAllAnsweredYesEmptiesEverything)
{
    startWith(QStringLiteral("A(A1),B"));
    select(QStringLiteral("B"));
    typeInEditor(QStringLiteral("text"));
    prompts.answer(ResultYes);
    run("DeleteAll1");
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].message, QStringLiteral("Delete all?"));
    EXPECT_EQ(prompts.calls()[0].caption, QStringLiteral("Confirmation"));
    EXPECT_TRUE(form->outline.isEmpty());
    EXPECT_EQ(form->RichEdit1->toPlainText(), QString());
    EXPECT_FALSE(form->PanelNote->isEnabled());
    EXPECT_TRUE(form->IsModified);
}

// The counts of the deleted body go with it, also when its count was still pending.
TEST_F(OutlineCommandsTest, DeleteAllClearsTheCounts)
{
    // The same scenario runs twice: once after the word count has been shown, and once while it is
    // still pending.
    for (const bool waitForTheCount : {true, false}) {
        SCOPED_TRACE(waitForTheCount ? "count shown" : "count pending");
        // Each round starts a new window on a freshly written notes.bwn, and the window from the
        // previous round is destroyed first.
        form.reset();
        startWith(QStringLiteral("A,B"));
        select(QStringLiteral("B"));
        form->activateWindow();
        form->RichEdit1->setFocus();
        // Real key events are used because the count is started by typing, which insertPlainText
        // would not do in the same way.
        QTest::keyClicks(form->RichEdit1, QStringLiteral("three short words"));
        if (waitForTheCount) {
            // countShown signals that the count has reached the status bar; waiting on it makes
            // the first round independent of timing.
            QSignalSpy shown(form->entrySelection.get(), &EntrySelection::countShown);
            ASSERT_TRUE(shown.wait(3000));
            // Status panel 1 shows the word count, here three words.
            ASSERT_EQ(form->statusText(1), QStringLiteral("Words: 3"));
        }
        prompts.answer(ResultYes);
        run("DeleteAll1");
        // The wait gives a pending count time to run, so that a count which arrived after Delete
        // All would show up in the checks below.
        QTest::qWait(700);
        EXPECT_EQ(form->statusText(1), QString());
        // Panel 2 is cleared too, together with the word count.
        EXPECT_EQ(form->statusText(2), QString());
    }
}

// Answering No to Delete All keeps every entry and the enabled note panel, and leaves the document
// unmodified.
TEST_F(OutlineCommandsTest, DeleteAllAnsweredNoKeepsEverything)
{
    startWith(QStringLiteral("A(A1),B"));
    select(QStringLiteral("B"));
    prompts.answer(ResultNo);
    run("DeleteAll1");
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A(A1),B"));
    EXPECT_TRUE(form->PanelNote->isEnabled());
    EXPECT_FALSE(form->IsModified);
}

// ---- Renaming ----

TEST_F(OutlineCommandsTest, TheRenameDialogRenamesWhateverIsSelectedWhenOkIsClicked)
{
    // Edit opens a modeless rename dialog filled with the current title; OK renames whatever entry
    // is selected at that moment, not the entry the dialog was opened on.
    startWith(QStringLiteral("A,B"));
    select(QStringLiteral("A"));
    run("Edit1");
    // QPointer becomes null if the dialog deletes itself, which the final check allows for.
    QPointer<TFormEdit> dialog = form->outlineCommands->renameDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Edit"));
    EXPECT_EQ(dialog->Edit1->text(), QStringLiteral("A"));

    // The main window goes on working while the dialog is open.
    select(QStringLiteral("B"));
    // Panel 3 holds a marker to show that renaming writes only panel 0.
    form->setStatusText(3, QStringLiteral("kept"));
    dialog->Edit1->setText(QStringLiteral("  renamed "));
    QTest::keyClick(dialog->Edit1, Qt::Key_Return);

    // The title is stored exactly as typed, leading and trailing spaces included.
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A,  renamed "));
    EXPECT_TRUE(form->IsModified);
    EXPECT_EQ(form->statusText(0), QStringLiteral("Modified"));
    EXPECT_EQ(form->statusText(3), QStringLiteral("kept"));
    QTest::qWait(10);
    // After the wait the dialog is either deleted or hidden.
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
}

// F2 opens the rename box with the title selected, so what the user types replaces it.
TEST_F(OutlineCommandsTest, TypingInTheRenameDialogReplacesTheTitle)
{
    startWith(QStringLiteral("Old title,B"));
    select(QStringLiteral("Old title"));
    focusOutline();
    // F2 on the tree opens the same rename dialog as the Edit command.
    QTest::keyClick(form->TreeView1, Qt::Key_F2);
    QPointer<TFormEdit> dialog = form->outlineCommands->renameDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog is activated and given a short wait so that the typed keys reach Edit1.
    dialog->activateWindow();
    QTest::qWait(20);
    // No text is selected by the test itself: the typed text replaces "Old title" only because the
    // dialog opened with the title already selected.
    QTest::keyClicks(dialog->Edit1, QStringLiteral("Fresh"));
    QTest::keyClick(dialog->Edit1, Qt::Key_Return);
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("Fresh,B"));
}

TEST_F(OutlineCommandsTest, TheRenameDialogAcceptsAnEmptyTitle)
{
    startWith(QStringLiteral("A,B"));
    select(QStringLiteral("A"));
    run("Edit1");
    TFormEdit *dialog = form->outlineCommands->renameDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->Edit1->clear();
    // Button1 confirms the rename even though the field is empty.
    dialog->Button1->click();
    EXPECT_EQ(form->outline.entryAt(0)->title(), QString());
}

TEST_F(OutlineCommandsTest, CancellingTheRenameDialogChangesNothing)
{
    startWith(QStringLiteral("A"));
    select(QStringLiteral("A"));
    // First round cancels with Button2, second with the Esc1 action; each round reopens the dialog
    // through Edit1.
    for (int way = 0; way < 2; ++way) {
        run("Edit1");
        TFormEdit *dialog = form->outlineCommands->renameDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->Edit1->setText(QStringLiteral("other"));
        if (way == 0)
            dialog->Button2->click();
        else
            dialog->findChild<QAction *>(QStringLiteral("Esc1"))->trigger();
        // Cancelling hides the dialog without touching the title.
        EXPECT_FALSE(dialog->isVisible());
    }
    EXPECT_EQ(form->outline.entryAt(0)->title(), QStringLiteral("A"));
    EXPECT_FALSE(form->IsModified);
}

// An in-place edit abandoned with Escape changes nothing and leaves the document unmodified;
// committed with Return, it renames the entry and marks the document modified.
TEST_F(OutlineCommandsTest, RenamingInPlaceMarksModifiedOnlyWhenCompleted)
{
    startWith(QStringLiteral("A,B"));
    select(QStringLiteral("A"));
    form->TreeView1->edit(form->TreeView1->currentIndex());
    finishTitleEdit(QStringLiteral("abandoned"), Qt::Key_Escape);
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A,B"));
    EXPECT_FALSE(form->IsModified);

    form->TreeView1->edit(form->TreeView1->currentIndex());
    finishTitleEdit(QStringLiteral("Renamed"), Qt::Key_Return);
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("Renamed,B"));
    EXPECT_TRUE(form->IsModified);
}

// ---- A title typed in place but not yet confirmed ----

// The user renames an entry in place and, before pressing Enter, does something that
// works on the document. The typed title must be part of it (or, for Esc, dropped).
struct PendingTitleCase
{
    // Test name suffix.
    const char *name;
    // The action taken while the title is still being typed; it may add its own expectations and
    // queue answers.
    std::function<void(TAppForm &, ScriptedPrompts &)> act;
    // Title of the first entry expected after the action.
    const char *titleInMemory;
    const char *titleOnDisk; // what the document file holds afterwards
};

// Runs each PendingTitleCase on a fresh window.
class PendingTitleTest : public OutlineCommandsTest,
                         public testing::WithParamInterface<PendingTitleCase>
{
};

// "Groceries" is typed into A's in-place field but not confirmed, then the action runs; the title
// in memory and the title in notes.bwn show whether the action committed the pending edit, saved
// it, or dropped it.
TEST_P(PendingTitleTest, IsCommittedBeforeTheDocumentIsUsed)
{
    const PendingTitleCase &c = GetParam();
    startWith(QStringLiteral("A,B"));
    select(QStringLiteral("A"));
    focusOutline();
    form->TreeView1->edit(form->TreeView1->currentIndex());
    auto *field = qobject_cast<QLineEdit *>(form->TreeView1->indexWidget(form->TreeView1->currentIndex()));
    ASSERT_NE(field, nullptr);
    // The field gets the focus so that focused() inside the action returns it, and keys go where
    // the user's keys would go.
    field->setFocus();
    // Selecting the whole title makes "Groceries" replace "A".
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Groceries"));

    c.act(*form, prompts);
    QTest::qWait(10);

    EXPECT_EQ(form->outline.entryAt(0)->title(), QString::fromLatin1(c.titleInMemory));
    Outline saved;
    // The file is read back from disk to see what a save wrote; when nothing was saved it still
    // holds the "A" written by startWithDocument.
    ASSERT_TRUE(loadDocument(data.filePath(QStringLiteral("notes.bwn")), saved, 1252).ok);
    EXPECT_EQ(saved.entryAt(0)->title(), QString::fromLatin1(c.titleOnDisk));
    // No queued answer is left over, which proves that every question the action expected was
    // really asked.
    EXPECT_EQ(prompts.unusedAnswers(), 0);
}

// Returns whatever widget holds the keyboard focus, so shortcuts are sent from inside the title
// field.
QWidget *focused() { return QApplication::focusWidget(); }

INSTANTIATE_TEST_SUITE_P(
    Actions, PendingTitleTest,
    testing::Values(
        PendingTitleCase{"CtrlSSavesIt",
                         [](TAppForm &form, ScriptedPrompts &) {
                             // Ctrl+S pressed in the field saves the document with the pending
                             // title, and afterwards it is no longer modified.
                             QTest::keyClick(focused(), Qt::Key_S, Qt::ControlModifier);
                             EXPECT_FALSE(form.IsModified);
                         },
                         "Groceries", "Groceries"},
        PendingTitleCase{"ClosingAsksAndSavesIt",
                         [](TAppForm &form, ScriptedPrompts &prompts) {
                             // Yes answers the save question asked on closing, so the file is
                             // written before the window closes.
                             prompts.answer(ResultYes);
                             EXPECT_TRUE(form.close());
                         },
                         "Groceries", "Groceries"},
        PendingTitleCase{"AutoSaveOnExitSavesIt",
                         [](TAppForm &form, ScriptedPrompts &) {
                             // Checked without running the menu command, which would
                             // itself end the edit.
                             form.action(QStringLiteral("AutoSaveonExit1"))->setChecked(true);
                             // With auto-save on exit checked, closing saves without a question,
                             // so no answer is queued.
                             EXPECT_TRUE(form.close());
                         },
                         "Groceries", "Groceries"},
        PendingTitleCase{"LoadAsksAboutItAsAnUnsavedChange",
                         [](TAppForm &form, ScriptedPrompts &prompts) {
                             // Cancel stops the load before anything is saved, so the file keeps
                             // "A", while the question itself shows that the pending title counted
                             // as an unsaved change.
                             prompts.answer(ResultCancel);
                             QTest::keyClick(focused(), Qt::Key_O, Qt::ControlModifier);
                             EXPECT_TRUE(form.IsModified);
                             EXPECT_EQ(prompts.calls().last().message,
                                       QStringLiteral("Do you want to save the current file?"));
                         },
                         "Groceries", "A"},
        PendingTitleCase{"ClickingAnotherEntryKeepsIt",
                         [](TAppForm &form, ScriptedPrompts &) {
                             // The click lands in the centre of B's row, as a user's mouse click
                             // would.
                             const QRect row = form.TreeView1->visualRect(
                                 form.outlineModel->indexFor(form.outline.entryAt(1)));
                             QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {},
                                               row.center());
                             EXPECT_EQ(form.selectedEntry(), form.outline.entryAt(1));
                             // Leaving the field commits the title in memory and marks the
                             // document modified, but nothing is written to disk.
                             EXPECT_TRUE(form.IsModified);
                         },
                         "Groceries", "A"},
        PendingTitleCase{"EscapeDropsIt",
                         [](TAppForm &form, ScriptedPrompts &) {
                             // Escape drops the typed title; the wait lets the field close before
                             // the next key.
                             QTest::keyClick(focused(), Qt::Key_Escape);
                             QTest::qWait(10);
                             // Ctrl+S is sent to the tree after the field has closed; the document
                             // ends unmodified, and both memory and disk hold "A".
                             QTest::keyClick(form.TreeView1, Qt::Key_S, Qt::ControlModifier);
                             EXPECT_FALSE(form.IsModified);
                         },
                         "A", "A"}),
    [](const testing::TestParamInfo<PendingTitleCase> &info) { return std::string(info.param.name); });

// ---- Keys ----

// Alt with a letter that no command takes types nothing, in the note editor and in the
// title field alike; Alt+A in the editor still reaches the Add button.
TEST_F(OutlineCommandsTest, UnclaimedAltLettersTypeNothing)
{
    // Alt together with C, I, X or 5 in the note editor must neither insert a character nor mark
    // the document modified.
    startWith(QStringLiteral("A,B"));
    select(QStringLiteral("A"));
    form->activateWindow();
    form->RichEdit1->setFocus();
    QTest::qWait(20);
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_I, Qt::Key_X, Qt::Key_5})
        QTest::keyClick(form->RichEdit1, key, Qt::AltModifier);
    EXPECT_EQ(form->RichEdit1->toPlainText(), QString());
    EXPECT_FALSE(form->IsModified);
    // Plain typing still works afterwards, which shows that the editor itself was not blocked.
    QTest::keyClicks(form->RichEdit1, QStringLiteral("ok"));
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("ok"));

    // Typing "ok" marked the document modified, so the flag is reset before the title field is
    // tested.
    form->clearModified();
    focusOutline();
    form->TreeView1->edit(form->TreeView1->currentIndex());
    auto *field = qobject_cast<QLineEdit *>(form->TreeView1->indexWidget(form->TreeView1->currentIndex()));
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // end(false) moves the cursor to the end without selecting, so any stray character would be
    // appended to "A" rather than replace it.
    field->end(false);
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_I, Qt::Key_X})
        QTest::keyClick(field, key, Qt::AltModifier);
    EXPECT_EQ(field->text(), QStringLiteral("A"));
    // Return commits the unchanged title, so the outline must still read "A,B".
    QTest::keyClick(field, Qt::Key_Return);
    QTest::qWait(10);
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A,B"));
}

TEST_F(OutlineCommandsTest, AltAInTheOutlineAddsExactlyOneEntry)
{
    // Alt+A in the tree must run Add exactly once.
    startWith(QStringLiteral("A"));
    select(QStringLiteral("A"));
    focusOutline();
    QTest::keyClick(form->TreeView1, Qt::Key_A, Qt::AltModifier);
    // A mnemonic clicks its button the way a mouse would, with a short press first.
    QTest::qWait(400);
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A,New Note"));
}

// Alt+D deletes C exactly once; C's body is empty, so there is no question and no answer is
// queued.
TEST_F(OutlineCommandsTest, AltDInTheOutlineDeletesOnce)
{
    startWith(QStringLiteral("A,B,C"));
    select(QStringLiteral("C"));
    focusOutline();
    QTest::keyClick(form->TreeView1, Qt::Key_D, Qt::AltModifier);
    // Same wait as for Alt+A, for the mnemonic's delayed click.
    QTest::qWait(400);
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A,B"));
}

// Alt+Up moves an entry only when the keys reach the tree; sent to the editor, it leaves the order
// alone.
TEST_F(OutlineCommandsTest, OutlineShortcutsActOnlyWhileTheOutlineHasTheFocus)
{
    startWith(QStringLiteral("A,B"));
    select(QStringLiteral("B"));
    form->activateWindow();
    form->RichEdit1->setFocus();
    QTest::qWait(20);
    QTest::keyClick(form->RichEdit1, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A,B"));

    focusOutline();
    QTest::keyClick(form->TreeView1, Qt::Key_Up, Qt::AltModifier);
    // From the tree, Alt+Up moves B above A.
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("B,A"));
}

// The Add and Delete buttons and the Add2 action run the same commands as the menu actions.
TEST_F(OutlineCommandsTest, TheButtonsRunTheirCommands)
{
    startWith(QStringLiteral("A,B"));
    select(QStringLiteral("B"));
    form->AddBtn->click();
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A,B,New Note"));
    // DelBtn deletes the just-added "New Note", which is selected and has an empty body, so no
    // question is asked.
    form->DelBtn->click();
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A,B"));
    // Add2 is a second action bound to Add, and it adds after B again.
    form->action(QStringLiteral("Add2"))->trigger();
    EXPECT_EQ(drawOutline(form->outline), QStringLiteral("A,B,New Note"));
}

} // namespace
} // namespace bw
