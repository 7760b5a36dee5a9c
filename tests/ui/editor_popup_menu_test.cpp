// The editor's pop-up menu, its paste commands and "Date and Time" (F5).
#include "form_fixture.h"

#include "core/document/outline_item_model.h"
#include "core/editor/date_time_text.h"
#include "core/richtext/content_exchange.h"
#include "links/link_notation.h"
#include "ui/editor/editor_popup_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeView>

namespace bw {
namespace {

// Each test starts with an empty clipboard and a one-entry document whose body is "some words
// here". The fixture selects that entry by clicking its row and then gives the editor the focus.
class EditorPopupMenuTest : public test::FormTest
{
protected:
    // The clipboard is cleared first so that the paste commands start disabled, which
    // CommandsEnableThemselvesWhenTheyCanAct checks before it puts anything on the clipboard.
    void SetUp() override
    {
        QApplication::clipboard()->clear();
        Outline outline;
        QTextDocument body;
        body.setPlainText(QStringLiteral("some words here"));
        outline.appendEntry(nullptr, QStringLiteral("A"))->setContentLines(editorContentToLines(body));
        startWithDocument(outline);
        // The click lands on the centre of the entry's row in the tree viewport, so the entry is
        // selected through the real mouse path and its text is loaded into RichEdit1.
        const QRect item = form->TreeView1->visualRect(form->outlineModel->indexFor(form->outline.entryAt(0)));
        QTest::mouseClick(form->TreeView1->viewport(), Qt::LeftButton, {}, item.center());
        // The F5 test depends on the editor holding the focus at the start.
        form->RichEdit1->setFocus();
    }

    // Reads the enabled state of the form action that has this object name, the same action the
    // menu and the shortcuts trigger.
    bool enabled(const char *name) const { return form->action(QString::fromLatin1(name))->isEnabled(); }
    QString text() const { return form->RichEdit1->toPlainText(); }
    // Selects the first occurrence of the word in the editor text. For example, "words" in "some
    // words here" has indexOf 5, so the anchor is at 5 and the cursor ends at 5 + 5 = 10.
    void selectWord(const QString &word)
    {
        QTextCursor cursor(form->RichEdit1->document());
        const int at = text().indexOf(word);
        cursor.setPosition(at);
        cursor.setPosition(at + int(word.size()), QTextCursor::KeepAnchor);
        form->RichEdit1->setTextCursor(cursor);
    }
};

// Each action is written as its text, then " (hidden)" when it is invisible, then its shortcut.
// Separators are written as "-", so one list comparison checks the order, the visibility and the
// key bindings together.
TEST_F(EditorPopupMenuTest, HoldsItsItemsInOrderWithTheirShortcutsAndSpellingHidden)
{
    QStringList items;
    for (QAction *item : form->PopupMenu3->actions()) {
        if (item->isSeparator())
            items << QStringLiteral("-");
        else
            items << item->text() + (item->isVisible() ? QString() : QStringLiteral(" (hidden)"))
                         + (item->shortcut().isEmpty() ? QString() : u' ' + item->shortcut().toString());
    }
    EXPECT_EQ(items, (QStringList{"Spelling (hidden)", "&Undo Ctrl+Z", "-", "Cu&t Ctrl+X", "&Copy Ctrl+C",
                                  "&Paste Ctrl+V", "Paste as Plain &Text Ctrl+Shift+V", "Paste &Special...",
                                  "&Delete", "-", "Select &All Ctrl+A"}));
    // The toolbar keeps showing the hints.
    EXPECT_EQ(form->action(QStringLiteral("EditCut1"))->toolTip(), QStringLiteral("Cut"));
    // The spelling submenu that the popup-menu object hands out must be the very QMenu child named
    // mitSpelling inside PopupMenu3.
    EXPECT_EQ(form->editorPopupMenu->spellingMenu(), form->PopupMenu3->findChild<QMenu *>(QStringLiteral("mitSpelling")));
}

// The filler receives the spelling submenu and the click point in viewport coordinates. Its return
// value alone decides whether the Spelling item shows for that opening.
TEST_F(EditorPopupMenuTest, ARightClickOpensItAndTheSpellingFillerDecidesOnItsItem)
{
    QPoint asked;
    bool offer = true;
    // The lambda captures asked and offer by reference, so the second right-click sees offer
    // already switched to false.
    form->editorPopupMenu->setSpellingFiller([&](QMenu &spelling, const QPoint &at) {
        asked = at;
        spelling.clear();
        spelling.addAction(QStringLiteral("words"));
        return offer;
    });
    QWidget *viewport = form->RichEdit1->viewport();
    const QPoint click(20, 10);
    // The event carries both the viewport-local point, which the filler should receive, and the
    // matching global point, where the menu opens.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, click, viewport->mapToGlobal(click));
    QApplication::sendEvent(viewport, &rightClick);
    // The menu can appear only after events are processed, so the test waits for it instead of
    // checking at once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->PopupMenu3->isVisible(); }));
    EXPECT_EQ(asked, click);
    EXPECT_TRUE(form->editorPopupMenu->spellingMenu()->menuAction()->isVisible());
    form->PopupMenu3->close();

    // The same event object is sent again. Only the filler's answer differs between the two
    // openings.
    offer = false;
    QApplication::sendEvent(viewport, &rightClick);
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->PopupMenu3->isVisible(); }));
    EXPECT_FALSE(form->editorPopupMenu->spellingMenu()->menuAction()->isVisible());
    form->PopupMenu3->close();
}

