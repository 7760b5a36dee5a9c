// Moving the selection writes the editor back into the entry it showed (only when it
// was edited) and loads the next one; the count follows in the status bar.
#include "form_fixture.h"

#include "core/document/outline_item_model.h"
#include "ui/editor/entry_selection.h"

#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace bw {
namespace {

using test::FormTest;

// RTF as another program wrote it: our writer would spell it differently.
const QString kForeignRtfA = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n\\f0\\fs20 Hello \\b world\\b0\\par\r\n}\r\n");
// Both strings are kept exactly as written so that tests can compare stored content byte for byte
// after the entries have been viewed. B's visible text is "Second entry".
const QString kForeignRtfB =
    QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Courier;}}\\f0 Second entry\\par}\r\n");

// The fixture's document has A and B holding the foreign RTF, plus "Empty", which has no content
// at all.
class EntrySelectionTest : public FormTest
{
protected:
    // a and b point into form->outline, not into the local Outline built in SetUp, so they stay
    // valid only as long as the form does.
    Entry *a = nullptr;
    Entry *b = nullptr;

    void SetUp() override
    {
        Outline outline;
        outline.appendEntry(nullptr, QStringLiteral("A"))->setContentText(kForeignRtfA);
        outline.appendEntry(nullptr, QStringLiteral("B"))->setContentText(kForeignRtfB);
        outline.appendEntry(nullptr, QStringLiteral("Empty"));
        startWithDocument(outline);
        // If this fatal check fails, SetUp returns at once and leaves a and b null.
        ASSERT_EQ(form->outline.count(), 3);
        a = form->outline.entryAt(0);
        b = form->outline.entryAt(1);
    }

    // Selects through the form's own method, which skips the tree's mouse handling but still runs
    // the write-back-and-load sequence.
    void select(Entry *entry) { form->selectEntry(entry); }

    // The spy is created only after the caller's action, so this works because countShown is
    // emitted later from the event loop. The method returns true if the signal arrives within 3000
    // ms.
    bool waitForCount()
    {
        QSignalSpy shown(form->entrySelection.get(), &EntrySelection::countShown);
        return shown.wait(3000);
    }
};

// Viewing entries without editing them must never rewrite their content. An empty status field 0
// means "Modified" is not shown.
TEST_F(EntrySelectionTest, LookingAtAnEntryKeepsItsStoredRtfByteForByte)
{
    select(a);
    EXPECT_TRUE(form->PanelNote->isEnabled());
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("Hello world"));
    select(b);
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("Second entry"));
    select(a);
    EXPECT_EQ(a->contentText(), kForeignRtfA);
    EXPECT_EQ(b->contentText(), kForeignRtfB);
    EXPECT_FALSE(form->IsModified);
    EXPECT_EQ(form->statusText(0), QString());
}

// An edit lives only in the editor until the selection moves away. At that point the entry
// receives RTF written by the program, which differs from the foreign original.
TEST_F(EntrySelectionTest, AnEditedEntryIsWrittenBackWhenTheSelectionMoves)
{
    select(b);
    form->RichEdit1->setFocus();
    form->RichEdit1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->RichEdit1, QStringLiteral(" more"));
    EXPECT_TRUE(form->IsModified);
    EXPECT_EQ(form->statusText(0), QStringLiteral("Modified"));
    EXPECT_EQ(b->contentText(), kForeignRtfB); // not yet: the editor holds the live copy

    // Leaving b triggers the write-back of its edited text.
    select(a);
    EXPECT_NE(b->contentText(), kForeignRtfB);
    EXPECT_TRUE(b->contentText().startsWith(QStringLiteral("{\\rtf1")));
    select(b);
    // Coming back reloads b from the RTF just written, and the typed text is still there.
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("Second entry more"));
}

