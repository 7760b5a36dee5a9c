// The HTML reader and writer: pages as browsers, LibreOffice and pandoc write them come
// in with their text, pictures and links; a written page holds everything in one file.
#include "core/richtext/html_reader.h"
#include "core/richtext/html_writer.h"
#include "core/richtext/rich_text_properties.h"
#include "support/corpus_words.h"
#include "support/editor_documents.h"
#include "support/test_support.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace bw {
namespace {

// Walks every block in document order, and each fragment within it. For every fragment whose
// format is an image, it keeps the Picture that pictureFromFormat builds, so the test can compare
// bytes, type and display size in the order the pictures appear.
std::vector<richtext::Picture> picturesOf(const QTextDocument &document)
{
    std::vector<richtext::Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                pictures.push_back(richtext::pictureFromFormat(it.fragment().charFormat().toImageFormat()));
        }
    }
    return pictures;
}

QByteArray pngBytes(QColor color)
{
    // The 3 by 2 size gives a 3:2 ratio. With only a width of 30 given, a reader that keeps this
    // ratio yields a height of 20, as the picture test expects.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(color);
    return richtext::encodePng(image);
}

// The cases check the order in which the decoding is chosen: a byte-order mark, then a charset
// declared in the page, then UTF-8. The UTF-16 page "<p>" + cafe + "</p>" holds cafe.size() + 7
// UTF-16 units, two bytes each. In the case labelled ISO-8859-1, 0x80 must still become the euro
// sign, so that label is decoded as Windows-1252.
TEST(HtmlReader, DecodesByMarkThenMetaThenUtf8)
{
    const QString cafe = QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC");
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 mark", QByteArray("\xEF\xBB\xBF<p>") + cafe.toUtf8() + "</p>"},
        {"UTF-16 LE mark",
         QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(QString("<p>" + cafe + "</p>").utf16()),
                                             (cafe.size() + 7) * 2)},
        {"meta charset", QByteArray("<html><head><meta charset=\"windows-1252\"></head><body><p>caf\xE9 \x80</p></body></html>")},
        {"http-equiv, Latin-1 label",
         QByteArray("<head><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=ISO-8859-1\"></head><p>caf\xE9 \x80</p>")},
        {"no declaration", QByteArray("<p>") + cafe.toUtf8() + "</p>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        // ASSERT rather than EXPECT: if a read fails, the rest of the test stops, so its text is
        // not compared.
        ASSERT_TRUE(HtmlReader().read(c.bytes, document));
        EXPECT_EQ(document.toPlainText(), cafe);
    }
}

// Half a surrogate pair, from broken UTF-16 or from a character reference, is no
// character: it shows as U+FFFD, as in a browser, and a page written of the document
// reads back with the same text. Whole pairs stay.
TEST(HtmlReader, HalfSurrogatePairsBecomeReplacementCharacters)
{
    // Puts the little-endian mark before the string's UTF-16 units, copied byte for byte.
    const auto utf16Page = [](const QString &page) {
        return QByteArray("\xFF\xFE") +
               QByteArray(reinterpret_cast<const char *>(page.utf16()), page.size() * 2);
    };
    // A character outside the Basic Multilingual Plane, which takes a whole surrogate pair in
    // UTF-16.
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QChar replacement = QChar::ReplacementCharacter;
    const struct
    {
        // The cases cover a low half before a high half, which gives two replacements, and
        // references to halves in hex and in decimal. They also cover a high and a low half split
        // across a bold run and a plain run: these are not joined, so they too give two
        // replacements.
        const char *name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"UTF-16, high half alone",
         utf16Page(QStringLiteral("<p>a") + QChar(0xD800) + QStringLiteral("b</p>")),
         QStringLiteral("a") + replacement + QStringLiteral("b")},
        {"UTF-16, halves in the wrong order",
         utf16Page(QStringLiteral("<p>") + QChar(0xDE00) + QChar(0xD83D) + QStringLiteral("</p>")),
         QString(2, replacement)},
        {"UTF-16, whole pair", utf16Page(QStringLiteral("<p>") + smile + QStringLiteral("</p>")), smile},
        {"references to halves", "<p>a&#xD800;b&#56832;c</p>",
         QStringLiteral("a") + replacement + QStringLiteral("b") + replacement + QStringLiteral("c")},
        {"pair split between two formats", "<p><b>&#xD83D;</b>&#xDE00;</p>", QString(2, replacement)},
        {"reference to a whole character", "<p>&#x1F600;</p>", smile},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        // The read's result is not checked. Only the text it leaves in the document counts.
        HtmlReader().read(c.bytes, document);
        EXPECT_EQ(richtext::documentPlainText(document), c.text);
        QTextDocument again;
        // Writing the document back out and reading it again must give the same text, so the
        // writer must not bring back the lone halves.
        HtmlReader().read(HtmlWriter(QStringLiteral("t")).write(document), again);
        EXPECT_EQ(richtext::documentPlainText(again), c.text);
    }
}