// The commands react to state: pasting needs clipboard content, cutting and deleting need a
// selection, and Select All needs some text.
TEST_F(EditorPopupMenuTest, CommandsEnableThemselvesWhenTheyCanAct)
{
    EXPECT_FALSE(enabled("PasteasPlainText1"));
    EXPECT_FALSE(enabled("PasteSpecial1"));
    EXPECT_FALSE(enabled("EditCut1"));
    EXPECT_TRUE(enabled("SelectAll1"));

    // The clipboard change reaches the form through a signal, so the enabled state is polled
    // rather than read at once.
    QApplication::clipboard()->setText(QStringLiteral("x"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return enabled("PasteasPlainText1"); }));
    EXPECT_TRUE(enabled("PasteSpecial1"));
    selectWord(QStringLiteral("words"));
    EXPECT_TRUE(enabled("EditCut1"));
    EXPECT_TRUE(enabled("EditDelete1"));

    // Select All followed by Delete empties the document. With nothing left to select, SelectAll1
    // turns itself off.
    form->action(QStringLiteral("SelectAll1"))->trigger();
    EXPECT_EQ(form->RichEdit1->textCursor().selectedText(), text());
    form->action(QStringLiteral("EditDelete1"))->trigger();
    EXPECT_TRUE(form->RichEdit1->document()->isEmpty());
    EXPECT_FALSE(enabled("SelectAll1"));
}

