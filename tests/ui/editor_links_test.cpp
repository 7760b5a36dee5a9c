// Links in the window: made as an entry is shown, as words are typed (real key
// presses on the editor) and as text is pasted; opened with Ctrl+click; shown with a
// hand pointer and their target as the hint; stored as HYPERLINK fields.
#include "form_fixture.h"

#include "core/document/document_file.h"
#include "core/document/outline_item_model.h"
#include "core/richtext/content_exchange.h"
#include "core/text/ansi_code_page.h"
#include "links/link_notation.h"
#include "ui/editor/note_editor.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextTable>
#include <QToolTip>
#include <QTreeView>

namespace bw {
namespace {

using test::linkNotation;

// Turns an HTML snippet into the line form that entries store, by loading it into a temporary
// QTextDocument and passing that to editorContentToLines.
QStringList bodyLines(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return editorContentToLines(document);
}

class EditorLinksTest : public test::FormTest
{
protected:
    // Targets received by the scripted link opener, in the order they were opened.
    QStringList opened;

    // The document file's path; savedBody reads it back after Ctrl+S.
    QString documentPath() const { return data.filePath(QStringLiteral("notes.bwn")); }

    // A document whose entries hold these bodies; the editor gets a scripted opener.
    void startWithBodies(const QStringList &htmlBodies)
    {
        // Each body becomes a top-level entry named E0, E1 and so on. The opener is replaced with
        // one that records the target and launches nothing.
        Outline outline;
        for (int i = 0; i < htmlBodies.size(); ++i)
            outline.appendEntry(nullptr, QStringLiteral("E%1").arg(i))->setContentLines(bodyLines(htmlBodies[i]));
        startWithDocument(outline);
        editor()->setLinkOpener([this](const QString &tag) { opened.append(tag); });
    }

    // qobject_cast gives null unless RichEdit1 is a NoteEditor, and the tests depend on it being
    // one.
    NoteEditor *editor() const { return qobject_cast<NoteEditor *>(form->RichEdit1); }
    // Renders the document with each link written as [text|target], so one string comparison
    // checks the text, the link spans and the targets.
    QString shown() const { return linkNotation(*form->RichEdit1->document()); }

    // Clicks the entry's row in the tree as a user would, then focuses the editor so typed keys
    // reach it. The ASSERT only leaves this helper, not the calling test.
    void clickEntry(int absoluteIndex)
    {
        QTreeView *tree = form->TreeView1;
        const QRect item =
            tree->visualRect(form->outlineModel->indexFor(form->outline.entryAt(absoluteIndex)));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, item.center());
        ASSERT_EQ(form->selectedEntry(), form->outline.entryAt(absoluteIndex));
        form->RichEdit1->setFocus();
    }

    void type(const QString &text) { QTest::keyClicks(form->RichEdit1, text); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(form->RichEdit1, key, modifiers);
    }
    void toEnd() { press(Qt::Key_End, Qt::ControlModifier); }

    // The middle of the first character of `text` in the editor's viewport.
    QPoint pointAt(const QString &text) const
    {
        const int position = form->RichEdit1->document()->toPlainText().indexOf(text);
        EXPECT_GE(position, 0) << text.toStdString();
        QTextCursor cursor(form->RichEdit1->document());
        cursor.setPosition(position + 1);
        return form->RichEdit1->cursorRect(cursor).center() - QPoint(2, 0);
    }

