// A link following its edited text, plain text pasted with its addresses made links,
// and the forms Paste Special offers.
#include "core/links/link_style.h"
#include "core/links/link_text_edit.h"
#include "core/links/plain_text_paste.h"
#include "core/richtext/paste_formats.h"
#include "core/richtext/rich_text_clipboard.h"
#include "core/richtext/rich_text_properties.h"
#include "links/link_notation.h"
#include "support/test_support.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace bw::links {
namespace {

using test::linkNotation;

QTextCharFormat linkTo(const QString &tag)
{
    // Starts from the link text style and adds the target; an empty tag gives a link-styled format
    // with no target, which the NoTarget case and OnlyLinksWithATargetAreFollowed rely on.
    QTextCharFormat format = GetLinkTextStyle(QTextCharFormat(), true);
    format.setAnchorHref(tag);
    return format;
}

TEST(LinkTextEditTest, TheTargetFollowsTheTextOnlyWhenItWasTheText)
{
    struct Case
    {
        const char *name;
        const char *oldText;
        const char *newText;
        const char *tag;
        // The target afterwards; "" for a link no longer, nullptr for no change.
        const char *result;
    };
    const Case cases[] = {
        {"AddressExtended", "www.a.com", "www.a.com/b", "www.a.com", "www.a.com/b"},
        {"AddressShortened", "www.a.com", "www.a.co", "www.a.com", "www.a.co"},
        {"AddressNoMore", "www.a.com", "ww.a.com", "www.a.com", ""},
        {"TextWasNoAddress", "http://host", "http://host2", "http://host", "http://host2"},
        {"NonAddressStaysItsOwnTarget", "note", "notes", "note", "notes"},
        {"MailLinkTargetIsNotItsText", "me@a.org", "me@a.orgx", "mailto:me@a.org", nullptr},
        {"ForeignTargetKept", "click here", "click there", "http://a.org", nullptr},
        {"NoTarget", "www.a.com", "www.a.co", "", nullptr},
        {"TextGone", "www.a.com", "", "www.a.com", ""},
    };
    for (const Case &c : cases) {
        const std::optional<QTextCharFormat> after = formatAfterLinkTextEdit(
            QString::fromLatin1(c.oldText), QString::fromLatin1(c.newText), linkTo(QString::fromLatin1(c.tag)));
        // A null result means the function must report no change at all.
        if (!c.result) {
            EXPECT_FALSE(after.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(after.has_value()) << c.name;
        // A removed link must also lose its underline, so no link look is left on plain text.
        if (*c.result == '\0') {
            EXPECT_FALSE(after->isAnchor()) << c.name;
            EXPECT_FALSE(after->fontUnderline()) << c.name;
        } else {
            EXPECT_TRUE(after->isAnchor()) << c.name;
            EXPECT_EQ(after->anchorHref(), QString::fromLatin1(c.result)) << c.name;
        }
    }
}

// Edits as the editor makes them: the link found at the caret before, the edit and
// the link's new target in one edit block.
template <typename Edit>
void editAt(QTextDocument &document, int position, Edit edit)
{
    QTextCursor caret(&document);
    caret.setPosition(position);
    // The link is read before the edit, because a deletion can change the text so that it no
    // longer matches the target.
    const std::optional<EditedLink> before = linkAtCaret(caret);
    ASSERT_TRUE(before.has_value());
    // The edit and the target update share one edit block, so a single undo reverts both.
    caret.beginEditBlock();
    edit(caret);
    followLinkTextEdit(*before, caret);
    caret.endEditBlock();
}

TEST(LinkTextEditTest, AnEditInsideALinkUpdatesItsTargetInTheSameUndoStep)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("go "));
    cursor.insertText(QStringLiteral("www.a.com"), linkTo(QStringLiteral("www.a.com")));
    // An empty format keeps " x" from taking on the link format of the text before it.
    cursor.insertText(QStringLiteral(" x"), QTextCharFormat());
    // Cleared so that the undos below step back only over the two edits.
    document.clearUndoRedoStacks();

    // Typed at the link's end, the characters take its format, as the editor types them.
    editAt(document, 12, [](QTextCursor &caret) { caret.insertText(QStringLiteral("/b")); });
    EXPECT_EQ(linkNotation(document), QStringLiteral("go [www.a.com/b|www.a.com/b] x"));

    // Position 4 lies just after the link's first "w"; deleting that character leaves
    // "ww.a.com/b", which no longer counts as an address, so the link is dropped.
    editAt(document, 4, [](QTextCursor &caret) { caret.deletePreviousChar(); });
    EXPECT_EQ(linkNotation(document), QStringLiteral("go ww.a.com/b x"));
    // No link look may remain on the unlinked text.
    EXPECT_EQ(test::linkLookProblems(document), QString());

    // Each undo reverts one edit block together with its target change.
    document.undo();
    EXPECT_EQ(linkNotation(document), QStringLiteral("go [www.a.com/b|www.a.com/b] x"));
    document.undo();
    EXPECT_EQ(linkNotation(document), QStringLiteral("go [www.a.com|www.a.com] x"));
}

TEST(LinkTextEditTest, OnlyLinksWithATargetAreFollowed)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("plain "));
    EXPECT_FALSE(linkAtCaret(cursor).has_value());
    // A link format with no target is not taken up as a link to follow.
    cursor.insertText(QStringLiteral("www.a.com"), linkTo(QString()));
    EXPECT_FALSE(linkAtCaret(cursor).has_value());
    cursor.insertText(QStringLiteral("me@a.org"), linkTo(QStringLiteral("mailto:me@a.org")));
    const std::optional<EditedLink> mail = linkAtCaret(cursor);
    ASSERT_TRUE(mail.has_value());
    cursor.insertText(QStringLiteral("x"));
    // The text changed, but a mailto target never equals its text, so nothing is updated.
    EXPECT_FALSE(followLinkTextEdit(*mail, cursor)) << "a mail link's target is not its text";
}

