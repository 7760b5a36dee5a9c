// Cut, Copy, Paste, Delete and Undo of the toolbar act on the text field that has the
// focus (the note editor, the search box, the outline's in-place title field), by button
// and by key, and are enabled only while that field can carry them out.
#include "form_fixture.h"

#include "support/logged_messages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeView>

#include <functional>
#include <optional>

namespace bw {
namespace {

const QString kBody = QStringLiteral("Body");

QString rtfBody(const QString &text)
{
    // Wraps the text in a minimal RTF document with one font, so setContentText receives rich
    // text; with kBody the editor should show plain "Body", which SetUp asserts.
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ") + text +
           QStringLiteral("\\par}\r\n");
}

QClipboard &clipboard() { return *QGuiApplication::clipboard(); }

void putPictureOnClipboard()
{
    // A small filled image with no text format, so the clipboard offers an image but no text to
    // paste.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    auto *data = new QMimeData;
    data->setImageData(image);
    // The clipboard takes ownership of the QMimeData, so it is allocated with new and never
    // deleted here.
    clipboard().setMimeData(data);
}

// Reads a field's text for either kind of field; any other widget, or null, yields an empty
// string.
QString textOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *text = qobject_cast<const QTextEdit *>(field))
        return text->toPlainText();
    return {};
}

// A window on one entry "A" whose body is "Body", active, with "clip" on the clipboard.
class FocusedTextFixture : public test::FormTest
{
protected:
    // The order matters: the entry must be selected and the window active before the checks, and
    // the clipboard is set last so nothing done in setup replaces "clip".
    void SetUp() override
    {
        Outline outline;
        outline.appendEntry(nullptr, QStringLiteral("A"))->setContentText(rtfBody(kBody));
        startWithDocument(outline);
        form->selectEntry(form->outline.entryAt(0));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_EQ(form->RichEdit1->toPlainText(), kBody);
        clipboard().setText(QStringLiteral("clip"));
    }

    // Emptied so clipboard contents from one test cannot enable Paste in the next.
    void TearDown() override { clipboard().clear(); }

public:
    QAction *command(const char *name) const { return form->action(QString::fromLatin1(name)); }