    // Loads the saved file from disk into a fresh outline with the system ANSI code page and joins
    // the entry's lines with CRLF. This checks what was written to disk rather than what is in
    // memory.
    QString savedBody(int absoluteIndex)
    {
        Outline saved;
        EXPECT_TRUE(loadDocumentAnyLayout(documentPath(), saved, systemAnsiCodePage()).ok);
        return saved.entryAt(absoluteIndex)->contentLines().join(QStringLiteral("\r\n"));
    }
};

// Showing an entry links bare addresses (www addresses to themselves, e-mail addresses to a
// mailto: target), keeps existing anchors and reaches into table cells. None of this counts as an
// edit.
TEST_F(EditorLinksTest, ShowingAnEntryLinksItsAddressesInsideTablesTooWithoutMarkingItModified)
{
    startWithBodies({QStringLiteral("<p>first</p>"),
                     QStringLiteral("<p>See www.example.com.</p><p><a href=\"http://example.org/\">click "
                                    "here</a></p><table><tr><td>me@example.com</td></tr></table>")});
    clickEntry(1);
    EXPECT_EQ(shown(), QStringLiteral("See [www.example.com|www.example.com].\n"
                                      "[click here|http://example.org/]\n"
                                      "[me@example.com|mailto:me@example.com]\n"));
    EXPECT_FALSE(form->IsModified);
    EXPECT_FALSE(form->RichEdit1->document()->isUndoAvailable());
    // Looked at, not edited: the stored body stays as it was.
    const QStringList stored = form->outline.entryAt(1)->contentLines();
    // Moving to another entry and comparing the stored lines shows that the shown links were not
    // written back.
    clickEntry(0);
    EXPECT_EQ(form->outline.entryAt(1)->contentLines(), stored);
}

struct TypingCase
{
    const char *name;
    const char16_t *typed; // "\n" stands for Enter, "\t" for Tab
    const char16_t *expected;
};

// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const TypingCase &c, std::ostream *os)
{
    *os << c.name;
}

class TypingLinksTest : public EditorLinksTest, public testing::WithParamInterface<TypingCase>
{
};

// A typed word becomes a link only once a separator is typed after it. Tabs are enabled both in
// the menu and on the editor, so Tab goes into the text and ends the word instead of moving focus.
TEST_P(TypingLinksTest, AWordEndedByTypingBecomesALink)
{
    startWithBodies({QString()});
    form->action(QStringLiteral("AllowTabCharacters1"))->setChecked(true);
    form->RichEdit1->setTabChangesFocus(false);
    clickEntry(0);
    // Characters go in one key press at a time, so link detection runs after each key, as it does
    // for a user.
    for (const QChar ch : QString::fromUtf16(GetParam().typed)) {
        if (ch == u'\n')
            press(Qt::Key_Return);
        else if (ch == u'\t')
            press(Qt::Key_Tab);
        else
            type(QString(ch));
    }
    EXPECT_EQ(shown(), QString::fromUtf16(GetParam().expected));
    EXPECT_EQ(test::linkLookProblems(*form->RichEdit1->document()), QString());
    EXPECT_TRUE(form->IsModified);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypingLinksTest,
    testing::Values(
        TypingCase{"WThenSpace", u"go www.example.com x", u"go [www.example.com|www.example.com] x"},
        TypingCase{"EThenComma", u"me@example.com,", u"[me@example.com|mailto:me@example.com],"},
        TypingCase{"HThenSemicolon", u"http://example.com;", u"[http://example.com|http://example.com];"},
        TypingCase{"WThenTab", u"www.example.com\tx", u"[www.example.com|www.example.com]\tx"},
        TypingCase{"WThenEnter", u"www.example.com\nnext",
                   u"[www.example.com|www.example.com]\nnext"},
        TypingCase{"HWithoutDotTyped", u"http://localhost ", u"[http://localhost|http://localhost] "},
        TypingCase{"AngleBracketsStayOutside", u"<www.example.com> x",
                   u"<[www.example.com|www.example.com]> x"},
        TypingCase{"FullStopStaysOutside", u"www.example.com. ", u"[www.example.com|www.example.com]. "},
        TypingCase{"NoAddressNoLink", u"example.com and so on", u"example.com and so on"}),
    [](const testing::TestParamInfo<TypingCase> &info) { return std::string(info.param.name); });

// Typing at a link's end extends both its text and its target, and Backspace shrinks both. One
// Ctrl+Z restores both, which shows that the text change and the target update form a single undo
// step.
TEST_F(EditorLinksTest, TypingAtALinksEndExtendsItAndItsTargetFollowsInOneUndoStep)
{
    startWithBodies({QStringLiteral("<p>www.example.com</p>")});
    clickEntry(0);
    toEnd();
    type(QStringLiteral("/news"));
    EXPECT_EQ(shown(), QStringLiteral("[www.example.com/news|www.example.com/news]"));
    press(Qt::Key_Backspace);
    EXPECT_EQ(shown(), QStringLiteral("[www.example.com/new|www.example.com/new]"));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown(), QStringLiteral("[www.example.com/news|www.example.com/news]"));
    // A space typed at the end stays outside, and so does what follows it.
    type(QStringLiteral(" more"));
    EXPECT_EQ(shown(), QStringLiteral("[www.example.com/news|www.example.com/news] more"));
}

// A character typed before a link stays plain. Deleting the first 'w' leaves "ww.example.com",
// which is not an address, so the whole link goes.
TEST_F(EditorLinksTest, TypingInFrontOfALinkIsPlainAndALinkNoLongerAnAddressGoes)
{
    startWithBodies({QStringLiteral("<p>www.example.com</p>")});
    clickEntry(0);
    type(QStringLiteral("x"));
    EXPECT_EQ(shown(), QStringLiteral("x[www.example.com|www.example.com]"));
    press(Qt::Key_Delete);
    EXPECT_EQ(shown(), QStringLiteral("xww.example.com"));
    EXPECT_EQ(test::linkLookProblems(*form->RichEdit1->document()), QString());
}

TEST_F(EditorLinksTest, AWordTypedInATableCellIsLinkedThere)
{
    startWithBodies({QStringLiteral("<table><tr><td>a</td><td>b</td></tr></table>")});
    clickEntry(0);
    QTextCursor inCell(form->RichEdit1->document());
    // Places the cursor just after "b" in the second cell, so the typed text follows it in that
    // cell.
    inCell.setPosition(form->RichEdit1->document()->toPlainText().indexOf(u'b') + 1);
    form->RichEdit1->setTextCursor(inCell);
    type(QStringLiteral(" me@example.com "));
    EXPECT_EQ(shown(), QStringLiteral("\na\nb [me@example.com|mailto:me@example.com] \n"));
}