TEST(PlainTextPasteTest, PlainTextComesInAsParagraphsWithLinksInOneUndoStep)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("before www.not.me "));
    document.clearUndoRedoStacks();
    QMimeData clipboard;
    clipboard.setText(QStringLiteral("one www.a.com\r\ntwo me@b.org\rthree"));
    ASSERT_TRUE(PastePlainTextLinkified(cursor, clipboard));
    EXPECT_EQ(linkNotation(document),
              QStringLiteral("before www.not.me one [www.a.com|www.a.com]\n"
                             "two [me@b.org|mailto:me@b.org]\nthree"));
    // A single undo removes the whole paste, links included.
    document.undo();
    EXPECT_EQ(document.toPlainText(), QStringLiteral("before www.not.me "));
}

TEST(PlainTextPasteTest, FormattedContentIsLeftToTheEditorsOwnPaste)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    for (const char *format : {"text/html", "text/rtf", "application/rtf", richtext::kRichTextMimeType}) {
        QMimeData clipboard;
        clipboard.setText(QStringLiteral("www.a.com"));
        clipboard.setData(QString::fromLatin1(format), "x");
        EXPECT_TRUE(offersFormattedText(clipboard)) << format;
        // With any formatted type present the plain paste declines and returns false, leaving the
        // paste to the editor.
        EXPECT_FALSE(PastePlainTextLinkified(cursor, clipboard)) << format;
    }
    QMimeData empty;
    // Empty clipboard data is declined as well, and the document stays empty throughout.
    EXPECT_FALSE(PastePlainTextLinkified(cursor, empty));
    EXPECT_TRUE(document.isEmpty());
}

TEST(PlainTextPasteTest, TextPastedAtALinksEndIsNotPartOfIt)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("www.a.com"), linkTo(QStringLiteral("www.a.com")));
    insertPlainTextLinkified(cursor, QStringLiteral("more"));
    // Unlike typing at the link's end, pasted text does not join the link.
    EXPECT_EQ(linkNotation(document), QStringLiteral("[www.a.com|www.a.com]more"));
}

QByteArray pngBytes()
{
    // A 5 by 4 red image encoded as PNG; the same bytes serve as the clipboard picture and as the
    // expected data.
    QImage image(5, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(PasteFormatsTest, EachFormOfTheClipboardIsOfferedAndInsertsAsItSays)
{
    using richtext::PasteFormat;
    QMimeData clipboard;
    clipboard.setText(QStringLiteral("plain www.a.com"));
    clipboard.setHtml(QStringLiteral("<b>bold</b>"));
    clipboard.setData(QStringLiteral("text/rtf"), "{\\rtf1\\ansi {\\i rtf}\\par}");
    clipboard.setData(QStringLiteral("image/png"), pngBytes());
    const QList<PasteFormat> offered = richtext::availablePasteFormats(clipboard);
    // Forms are offered in this order: formatted text from RTF, HTML, plain text, then the
    // picture.
    ASSERT_EQ(offered, (QList<PasteFormat>{PasteFormat::FormattedText, PasteFormat::Html,
                                           PasteFormat::PlainText, PasteFormat::Picture}));

    struct Expectation
    {
        PasteFormat format;
        const char *text;
    };
    // Each text form is pasted into a fresh document; the plain text form also gets its addresses
    // made into links.
    for (const Expectation &e : {Expectation{PasteFormat::FormattedText, "rtf"},
                                 Expectation{PasteFormat::Html, "bold"},
                                 Expectation{PasteFormat::PlainText, "plain [www.a.com|www.a.com]"}}) {
        QTextDocument document;
        QTextCursor cursor(&document);
        ASSERT_TRUE(richtext::pasteAs(e.format, clipboard, cursor));
        // Trimmed so that whitespace or breaks around the pasted content do not count.
        EXPECT_EQ(linkNotation(document).trimmed(), QString::fromLatin1(e.text));
        document.undo();
        EXPECT_TRUE(document.isEmpty()) << "one step undoes the paste";
    }

    QTextDocument pictureDocument;
    QTextCursor cursor(&pictureDocument);
    ASSERT_TRUE(richtext::pasteAs(PasteFormat::Picture, clipboard, cursor));
    // The picture is expected as the first fragment of the first block.
    const QTextCharFormat picture = pictureDocument.begin().begin().fragment().charFormat();
    ASSERT_TRUE(picture.isImageFormat());
    EXPECT_EQ(richtext::pictureFromFormat(picture.toImageFormat()).data, pngBytes())
        << "the picture keeps the bytes it came with";

    QMimeData textOnly;
    textOnly.setText(QStringLiteral("x"));
    // A clipboard holding only text offers plain text alone.
    EXPECT_EQ(richtext::availablePasteFormats(textOnly), QList<PasteFormat>{PasteFormat::PlainText});
    QTextDocument untouched;
    QTextCursor at(&untouched);
    // Asking for a form the clipboard does not offer fails and inserts nothing.
    EXPECT_FALSE(richtext::pasteAs(PasteFormat::Html, textOnly, at));
    EXPECT_TRUE(untouched.isEmpty());
}

} // namespace
} // namespace bw::links