// Ctrl+Shift+V is the Paste as Plain Text shortcut. The pasted text replaces the selected "words",
// and the address in it comes out as a link.
TEST_F(EditorPopupMenuTest, PasteAsPlainTextDropsTheFormattingAndLinksTheAddresses)
{
    // The clipboard takes ownership of the QMimeData passed to setMimeData, so the test does not
    // delete it.
    auto *formatted = new QMimeData;
    formatted->setHtml(QStringLiteral("<b>bold www.example.com</b>"));
    formatted->setText(QStringLiteral("bold www.example.com"));
    QApplication::clipboard()->setMimeData(formatted);
    selectWord(QStringLiteral("words"));
    QTest::keyClick(form->RichEdit1, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(test::linkNotation(*form->RichEdit1->document()),
              QStringLiteral("some bold [www.example.com|www.example.com] here"));
    // Position 7 lies inside "bold" ("some " takes positions 0 to 4). A non-bold weight there
    // shows that the HTML formatting was dropped.
    QTextCursor at(form->RichEdit1->document());
    at.setPosition(7);
    EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(form->IsModified);
}

// Paste Special asks which of the clipboard's forms to insert. Cancelling leaves the text alone,
// and choosing item 0 (HTML) keeps the italics.
TEST_F(EditorPopupMenuTest, PasteSpecialOffersTheClipboardsFormsAndInsertsTheChosenOne)
{
    auto *formatted = new QMimeData;
    formatted->setHtml(QStringLiteral("<i>slanted</i>"));
    formatted->setText(QStringLiteral("slanted"));
    QApplication::clipboard()->setMimeData(formatted);
    selectWord(QStringLiteral("words"));

    // Scripts the choice prompt to be cancelled.
    prompts.pickItem(std::nullopt);
    form->action(QStringLiteral("PasteSpecial1"))->trigger();
    EXPECT_EQ(text(), QStringLiteral("some words here"));
    ASSERT_EQ(prompts.calls().last().kind, ScriptedPrompts::CallKind::Choice);
    EXPECT_EQ(prompts.calls().last().caption, QStringLiteral("Paste Special"));
    EXPECT_EQ(prompts.calls().last().items, (QStringList{"HTML", "Plain text"}));

    // Index 0 is "HTML" in the offered list, so the formatted form is inserted.
    prompts.pickItem(0);
    form->action(QStringLiteral("PasteSpecial1"))->trigger();
    EXPECT_EQ(text(), QStringLiteral("some slanted here"));
    QTextCursor at(form->RichEdit1->document());
    // Position 7 falls inside "slanted", which starts at 5, so the character format there carries
    // the italic from the HTML.
    at.setPosition(7);
    EXPECT_TRUE(at.charFormat().fontItalic());
}

// F5 pressed in the tree does nothing. Pressed in the editor, it replaces the selection with the
// date-and-time text, leaves the caret after it, marks the document modified and can be undone in
// one step.
TEST_F(EditorPopupMenuTest, F5InsertsTheDateAndTimeOnlyWhileTheEditorHasTheFocus)
{
    form->TreeView1->setFocus();
    QTest::keyClick(form->TreeView1, Qt::Key_F5);
    EXPECT_EQ(text(), QStringLiteral("some words here"));
    EXPECT_FALSE(form->IsModified);

    form->RichEdit1->setFocus();
    selectWord(QStringLiteral("words"));
    // The clock can move on while the key is handled, so the texts taken just before and just
    // after the keypress bracket the allowed results.
    const QString early = dateAndTimeText(QDateTime::currentDateTime());
    QTest::keyClick(form->RichEdit1, Qt::Key_F5);
    const QString late = dateAndTimeText(QDateTime::currentDateTime());
    // Strips "some " (5 characters) at the front and " here" (5 characters) at the end, 10 in all,
    // which leaves only the inserted stamp.
    const QString inserted = text().mid(5, text().size() - 10);
    EXPECT_TRUE(inserted == early || inserted == late) << inserted.toStdString();
    EXPECT_EQ(text(), QStringLiteral("some ") + inserted + QStringLiteral(" here"));
    EXPECT_EQ(form->RichEdit1->textCursor().position(), 5 + inserted.size());
    EXPECT_TRUE(form->IsModified);
    // A single undo brings back the replaced word, so the insertion is one undo step.
    form->RichEdit1->undo();
    EXPECT_EQ(text(), QStringLiteral("some words here"));
}

// dateAndTimeText joins the locale's short date and long time with one space. The expected value
// is built from the same QLocale calls.
TEST(DateAndTimeTextTest, ShortDateASpaceAndLongTimeInTheGivenLocale)
{
    // A fixed moment and an explicit locale make the expected text reproducible on any machine.
    const QDateTime when(QDate(2024, 3, 9), QTime(14, 5, 7));
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(dateAndTimeText(when, german),
              german.toString(when.date(), QLocale::ShortFormat) + u' '
                  + german.toString(when.time(), QLocale::LongFormat));
    // Only the start is pinned, which leaves room for whatever the long time format adds after the
    // seconds.
    EXPECT_TRUE(dateAndTimeText(when, german).startsWith(QStringLiteral("09.03.24 14:05:07")));
}

} // namespace
} // namespace bw