// The page puts "<" and "<p>" inside the style and the scripts, includes a title, a comment and a
// script in upper case. None of these may show or open an element, while the body's three
// paragraphs and the link survive.
TEST(HtmlReader, ScriptStyleAndHeadNeverShowAndTheRestOfThePageStays)
{
    const QByteArray page =
        "<html><head><title>Head title</title><style>p.red { color: #ff0000 } a<b {}</style>"
        "<script>var s = '<p>in script</p>'; if (a<b) {}</script></head>"
        "<body><p class=\"red\">First</p><script type=\"text/javascript\">document.write('<b>x</b>')</script>"
        "<!-- <p>a comment</p> --><p>Second <a href=\"https://example.org/page\">link</a></p>"
        "<SCRIPT>hidden()</SCRIPT><p>Third</p></body></html>";
    QTextDocument document;
    HtmlReader().read(page, document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("First\nSecond link\nThird"));
    // The style sheet still styles, and the link is still a link.
    const QTextBlock first = document.begin();
    // The red colour can only come from the class rule in the style sheet, so this shows the sheet
    // was applied and not just dropped.
    EXPECT_EQ(first.begin().fragment().charFormat().foreground().color(), QColor(0xff, 0, 0));
    const QTextBlock second = first.next();
    bool linked = false;
    // Scans all fragments of the second paragraph, because the link is not its first fragment.
    for (auto it = second.begin(); !it.atEnd(); ++it)
        linked |= it.fragment().charFormat().anchorHref() == QLatin1String("https://example.org/page");
    EXPECT_TRUE(linked);
}

// The page takes pictures from a relative path written with %20 and without it, from a data URI,
// from a BMP file beside the page and from a remote address. That makes five pictures in order.
// The remote one is still counted, but with no bytes.
TEST(HtmlReader, PicturesComeFromTheFilesFolderAndFromDataUris)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("my pics")));
    const QByteArray png = pngBytes(Qt::red);
    const QByteArray jpeg = test::jpegBytes();
    ASSERT_TRUE(test::writeFileBytes(QDir(folder.path()).filePath(QStringLiteral("my pics/red.png")), png));
    QImage gif(2, 2, QImage::Format_RGB32);
    gif.fill(Qt::blue);
    // The image named gif is saved as BMP, the format the reader must turn into PNG.
    ASSERT_TRUE(gif.save(QDir(folder.path()).filePath(QStringLiteral("blue.bmp")), "BMP"));
    const QByteArray page = "<p>A <img src=\"my%20pics/red.png\" width=\"30\"> B <img src=\"data:image/jpeg;base64," +
                            jpeg.toBase64() + "\"> C <img src=\"blue.bmp\"> D "
                            "<a href=\"https://example.org\"><img src=\"my pics/red.png\"></a>"
                            "<img src=\"https://example.org/remote.png\"></p>";
    const QString path = QDir(folder.path()).filePath(QStringLiteral("page.html"));
    ASSERT_TRUE(test::writeFileBytes(path, page));
    QTextDocument document;
    HtmlReader reader;
    // The page is read by its path, so the relative sources are found next to the page file.
    ASSERT_TRUE(reader.readFile(path, document));
    const auto pictures = picturesOf(document);
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_EQ(pictures[0].data, png);
    EXPECT_EQ(pictures[0].type, richtext::PictureType::Png);
    EXPECT_EQ(pictures[0].displaySize, QSizeF(30, 20)); // the height follows the width
    EXPECT_EQ(pictures[1].data, jpeg);
    EXPECT_EQ(pictures[1].type, richtext::PictureType::Jpeg);
    // Formats other readers lack become PNG.
    EXPECT_EQ(pictures[2].type, richtext::PictureType::Png);
    // A PNG file starts with these bytes, so the BMP was converted and not just relabelled.
    EXPECT_TRUE(pictures[2].data.startsWith("\x89PNG"));
    EXPECT_EQ(pictures[3].data, png);
    // The network is not asked.
    EXPECT_TRUE(pictures[4].data.isEmpty());
    // The picture inside a link stays inside it.
    bool linkedPicture = false;
    // The whole page is one paragraph, so its first block holds the linked picture.
    for (auto it = document.begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        linkedPicture |= format.isImageFormat() && format.anchorHref() == QLatin1String("https://example.org");
    }
    EXPECT_TRUE(linkedPicture);
}