// Both typed links are saved as HYPERLINK fields. When the entry is shown again, a host without a
// dot is not linked, unlike when it was typed, and showing it is no edit.
TEST_F(EditorLinksTest, TypedLinksAreStoredAsHyperlinkFieldsAndAHostWithoutDotIsPlainWhenShownAgain)
{
    startWithBodies({QStringLiteral("<p>a</p>"), QStringLiteral("<p>b</p>")});
    clickEntry(0);
    toEnd();
    type(QStringLiteral(" www.example.com http://localhost "));
    // Ctrl+S saves and clears the modified flag. The assert makes sure savedBody reads a finished
    // save.
    press(Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(form->IsModified);
    const QString saved = savedBody(0);
    EXPECT_TRUE(saved.contains(QStringLiteral("HYPERLINK \"www.example.com\""))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("HYPERLINK \"http://localhost\""))) << saved.toStdString();

    clickEntry(1);
    clickEntry(0);
    EXPECT_EQ(shown(), QStringLiteral("a [www.example.com|www.example.com] http://localhost "));
    EXPECT_FALSE(form->IsModified);
}

// Plain pasted text is linked, and one Ctrl+Z removes both the paste and its links. Pasted HTML
// keeps its own anchors and gains none, so the bare www address stays plain.
TEST_F(EditorLinksTest, PlainTextPastedIsLinkedInOneStepWhileHtmlKeepsItsOwnLinks)
{
    startWithBodies({QStringLiteral("<p>x</p>")});
    clickEntry(0);
    toEnd();
    // The clipboard takes ownership of the QMimeData, so the test does not delete it.
    auto *plain = new QMimeData;
    plain->setText(QStringLiteral(" www.example.com and me@example.com"));
    QApplication::clipboard()->setMimeData(plain);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shown(), QStringLiteral("x [www.example.com|www.example.com] and "
                                      "[me@example.com|mailto:me@example.com]"));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown(), QStringLiteral("x"));

    // From a word processor or a browser: its own formatting and links, nothing added.
    auto *formatted = new QMimeData;
    formatted->setText(QStringLiteral(" www.example.com go"));
    formatted->setHtml(QStringLiteral(" www.example.com <a href=\"http://example.org/\">go</a>"));
    QApplication::clipboard()->setMimeData(formatted);
    press(Qt::Key_V, Qt::ControlModifier);
    // The check uses endsWith because the HTML paste follows the "x" left by the undo, and the
    // text before the pasted part is not checked.
    EXPECT_TRUE(shown().endsWith(QStringLiteral("www.example.com [go|http://example.org/]")))
        << shown().toStdString();
}

// Only a Ctrl+click opens a target. A www address is passed as it is and an e-mail address as
// mailto:, a click on plain text opens nothing, and opening a link is not an edit.
TEST_F(EditorLinksTest, CtrlClickOpensTheTargetAndAPlainClickDoesNot)
{
    startWithBodies({QStringLiteral("<p>Mail me@example.com or see www.example.com now</p>")});
    clickEntry(0);
    QWidget *viewport = form->RichEdit1->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, pointAt(QStringLiteral("www.example")));
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, pointAt(QStringLiteral("www.example")));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, pointAt(QStringLiteral("me@")));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, pointAt(QStringLiteral("now")));
    EXPECT_EQ(opened, (QStringList{"www.example.com", "mailto:me@example.com"}));
    EXPECT_FALSE(form->IsModified);
}

TEST_F(EditorLinksTest, TheHandShowsOverALinkWhileCtrlIsHeldAndTheHintIsTheTarget)
{
    startWithBodies({QStringLiteral("<p>see www.example.com now</p>")});
    clickEntry(0);
    QWidget *viewport = form->RichEdit1->viewport();
    const QPoint onLink = pointAt(QStringLiteral("www.example"));
    QTest::mouseMove(viewport, onLink);
    EXPECT_EQ(viewport->cursor().shape(), Qt::IBeamCursor);
    // QTest::mouseMove takes no modifier argument, so a move event carrying Ctrl is built and sent
    // straight to the viewport.
    QMouseEvent ctrlMove(QEvent::MouseMove, onLink, viewport->mapToGlobal(onLink), Qt::NoButton,
                         Qt::NoButton, Qt::ControlModifier);
    QApplication::sendEvent(viewport, &ctrlMove);
    EXPECT_EQ(viewport->cursor().shape(), Qt::PointingHandCursor);
    const QPoint offLink = pointAt(QStringLiteral("now"));
    QMouseEvent ctrlMoveOff(QEvent::MouseMove, offLink, viewport->mapToGlobal(offLink), Qt::NoButton,
                            Qt::NoButton, Qt::ControlModifier);
    QApplication::sendEvent(viewport, &ctrlMoveOff);
    EXPECT_EQ(viewport->cursor().shape(), Qt::IBeamCursor);

    QHelpEvent hint(QEvent::ToolTip, onLink, viewport->mapToGlobal(onLink));
    QApplication::sendEvent(viewport, &hint);
    // qWaitFor keeps processing events until the tooltip is visible or the wait times out.
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("www.example.com"));
}

} // namespace
} // namespace bw