// Right-to-left text keeps its direction however it comes: an entry holding some shows
// it right to left, and Hebrew typed into a plain entry turns its paragraph right to left
// as it is typed, while the plain paragraphs stay left to right.
TEST_F(EntrySelectionTest, RightToLeftTextReadsRightToLeftLoadedOrTyped)
{
    a->setContentText(QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 English\\par \\u1513?\\u1500?\\u1493?\\u1501?\\par}"));
    select(a);
    QTextDocument *shown = form->RichEdit1->document();
    // Each \par ends a paragraph, so the document has one English block and one right-to-left
    // block.
    ASSERT_EQ(shown->blockCount(), 2);
    EXPECT_EQ(shown->findBlockByNumber(0).textDirection(), Qt::LeftToRight);
    EXPECT_EQ(shown->findBlockByNumber(1).textDirection(), Qt::RightToLeft);

    select(b);
    shown = form->RichEdit1->document();
    form->RichEdit1->setFocus();
    form->RichEdit1->moveCursor(QTextCursor::End);
    // Return opens block 1 after "Second entry" for the typed letters.
    QTest::keyClick(form->RichEdit1, Qt::Key_Return);
    // These letters have no Qt key codes, so each one is sent as Key_unknown carrying the
    // character as its text, just as a keyboard layout would deliver it.
    for (const char16_t letter : {u'\u05E9', u'\u05DC', u'\u05D5', u'\u05DD'})
        QTest::sendKeyEvent(QTest::Click, form->RichEdit1, Qt::Key_unknown, QString(QChar(letter)),
                            Qt::NoModifier);
    // Still two blocks means every letter went into the new paragraph.
    ASSERT_EQ(shown->blockCount(), 2);
    EXPECT_EQ(shown->findBlockByNumber(1).text(), QStringLiteral(u"\u05E9\u05DC\u05D5\u05DD"));
    EXPECT_EQ(shown->findBlockByNumber(0).textDirection(), Qt::LeftToRight);
    EXPECT_EQ(shown->findBlockByNumber(1).textDirection(), Qt::RightToLeft);
    // Laid out so: the typed word sits at the editor's right, the plain line at its left.
    QTextCursor typed(shown->findBlockByNumber(1));
    QTextCursor plain(shown);
    // At the start of a right-to-left block the caret is drawn at the block's right edge, so its x
    // lies beyond half the viewport width. The left-to-right block starts at the left.
    EXPECT_GT(form->RichEdit1->cursorRect(typed).x(), form->RichEdit1->viewport()->width() / 2);
    EXPECT_LT(form->RichEdit1->cursorRect(plain).x(), form->RichEdit1->viewport()->width() / 2);
}

// A fresh load must not be undoable. Otherwise Undo could bring back the previous entry's text
// inside this one.
TEST_F(EntrySelectionTest, LoadingLeavesTheCaretAtTheStartWithNothingToUndo)
{
    select(a);
    EXPECT_EQ(form->RichEdit1->textCursor().position(), 0);
    EXPECT_FALSE(form->RichEdit1->textCursor().hasSelection());
    EXPECT_FALSE(form->RichEdit1->document()->isUndoAvailable());
    EXPECT_FALSE(form->IsModified);
}

// An entry that has never had content loads as an empty document rather than failing.
TEST_F(EntrySelectionTest, AnEntryWithoutContentShowsAnEmptyEditor)
{
    select(form->outline.entryAt(2));
    EXPECT_TRUE(form->RichEdit1->document()->isEmpty());
}

// Words are counted over runs of whitespace, and characters are counted without whitespace. "Hello
// world" gives 2 words and 11 − 1 = 10 chars. "one two  three" gives 3 words despite the double
// space, and 14 − 3 = 11 chars.
TEST_F(EntrySelectionTest, TheCountFollowsTheTextInTheStatusBar)
{
    select(a);
    ASSERT_TRUE(waitForCount());
    EXPECT_EQ(form->statusText(1), QStringLiteral("Words: 2"));
    EXPECT_EQ(form->statusText(2), QStringLiteral("Chars: 10"));

    // The editor is emptied directly so that only the typed text is counted.
    form->RichEdit1->setPlainText(QString());
    form->RichEdit1->setFocus();
    QTest::keyClicks(form->RichEdit1, QStringLiteral("one two  three"));
    ASSERT_TRUE(waitForCount());
    EXPECT_EQ(form->statusText(1), QStringLiteral("Words: 3"));
    EXPECT_EQ(form->statusText(2), QStringLiteral("Chars: 11"));
}

// Clearing the tree's current index blanks both count fields but leaves the last text in the
// editor.
TEST_F(EntrySelectionTest, ClearingTheSelectionEmptiesTheCountAndKeepsTheEditor)
{
    select(a);
    ASSERT_TRUE(waitForCount());
    form->TreeView1->setCurrentIndex(QModelIndex());
    EXPECT_EQ(form->statusText(1), QString());
    EXPECT_EQ(form->statusText(2), QString());
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("Hello world"));
}