// The corpus's hand-written pages and the pages LibreOffice wrote from its documents
// (pictures in files beside the page) come in with their words and pictures.
TEST(HtmlReader, CorpusPagesKeepTheirWords)
{
    // Twelve pages are read: six topics, each written by hand and by LibreOffice. Both versions of
    // a topic are compared with the same expected text file.
    for (const char *writer : {"source", "libreoffice"})
    for (const char *name : {"formatting", "links", "lists", "tables", "unicode", "images"}) {
        SCOPED_TRACE(std::string(name) + "." + writer);
        const QString page = QStringLiteral(BRANCHWISE_FIXTURES "/html/%1.%2.html")
                                 .arg(QLatin1String(name), QLatin1String(writer));
        const QString expected = QStringLiteral(BRANCHWISE_FIXTURES "/html/%1.expected.txt").arg(QLatin1String(name));
        QTextDocument document;
        HtmlReader reader;
        ASSERT_TRUE(reader.readFile(page, document)) << reader.errorString().toStdString();
        // Only the words are compared, so differences in spacing and paragraph breaks between the
        // writers do not count.
        QStringList words = test::corpusWords(richtext::documentPlainText(document));
        // LibreOffice writes the page footer (a page number field) after the body.
        if (QLatin1String(name) == QLatin1String("images") && QLatin1String(writer) == QLatin1String("libreoffice"))
            EXPECT_EQ(words.takeLast(), QStringLiteral("1"));
        test::expectSameWords(page, words, test::corpusWords(test::utf8Text(test::readFileBytes(expected))));
        // Each images page must also bring in both of its pictures.
        if (QLatin1String(name) == QLatin1String("images"))
            EXPECT_EQ(picturesOf(document).size(), 2u);
    }
}

// A control character in the text (a page or an RTF body can bring one) would make the
// page invalid and read back as other text; it is left out, white space is kept.
TEST(HtmlWriter, LeavesOutControlCharactersHtmlCannotCarry)
{
    QTextDocument document;
    // std::size counts the array's closing null, hence the minus one. The explicit length keeps
    // the U+0000 at the start as text.
    const char16_t text[] = u"a\u0000b\u0001c\u001Fd\u007Fe\tf";
    QTextCursor(&document).insertText(QString::fromUtf16(text, qsizetype(std::size(text)) - 1));
    const QByteArray page = HtmlWriter(QStringLiteral("t")).write(document);
    // Searches the page's raw bytes, so no control character may appear in any form.
    for (const char control : {'\0', '\x01', '\x1F', '\x7F'})
        EXPECT_FALSE(page.contains(control)) << int(control);
    QTextDocument again;
    HtmlReader().read(page, again);
    // All four control characters are gone and the tab stays.
    EXPECT_EQ(richtext::documentPlainText(again), QStringLiteral("abcde\tf"));
}

// Writes the page and reads it into back. It returns back's address so that a call can sit inside
// an expression.
QTextDocument *readBack(const QTextDocument &document, QTextDocument &back)
{
    HtmlReader().read(HtmlWriter(QStringLiteral("t")).write(document), back);
    return &back;
}

