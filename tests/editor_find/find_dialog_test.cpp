// Find, Find Next and Replace driven through keys and clicks on the offscreen window.
#include "ui/form_fixture.h"

#include "ui/find/find_commands.h"
#include "ui/find/find_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace bw {
namespace {

using test::FormTest;

//                                0         1         2
//                                0123456789012345678901234
const QString kBody = QStringLiteral("one cat, Cat; concat cat");

// SetUp types kBody into the only entry and then moves the cursor to position 0 with Ctrl+Home, so
// every search starts at the beginning and selection() starts as (0, 0).
class FindDialogTest : public FormTest
{
protected:
    void SetUp() override
    {
        Outline outline;
        outline.appendEntry(nullptr, QStringLiteral("A"));
        startWithDocument(outline);
        form->selectEntry(form->outline.entryAt(0));
        form->activateWindow();
        form->RichEdit1->setFocus();
        QTest::keyClicks(form->RichEdit1, kBody);
        QTest::keyClick(form->RichEdit1, Qt::Key_Home, Qt::ControlModifier);
    }

    // May be null before the dialog is first opened, which the tests check before using it.
    FindDialog *dialog() const { return form->findCommands->dialog(); }
    // Looks a dialog control up by object name; the result is null if no control has that name.
    template <typename T> T *control(const char *name) const
    {
        return dialog()->findChild<T *>(QString::fromLatin1(name));
    }

    // Ctrl+F (or Ctrl+H) in the editor, then the text typed into the dialog's field.
    void openAndType(Qt::Key key, const QString &text)
    {
        QTest::keyClick(form->RichEdit1, key, Qt::ControlModifier);
        ASSERT_NE(dialog(), nullptr);
        ASSERT_TRUE(dialog()->isVisible());
        // Shortcuts act in the active window only; the dialog asks to become it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == dialog(); }));
        QTest::keyClicks(control<QLineEdit>("FindText"), text);
    }

    // Back to the main window, as a click on it would do: its shortcuts act only while
    // it is the active window.
    void activateMainWindow() { activate(form.get()); }

    static void activate(QWidget *window)
    {
        window->activateWindow();
        // QWindow counts a dialog as active while its main window is, so ask the
        // application which window has the keys.
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }));
    }

    void pressEnterInField() { QTest::keyClick(control<QLineEdit>("FindText"), Qt::Key_Return); }

    // Positions index into kBody as the ruler above it shows.
    std::pair<int, int> selection() const
    {
        const QTextCursor cursor = form->RichEdit1->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
};

TEST_F(FindDialogTest, CtrlFEnterAndF3WalkThroughTheMatches)
{
    openAndType(Qt::Key_F, QStringLiteral("cat"));
    EXPECT_FALSE(dialog()->isModal());
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("Find"));
    EXPECT_FALSE(control<QLineEdit>("ReplaceText")->isVisible());

    pressEnterInField();
    // Enter searches forward from 0 without matching case: matches are at 4, 9 ("Cat"), 17 (inside
    // "concat") and 21.
    EXPECT_EQ(selection(), std::pair(4, 7));
    QTest::keyClick(control<QLineEdit>("FindText"), Qt::Key_F3);
    EXPECT_EQ(selection(), std::pair(9, 12));

    // The dialog blocks nothing: the main window still takes keys while it is open, and
    // F3 there goes on from the match, also after the dialog is closed.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    activateMainWindow();
    // F3 in the main window goes on from the match at 9..12.
    QTest::keyClick(form->RichEdit1, Qt::Key_F3);
    EXPECT_EQ(selection(), std::pair(17, 20));
    activate(dialog());
    QTest::keyClick(dialog(), Qt::Key_Escape);
    EXPECT_FALSE(dialog()->isVisible());
    activateMainWindow();
    QTest::keyClick(form->RichEdit1, Qt::Key_F3);
    EXPECT_EQ(selection(), std::pair(21, 24));
    QTest::keyClick(form->RichEdit1, Qt::Key_F3);
    // After 21..24 the search wraps around to the first match.
    EXPECT_EQ(selection(), std::pair(4, 7)) << "goes on from the start";
    EXPECT_TRUE(prompts.calls().isEmpty());
}

TEST_F(FindDialogTest, OptionsTickedInTheDialogSteerTheSearch)
{
    // From the end (24), an upward search with Match Case finds only "Cat" at 9.
    QTest::keyClick(form->RichEdit1, Qt::Key_End, Qt::ControlModifier);
    openAndType(Qt::Key_F, QStringLiteral("Cat"));
    QTest::mouseClick(control<QCheckBox>("MatchCase"), Qt::LeftButton);
    QTest::mouseClick(control<QRadioButton>("DirectionUp"), Qt::LeftButton);
    pressEnterInField();
    EXPECT_EQ(selection(), std::pair(9, 12));

    // Turns Match Case off and Whole Word on, then searches down from the match at 9..12.
    QTest::mouseClick(control<QCheckBox>("MatchCase"), Qt::LeftButton);
    QTest::mouseClick(control<QCheckBox>("WholeWord"), Qt::LeftButton);
    QTest::mouseClick(control<QRadioButton>("DirectionDown"), Qt::LeftButton);
    pressEnterInField();
    EXPECT_EQ(selection(), std::pair(21, 24)) << "skips the end of \"concat\"";
}