    void clickButton(const char *name)
    {
        // The button is looked up on ActionToolBar2; the ASSERT returns from this helper only, so
        // callers go on after a missing button.
        QWidget *button = form->ActionToolBar2->widgetForAction(command(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QWidget *focusEditor()
    {
        // Clicking inside the viewport, not the widget frame, is what gives the editor keyboard
        // focus.
        QTest::mouseClick(form->RichEdit1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        return form->RichEdit1;
    }

    QWidget *focusSearchBox()
    {
        QTest::mouseClick(form->SearchBox1, Qt::LeftButton);
        return form->SearchBox1;
    }

    void focusOutline()
    {
        // The current entry's row rectangle, used to aim the click just below it.
        const QRect row = form->TreeView1->visualRect(form->TreeView1->currentIndex());
        // Below the only entry, so the click neither renames nor changes the entry.
        QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {},
                          QPoint(row.center().x(), row.bottom() + 20));
    }

    // A second click on the selected entry, after the double-click time, opens its title
    // for editing in place.
    QLineEdit *openTitleField()
    {
        // The centre is taken before focusOutline in case that click moves anything.
        QTreeView *tree = form->TreeView1;
        const QPoint centre = tree->visualRect(tree->currentIndex()).center();
        focusOutline();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // The in-place editor is the index widget of the current row; null means the title did not
        // open for editing.
        return qobject_cast<QLineEdit *>(tree->indexWidget(tree->currentIndex()));
    }

    // Adapts the QLineEdit result to QWidget* so it matches the member-pointer type in FieldCase.
    QWidget *focusTitleField() { return openTitleField(); }
};

// ---- Each command on each field ----

struct FieldCase
{
    const char *name;
    // Called through the fixture as (this->*focus)(); it focuses the field and returns it, or null
    // if it could not open.
    QWidget *(FocusedTextFixture::*focus)();
};

const FieldCase kFields[] = {
    {"NoteEditor", &FocusedTextFixture::focusEditor},
    {"SearchBox", &FocusedTextFixture::focusSearchBox},
    {"TitleField", &FocusedTextFixture::focusTitleField},
};

// The field holds "hello world" with "world" selected and "clip" is on the clipboard
// when the command runs.
struct CommandCase
{
    const char *name;
    const char *command;
    std::optional<QKeyCombination> keys; // pressed in the field; the toolbar button otherwise
    std::optional<Qt::Key> before;       // a key pressed in the field first
    const char *text;                    // the field's text afterwards
    const char *clipboardText;           // the clipboard's text afterwards
};

// Traced for Cut: "hello world" with "world" selected leaves "hello " and puts "world" on the
// clipboard; for Undo, Delete first removes "world" and Undo restores "hello world", leaving
// "clip" untouched.
const CommandCase kCommands[] = {
    {"CutButton", "EditCut1", {}, {}, "hello ", "world"},
    {"CutKeys", "EditCut1", Qt::CTRL | Qt::Key_X, {}, "hello ", "world"},
    {"CopyButton", "EditCopy1", {}, {}, "hello world", "world"},
    {"CopyKeys", "EditCopy1", Qt::CTRL | Qt::Key_C, {}, "hello world", "world"},
    {"PasteButton", "EditPaste1", {}, {}, "hello clip", "clip"},
    {"PasteKeys", "EditPaste1", Qt::CTRL | Qt::Key_V, {}, "hello clip", "clip"},
    {"DeleteButton", "EditDelete1", {}, {}, "hello ", "clip"},
    {"UndoButton", "EditUndo1", {}, Qt::Key_Delete, "hello world", "clip"},
    {"UndoKeys", "EditUndo1", Qt::CTRL | Qt::Key_Z, Qt::Key_Delete, "hello world", "clip"},
};

// Lets gtest print a parameter by its name instead of dumping its bytes.
void PrintTo(const FieldCase &c, std::ostream *os) { *os << c.name; }
void PrintTo(const CommandCase &c, std::ostream *os) { *os << c.name; }

class CommandOnFieldTest
    : public FocusedTextFixture,
      public testing::WithParamInterface<std::tuple<FieldCase, CommandCase>>
{
};

// Each of the 3 fields is run with each of the 9 commands, 27 cases in all.
TEST_P(CommandOnFieldTest, ActsOnTheFocusedFieldAlone)
{
    const auto &[fieldCase, c] = GetParam();
    QWidget *field = (this->*fieldCase.focus)();
    ASSERT_NE(field, nullptr) << "the field did not open";
    ASSERT_EQ(QApplication::focusWidget(), field);
    // Selecting everything first makes the typed text replace what the field held, such as "Body"
    // in the editor or "A" in the title field.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("hello world"));
    // End then Ctrl+Shift+Left selects the last word, "world".
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    if (c.before)
        QTest::keyClick(field, *c.before);
    // Whatever the editor holds now is what must survive a command aimed elsewhere.
    const QString editorText = form->RichEdit1->toPlainText();
    const bool modified = form->IsModified;
    // Reset just before the command so its clipboard check starts from "clip".
    clipboard().setText(QStringLiteral("clip"));

    // Collects messages of the "default" category; Qt reports a key sequence bound to more than
    // one shortcut with a message containing "Ambiguous".
    test::LoggedMessages warnings("default");
    if (c.keys)
        QTest::keyClick(field, c.keys->key(), c.keys->keyboardModifiers());
    else
        clickButton(c.command);

    EXPECT_EQ(textOf(field), QString::fromLatin1(c.text));
    EXPECT_EQ(clipboard().text(), QString::fromLatin1(c.clipboardText));
    EXPECT_EQ(QApplication::focusWidget(), field) << "the command took the focus away";
    EXPECT_TRUE(warnings.messages().filter(QStringLiteral("Ambiguous")).isEmpty())
        << warnings.messages().join(QLatin1Char('\n')).toStdString();
    // When another field is the target, the note body and its modified flag must stay as they were
    // before the command.
    if (field != form->RichEdit1) {
        EXPECT_EQ(form->RichEdit1->toPlainText(), editorText);
        EXPECT_EQ(form->IsModified, modified);
    }
    // The search box must stay empty unless it was the target.
    if (field != form->SearchBox1) {
        EXPECT_EQ(form->SearchBox1->text(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EditingCommands, CommandOnFieldTest,
    testing::Combine(testing::ValuesIn(kFields), testing::ValuesIn(kCommands)),
    [](const testing::TestParamInfo<std::tuple<FieldCase, CommandCase>> &info) {
        // Test names join both case names, such as "NoteEditor_CutButton".
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// A title pasted into the field in place becomes the entry's title once confirmed, and
// the entry's body is left as it was.
TEST_F(FocusedTextFixture, PasteButtonIntoTheTitleFieldRenamesTheEntryOnEnter)
{
    QLineEdit *field = openTitleField();
    ASSERT_NE(field, nullptr);
    // With the old title "A" selected, the paste replaces it wholly.
    field->selectAll();
    clipboard().setText(QStringLiteral("Pasted title"));
    clickButton("EditPaste1");
    // Clicking the toolbar button must not end the in-place edit before the pasted text reaches
    // the field.
    ASSERT_TRUE(field->isVisible()) << "the title field closed before the paste";
    QTest::keyClick(field, Qt::Key_Return);
    // Gives the event loop time to commit the edit to the entry.
    QTest::qWait(10);
    EXPECT_EQ(form->outline.entryAt(0)->title(), QStringLiteral("Pasted title"));
    EXPECT_EQ(form->RichEdit1->toPlainText(), kBody);
}

// ---- Enabled from the focused field's state ----

struct EnabledCase
{
    const char *name;
    std::function<void(FocusedTextFixture &)> act;
    // The expected enabled state of Cut, Copy, Paste, Delete and Undo, in that order.
    bool cut, copy, paste, remove, undo;
};

// Key events go to whichever widget has the focus at that moment, so the cases need not keep track
// of the field.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void type(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }

// Traced for the picture cases: with only an image on the clipboard, Paste stays enabled in the
// editor but is disabled in the search box; after "abc" is typed and selected with Shift+Home, all
// five commands are enabled, and End then drops the selection, leaving only Paste and Undo.
const EnabledCase kEnabledCases[] = {
    {"EditorWithoutSelection", [](auto &f) { f.focusEditor(); },
     false, false, true, false, false},
    {"EditorWithSelection", [](auto &f) { f.focusEditor(); press(Qt::Key_A, Qt::ControlModifier); },
     true, true, true, true, false},
    {"EditorAfterTyping", [](auto &f) { f.focusEditor(); press(Qt::Key_X); },
     false, false, true, false, true},
    {"EditorWithPictureOnClipboard", [](auto &f) { f.focusEditor(); putPictureOnClipboard(); },
     false, false, true, false, false},
    {"EditorWithClipboardEmptied", [](auto &f) { f.focusEditor(); clipboard().clear(); },
     false, false, false, false, false},
    {"EmptySearchBox", [](auto &f) { f.focusSearchBox(); },
     false, false, true, false, false},
    {"SearchBoxWithPictureOnClipboard", [](auto &f) { f.focusSearchBox(); putPictureOnClipboard(); },
     false, false, false, false, false},
    {"SearchBoxWithTypedTextSelected",
     [](auto &f) {
         f.focusSearchBox();
         type(QStringLiteral("abc"));
         press(Qt::Key_Home, Qt::ShiftModifier);
     },
     true, true, true, true, true},
    {"SearchBoxSelectionDropped",
     [](auto &f) {
         f.focusSearchBox();
         type(QStringLiteral("abc"));
         press(Qt::Key_Home, Qt::ShiftModifier);
         press(Qt::Key_End);
     },
     false, false, true, false, true},
    {"SearchBoxAfterEditorSelection",
     [](auto &f) {
         // The editor is given a selection and an undoable edit before the search box takes the
         // focus, so the expected all-off Cut, Copy, Delete and Undo show that the state comes
         // from the search box, not the editor.
         f.focusEditor();
         press(Qt::Key_A, Qt::ControlModifier);
         press(Qt::Key_X);
         f.focusSearchBox();
     },
     false, false, true, false, false},
    {"OutlineAfterEditorSelection",
     [](auto &f) {
         f.focusEditor();
         press(Qt::Key_A, Qt::ControlModifier);
         // The outline holds no text field, so every command is off although the editor still has
         // a selection.
         f.focusOutline();
     },
     false, false, false, false, false},
    {"TitleFieldWithoutSelection",
     [](auto &f) {
         // A failed ASSERT returns from this lambda only, so the test still goes on to check the
         // commands.
         ASSERT_NE(f.openTitleField(), nullptr);
         press(Qt::Key_End);
     },
     false, false, true, false, false},
    {"TitleFieldTypedAndSelected",
     [](auto &f) {
         ASSERT_NE(f.openTitleField(), nullptr);
         press(Qt::Key_End);
         // Typing "Z" at the end makes an undoable edit, and Shift+Left then selects that
         // character.
         press(Qt::Key_Z);
         press(Qt::Key_Left, Qt::ShiftModifier);
     },
     true, true, true, true, true},
    {"EditorAfterTitleFieldClosed",
     [](auto &f) {
         QLineEdit *field = f.openTitleField();
         ASSERT_NE(field, nullptr);
         press(Qt::Key_End);
         press(Qt::Key_Z);
         // Escape closes the title field without keeping its edit, so its undo history must not
         // enable Undo in the editor.
         press(Qt::Key_Escape);
         f.focusEditor();
     },
     false, false, true, false, false},
};

void PrintTo(const EnabledCase &c, std::ostream *os) { *os << c.name; }

class EnabledStateTest : public FocusedTextFixture,
                         public testing::WithParamInterface<EnabledCase>
{
};

TEST_P(EnabledStateTest, FollowsTheFocusedField)
{
    const EnabledCase &c = GetParam();
    // Runs the case's steps on this fixture, then reads each command's state without touching any
    // further widget.
    c.act(*this);
    EXPECT_EQ(command("EditCut1")->isEnabled(), c.cut);
    EXPECT_EQ(command("EditCopy1")->isEnabled(), c.copy);
    EXPECT_EQ(command("EditPaste1")->isEnabled(), c.paste);
    EXPECT_EQ(command("EditDelete1")->isEnabled(), c.remove);
    EXPECT_EQ(command("EditUndo1")->isEnabled(), c.undo);
}

INSTANTIATE_TEST_SUITE_P(EditingCommands, EnabledStateTest, testing::ValuesIn(kEnabledCases),
                         [](const testing::TestParamInfo<EnabledCase> &info) {
                             // The case name alone serves as the test name.
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace bw