// Paragraphs come back as they went: empty ones where they stand, white space kept,
// none added around tables.
TEST(HtmlWriter, ParagraphsComeBackAsTheyWent)
{
    struct Case
    {
        const char *name;
        std::function<void(QTextCursor &)> build;
    };
    // Builds a one-row table with one cell per string, then moves the caller's cursor to the block
    // after the table, so the next text goes after it. A cell string that ends in "\n" leaves an
    // empty last paragraph in that cell.
    const auto table = [](QTextCursor &cursor, const std::vector<QString> &cells) {
        QTextTable *made = cursor.insertTable(1, int(cells.size()));
        for (int i = 0; i < int(cells.size()); ++i) {
            QTextCursor inCell = made->cellAt(0, i).firstCursorPosition();
            inCell.insertText(cells[size_t(i)]);
        }
        cursor = made->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
    };
    const std::vector<Case> cases = {
        {"empty first and last", [](QTextCursor &c) { c.insertText(QStringLiteral("\nmiddle\n")); }},
        {"two empty in a row", [](QTextCursor &c) { c.insertText(QStringLiteral("a\n\n\nb")); }},
        {"spaces and tabs",
         [](QTextCursor &c) { c.insertText(QStringLiteral("  lead, three   inside,\ttab, trail  ")); }},
        {"line break inside a paragraph", [](QTextCursor &c) { c.insertText(QStringLiteral("one\u2028two")); }},
        {"markup characters", [](QTextCursor &c) { c.insertText(QStringLiteral("a < b & c > \"d\" 'e'")); }},
        {"an empty cell, an empty last paragraph in a cell, text after the table",
         [&](QTextCursor &c) {
             c.insertText(QStringLiteral("before"));
             c.insertBlock();
             table(c, {QString(), QStringLiteral("x\n"), QStringLiteral("y")});
             c.insertText(QStringLiteral("after"));
         }},
        {"empty paragraphs after a table", [&](QTextCursor &c) {
             table(c, {QStringLiteral("cell")});
             c.insertText(QStringLiteral("\n\nlast"));
         }},
        {"two tables in a row", [&](QTextCursor &c) {
             table(c, {QStringLiteral("one")});
             table(c, {QStringLiteral("two")});
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        QTextCursor cursor(&document);
        c.build(cursor);
        QTextDocument back;
        // Each case compares the plain text before and after a write and a read, so a paragraph
        // that is lost or added shows up as a missing or extra line.
        EXPECT_EQ(richtext::documentPlainText(*readBack(document, back)), richtext::documentPlainText(document));
    }
}

TEST(HtmlWriter, ListsNestAndKeepTheirKind)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    // With a list given, it adds a new block to that list. Without one, it starts a new list with
    // the given style and indent, adding a block first unless the document is still empty, so the
    // first item takes the first block. It returns the list so a later item can go on with it.
    const auto item = [&](QTextListFormat::Style style, int indent, const QString &text, QTextList *continued) {
        if (continued) {
            cursor.insertBlock();
            continued->add(cursor.block());
        } else {
            if (!document.isEmpty())
                cursor.insertBlock();
            QTextListFormat format;
            format.setStyle(style);
            format.setIndent(indent);
            continued = cursor.createList(format);
        }
        cursor.insertText(text);
        return continued;
    };
    QTextList *outer = item(QTextListFormat::ListDisc, 1, QStringLiteral("one"), nullptr);
    QTextList *inner = item(QTextListFormat::ListLowerRoman, 2, QStringLiteral("one.i"), nullptr);
    item(QTextListFormat::ListLowerRoman, 2, QStringLiteral("one.ii"), inner);
    item(QTextListFormat::ListDisc, 1, QStringLiteral("two"), outer);
    // A block with an empty block format takes "after" out of the list.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("after"));

    QTextDocument back;
    readBack(document, back);
    struct Expected
    {
        const char *text;
        QTextListFormat::Style style; // ListStyleUndefined: not in a list
        int indent;
    };
    const std::vector<Expected> expected = {
        {"one", QTextListFormat::ListDisc, 1},        {"one.i", QTextListFormat::ListLowerRoman, 2},
        {"one.ii", QTextListFormat::ListLowerRoman, 2}, {"two", QTextListFormat::ListDisc, 1},
        {"after", QTextListFormat::ListStyleUndefined, 0},
    };
    QTextBlock block = back.begin();
    for (const Expected &e : expected) {
        SCOPED_TRACE(e.text);
        ASSERT_TRUE(block.isValid());
        EXPECT_EQ(block.text(), QLatin1String(e.text));
        const QTextList *list = block.textList();
        // A block that is not in a list gives ListStyleUndefined and indent 0, matching the last
        // expected row.
        EXPECT_EQ(list ? list->format().style() : QTextListFormat::ListStyleUndefined, e.style);
        EXPECT_EQ(list ? list->format().indent() : 0, e.indent);
        block = block.next();
    }
    // "one" and "two" are items of one list, with the inner list between them.
    EXPECT_EQ(back.begin().textList(), back.findBlock(back.toPlainText().indexOf(u"two")).textList());
}

// List items with nothing to show come back as items in their places: one that holds
// only characters the page leaves out, and, holding a no-break space (the one form
// readers keep), one that starts the page or a cell and one with a list nested in it.
TEST(HtmlWriter, EmptyListItemsComeBack)
{
    // The expected texts show each item as its marker and a tab. The item holding only control
    // characters ends at the tab, while the other empty items keep a space after it.
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    struct Case
    {
        const char *name;
        std::function<void(QTextCursor &)> build;
        QString text;
    };
    const std::vector<Case> cases = {
        {"the only paragraph of a cell",
         [&](QTextCursor &c) {
             // The list is made inside the first cell, and nothing is typed into it.
             QTextCursor inCell = c.insertTable(1, 2)->cellAt(0, 0).firstCursorPosition();
             inCell.createList(bullets);
         },
         QStringLiteral("\n\u2022\t \n\n")},
        {"the first paragraph of the page",
         [&](QTextCursor &c) {
             c.createList(bullets);
             c.insertBlock(QTextBlockFormat());
             c.insertText(QStringLiteral("after"));
         },
         QStringLiteral("\u2022\t \nafter")},
        {"only control characters",
         [&](QTextCursor &c) {
             c.insertText(QStringLiteral("before"));
             c.insertBlock();
             c.createList(bullets);
             c.insertText(QStringLiteral("\a\x01"));
             c.insertBlock();
             c.insertText(QStringLiteral("next"));
         },
         QStringLiteral("before\n\u2022\t\n\u2022\tnext")},
        {"a list nested in it",
         [&](QTextCursor &c) {
             c.insertText(QStringLiteral("before"));
             c.insertBlock();
             c.createList(bullets);
             c.insertBlock();
             QTextListFormat nested;
             nested.setStyle(QTextListFormat::ListDecimal);
             nested.setIndent(2);
             c.createList(nested);
             c.insertText(QStringLiteral("nested"));
         },
         QStringLiteral("before\n\u2022\t \n1.\tnested")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        QTextCursor cursor(&document);
        c.build(cursor);
        QTextDocument back;
        EXPECT_EQ(richtext::documentPlainText(*readBack(document, back)).toStdString(), c.text.toStdString());
    }
}

// A numbered list that goes on after a table is written as a second list that starts
// at the next number, so a browser counts on.
TEST(HtmlWriter, ANumberedListTakenUpAfterATableCountsOn)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    QTextList *list = cursor.createList(numbers);
    cursor.insertText(QStringLiteral("one"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("two"));
    QTextTable *table = cursor.insertTable(1, 1);
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    // Adding the first block after the table to the list carries the numbering on from "two".
    list->add(cursor.block());
    cursor.insertText(QStringLiteral("three"));

    const QString page = QString::fromUtf8(HtmlWriter().write(document));
    EXPECT_EQ(page.count(QStringLiteral("<ol")), 2) << page.toStdString();
    // Two items came before the table, so the second list must start at 3.
    EXPECT_TRUE(page.contains(QStringLiteral("<ol start=\"3\">\n<li>three"))) << page.toStdString();
}

TEST(HtmlWriter, FormatsComeBack)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(24);
    cursor.setBlockFormat(centred);
    QTextCharFormat styled;
    styled.setFontWeight(QFont::Bold);
    styled.setFontItalic(true);
    styled.setFontUnderline(true);
    styled.setFontStrikeOut(true);
    styled.setForeground(QColor(0x12, 0x34, 0x56));
    styled.setBackground(QColor(0xff, 0xee, 0x00));
    styled.setFontPointSize(17);
    styled.setFontFamilies({QStringLiteral("DejaVu Serif")});
    cursor.insertText(QStringLiteral("plain "));
    cursor.insertText(QStringLiteral("styled"), styled);
    QTextCharFormat raised;
    raised.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    cursor.insertText(QStringLiteral("2"), raised);

    QTextDocument back;
    readBack(document, back);
    const QTextBlock block = back.begin();
    // Only the horizontal bits are compared, since the alignment read back may carry other flags.
    EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(block.blockFormat().leftMargin(), 24);
    const auto formatAt = [&](const QString &text) {
        QTextCursor at(&back);
        // QTextCursor::charFormat gives the format of the character before the cursor. The
        // position one past the start of the text therefore gives the format of its first
        // character.
        at.setPosition(back.toPlainText().indexOf(text) + 1);
        return at.charFormat();
    };
    const QTextCharFormat plain = formatAt(QStringLiteral("plain"));
    // Checks that "plain" is not bold, rather than equal to Normal, so a weight the reader leaves
    // unset also passes.
    EXPECT_FALSE(plain.fontWeight() > QFont::Normal);
    EXPECT_FALSE(plain.fontItalic());
    const QTextCharFormat again = formatAt(QStringLiteral("styled"));
    EXPECT_EQ(again.fontWeight(), QFont::Bold);
    EXPECT_TRUE(again.fontItalic());
    EXPECT_TRUE(again.fontUnderline());
    EXPECT_TRUE(again.fontStrikeOut());
    EXPECT_EQ(again.foreground().color(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(again.background().color(), QColor(0xff, 0xee, 0x00));
    EXPECT_EQ(again.fontPointSize(), 17);
    EXPECT_EQ(again.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(formatAt(QStringLiteral("2")).verticalAlignment(), QTextCharFormat::AlignSuperScript);
}

// The link's address holds "&", and the title holds "<", "&" and ">", so escaping in both an
// attribute and the title is checked. Both pictures must go into the page as data URIs, with no
// bwpicture: reference left behind.
TEST(HtmlWriter, OneSelfContainedPageWithTitlePicturesLinksListsAndTables)
{
    auto document = test::editorDocument();
    QTextCursor cursor(document.get());
    const QByteArray png = pngBytes(Qt::green);
    const QByteArray jpeg = test::jpegBytes();
    cursor.insertText(QString::fromUtf8("Caf\xC3\xA9 "));
    test::insertPicture(cursor, png, richtext::PictureType::Png);
    test::insertPicture(cursor, jpeg, richtext::PictureType::Jpeg);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/?a=1&b=2"));
    cursor.insertText(QStringLiteral("a link"), link);
    // A block with empty formats keeps the link's format out of the list that follows.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    cursor.insertList(bullets);
    cursor.insertText(QStringLiteral("item"));
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    cursor.insertBlock();
    cursor.insertList(numbers);
    cursor.insertText(QStringLiteral("first"));
    cursor.insertBlock(QTextBlockFormat());
    test::insertEditorTable(cursor, 2, 2);

    const QByteArray html = HtmlWriter(QStringLiteral("Plans <& ideas>")).write(*document);
    // Writing the same document twice must give the same bytes.
    EXPECT_EQ(html, HtmlWriter(QStringLiteral("Plans <& ideas>")).write(*document));
    const QString text = QString::fromUtf8(html);
    EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\" />")));
    EXPECT_TRUE(text.contains(QStringLiteral("<title>Plans &lt;&amp; ideas&gt;</title>")));
    EXPECT_TRUE(html.contains(QString::fromUtf8("Caf\xC3\xA9").toUtf8()));
    EXPECT_TRUE(text.contains(QStringLiteral("src=\"data:image/png;base64,") + QString::fromLatin1(png.toBase64()) + u'"'));
    EXPECT_TRUE(text.contains(QStringLiteral("src=\"data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64()) + u'"'));
    EXPECT_FALSE(text.contains(QStringLiteral("bwpicture:")));
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"https://example.org/?a=1&amp;b=2\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("<ul")));
    EXPECT_TRUE(text.contains(QStringLiteral("<ol")));
    EXPECT_TRUE(text.contains(QStringLiteral("<table")));

    // Read back, the page gives the same words and the same picture bytes.
    QTextDocument back;
    HtmlReader().read(html, back);
    EXPECT_EQ(richtext::documentPlainText(back), richtext::documentPlainText(*document));
    const auto pictures = picturesOf(back);
    // The pictures come back in the order they were inserted, with their bytes unchanged.
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].data, png);
    EXPECT_EQ(pictures[1].data, jpeg);
}

} // namespace
} // namespace bw