TEST_F(FindDialogTest, TheSelectedWordIsWhatTheDialogLooksFor)
{
    // Five Rights put the cursor at 5, and three Shift+Rights select 5..8, "at,".
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(form->RichEdit1, Qt::Key_Right);
    QTest::keyClick(form->RichEdit1, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(form->RichEdit1, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(form->RichEdit1, Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(form->RichEdit1->textCursor().selectedText(), QStringLiteral("at,"));
    QTest::keyClick(form->RichEdit1, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(control<QLineEdit>("FindText")->text(), QStringLiteral("at,"));
    // The text is selected in the field, so typing replaces it.
    EXPECT_EQ(control<QLineEdit>("FindText")->selectedText(), QStringLiteral("at,"));
}

TEST_F(FindDialogTest, NothingFoundIsSaidInTheOpenDialogAndLeavesTheSelection)
{
    openAndType(Qt::Key_F, QStringLiteral("dog"));
    pressEnterInField();
    EXPECT_EQ(control<QLabel>("FindResult")->text(), QStringLiteral("Nothing found"));
    // A failed search keeps the cursor where it was.
    EXPECT_EQ(selection(), std::pair(0, 0));
    EXPECT_TRUE(prompts.calls().isEmpty());

    // Typing something else clears the verdict.
    QTest::keyClick(control<QLineEdit>("FindText"), Qt::Key_Backspace);
    EXPECT_TRUE(control<QLabel>("FindResult")->text().isEmpty());
}

TEST_F(FindDialogTest, NothingFoundWithTheDialogClosedIsAMessage)
{
    openAndType(Qt::Key_F, QStringLiteral("cat"));
    // Wrap Around is on by default, so this click turns it off; Enter then finds 4..7, and three
    // F3 presses reach 9, 17 and 21.
    QTest::mouseClick(control<QCheckBox>("WrapAround"), Qt::LeftButton);
    pressEnterInField();
    QTest::keyClick(dialog(), Qt::Key_Escape);
    ASSERT_FALSE(dialog()->isVisible());
    activateMainWindow();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(form->RichEdit1, Qt::Key_F3);
    EXPECT_EQ(selection(), std::pair(21, 24));
    ASSERT_TRUE(prompts.calls().isEmpty());

    // With no further match, the dialog closed and no wrapping, the result comes as a message and
    // the selection stays.
    QTest::keyClick(form->RichEdit1, Qt::Key_F3);
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].kind, ScriptedPrompts::CallKind::Message);
    EXPECT_EQ(prompts.calls()[0].message, QStringLiteral("Nothing found"));
    EXPECT_EQ(selection(), std::pair(21, 24));
}

TEST_F(FindDialogTest, F3BeforeAnySearchOpensTheDialog)
{
    // With no search made yet, F3 opens the dialog instead of searching.
    QTest::keyClick(form->RichEdit1, Qt::Key_F3);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->isVisible());
    EXPECT_TRUE(prompts.calls().isEmpty());
}

TEST_F(FindDialogTest, ReplaceReplacesTheFoundMatchAndMovesOn)
{
    openAndType(Qt::Key_H, QStringLiteral("cat"));
    EXPECT_EQ(dialog()->windowTitle(), QStringLiteral("Replace"));
    QTest::keyClicks(control<QLineEdit>("ReplaceText"), QStringLiteral("dog"));
    QTest::mouseClick(control<QCheckBox>("WholeWord"), Qt::LeftButton);

    auto *replace = control<QPushButton>("ReplaceButton");
    QTest::mouseClick(replace, Qt::LeftButton); // nothing selected yet: finds the first
    EXPECT_EQ(form->RichEdit1->toPlainText(), kBody);
    EXPECT_EQ(selection(), std::pair(4, 7));
    // The selected match is replaced ("dog" has the same length, so positions hold), then the next
    // whole word "Cat" at 9 is found regardless of case.
    QTest::mouseClick(replace, Qt::LeftButton);
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("one dog, Cat; concat cat"));
    EXPECT_EQ(selection(), std::pair(9, 12));
    EXPECT_TRUE(form->IsModified);
}

TEST_F(FindDialogTest, ReplaceAllIsOneUndoStep)
{
    openAndType(Qt::Key_H, QStringLiteral("cat"));
    QTest::keyClicks(control<QLineEdit>("ReplaceText"), QStringLiteral("dog"));
    QTest::mouseClick(control<QPushButton>("ReplaceAllButton"), Qt::LeftButton);
    // Whole Word is off here, so the "cat" inside "concat" is replaced too: four replacements in
    // all.
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("one dog, dog; condog dog"));
    EXPECT_EQ(control<QLabel>("FindResult")->text(), QStringLiteral("4 replacements made"));

    activateMainWindow();
    // One undo restores the whole text, so the four replacements form a single step.
    QTest::keyClick(form->RichEdit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(form->RichEdit1->toPlainText(), kBody);

    // The first click replaces all again; the second finds nothing left to replace.
    QTest::mouseClick(control<QPushButton>("ReplaceAllButton"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("ReplaceAllButton"), Qt::LeftButton);
    EXPECT_EQ(control<QLabel>("FindResult")->text(), QStringLiteral("Nothing found"));
}

TEST_F(FindDialogTest, CommandsFollowTheEditorPanel)
{
    // All four actions are enabled while PanelNote is, and disabling the panel disables them all.
    const QStringList names{"RVAFind1", "RVAFindNext1", "RVAReplace1", "RVAPrint1"};
    for (const QString &name : names)
        EXPECT_TRUE(form->action(name)->isEnabled()) << name.toStdString();
    form->PanelNote->setEnabled(false);
    for (const QString &name : names)
        EXPECT_FALSE(form->action(name)->isEnabled()) << name.toStdString();
}

} // namespace
} // namespace bw