// Whatever leaves no entry selected leaves nothing to type into: text typed there would
// belong to no entry and be thrown away while "Modified" showed.
TEST_F(EntrySelectionTest, WithNoEntryShownTheEditorTakesNoTyping)
{
    // An empty document is saved so that the Load case has one to open.
    const QString other = data.filePath(QStringLiteral("other.bwn"));
    Outline empty;
    ASSERT_TRUE(saveDocumentFile(empty, other));
    // Each case names one way of ending up with no selected entry, and act performs it on a
    // freshly started form.
    const struct
    {
        const char *name;
        std::function<void()> act;
    } cases[] = {
        {"start-up on a command-line document", [] {}},
        {"New", [&] { QTest::keyClick(form->TreeView1, Qt::Key_N, Qt::ControlModifier); }},
        {"Load... of an empty document",
         [&] {
             prompts.pickFile(other);
             QTest::keyClick(form->TreeView1, Qt::Key_O, Qt::ControlModifier);
         }},
        {"the change monitor's reload",
         [&] {
             // Pushes the file's modification time 3 seconds past the time the form recorded, so
             // the monitor sees an outside change. The scripted Yes reloads, and the 1300 ms wait
             // gives a monitor tick time to come.
             QFile file(form->CurrentFileName);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // A fatal assertion inside the lambda returns only from the lambda, so the loop goes
             // on to the later checks.
             ASSERT_TRUE(file.setFileTime(form->LastModifiedTime.addSecs(3),
                                          QFileDevice::FileModificationTime));
             file.close();
             prompts.answer(ResultYes);
             QTest::qWait(1300);
         }},
    };
    // Every case starts from a new form opened on notes.bwn from the command line. The previous
    // form is destroyed first by form.reset.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        form.reset();
        startForm({data.filePath(QStringLiteral("notes.bwn"))});
        form->activateWindow();
        // Lets the event loop handle the activation before keys are sent to the window.
        QTest::qWait(20);
        c.act();
        ASSERT_EQ(form->selectedEntry(), nullptr);
        // Keys are sent straight to RichEdit1. With the note panel disabled they must change
        // neither the text nor the modified state.
        QTest::keyClicks(form->RichEdit1, QStringLiteral("lost"));
        EXPECT_FALSE(form->PanelNote->isEnabled());
        EXPECT_EQ(form->RichEdit1->toPlainText(), QString());
        EXPECT_FALSE(form->IsModified);
        // No answer left over shows that the reload question was actually asked and consumed in
        // the monitor case.
        EXPECT_EQ(prompts.unusedAnswers(), 0);
    }
}

// Load... and a dropped document show their first entry, ready to be edited.
TEST_F(EntrySelectionTest, AnOpenedDocumentShowsItsFirstEntry)
{
    const QString other = data.filePath(QStringLiteral("other.bwn"));
    Outline outline;
    outline.appendEntry(nullptr, QStringLiteral("Top"))->setContentText(kForeignRtfB);
    outline.appendEntry(nullptr, QStringLiteral("Next"));
    // The file has a first entry with content, so the test can check that the editor shows it
    // after opening.
    ASSERT_TRUE(saveDocumentFile(outline, other));
    form->activateWindow();
    QTest::qWait(20);

    // The scripted file pick answers the Open dialog that Ctrl+O raises.
    prompts.pickFile(other);
    QTest::keyClick(form->TreeView1, Qt::Key_O, Qt::ControlModifier);
    ASSERT_NE(form->selectedEntry(), nullptr);
    EXPECT_EQ(form->selectedEntry()->title(), QStringLiteral("Top"));
    EXPECT_TRUE(form->PanelNote->isEnabled());
    EXPECT_EQ(form->RichEdit1->toPlainText(), QStringLiteral("Second entry"));

    // Typing goes into that entry and reaches the file.
    form->RichEdit1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->RichEdit1, QStringLiteral(" typed"));
    QTest::keyClick(form->RichEdit1, Qt::Key_S, Qt::ControlModifier);
    Outline saved;
    // The file is read back independently of the form to see what was really written.
    ASSERT_TRUE(loadDocument(other, saved, 1252).ok);
    EXPECT_TRUE(saved.entryAt(0)->contentText().contains(QStringLiteral("typed")));

    // A dropped document the same way.
    auto *mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(data.filePath(QStringLiteral("notes.bwn")))});
    const QPoint centre = form->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &enter);
    // The window has to accept the drag of a file URL for the drop to count.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(centre), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &drop);
    delete mime;
    // Dropping notes.bwn must select its first entry, "A", just as Load does.
    ASSERT_NE(form->selectedEntry(), nullptr);
    EXPECT_EQ(form->selectedEntry()->title(), QStringLiteral("A"));
    EXPECT_TRUE(form->PanelNote->isEnabled());
}

} // namespace
} // namespace bw
