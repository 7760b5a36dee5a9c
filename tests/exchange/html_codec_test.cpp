// The HTML reader and writer: pages as browsers, LibreOffice and pandoc write them come
// in with their text, pictures and links; a written page holds everything in one file.
#include "core/richtext/html_list_tags.h"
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
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(color);
    return richtext::encodePng(image);
}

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
        ASSERT_TRUE(HtmlReader().read(c.bytes, document));
        EXPECT_EQ(document.toPlainText(), cafe);
    }
}

// Half a surrogate pair, from broken UTF-16 or from a character reference, is no
// character: it shows as U+FFFD, as in a browser. U+FFFC in the text would stand for a
// picture that is not there: it goes. Whole pairs stay, and a page written of the
// document reads back with the same text.
TEST(HtmlReader, HalfSurrogatesAndObjectMarksOfTheTextAreMended)
{
    const auto utf16Page = [](const QString &page) {
        return QByteArray("\xFF\xFE") +
               QByteArray(reinterpret_cast<const char *>(page.utf16()), page.size() * 2);
    };
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QChar replacement = QChar::ReplacementCharacter;
    const struct
    {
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
        {"object mark", utf16Page(QStringLiteral("<p>a") + QChar(0xFFFC) + QStringLiteral("b&#xFFFC;c</p>")),
         QStringLiteral("abc")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        HtmlReader().read(c.bytes, document);
        EXPECT_EQ(richtext::documentPlainText(document), c.text);
        QTextDocument again;
        HtmlReader().read(HtmlWriter(QStringLiteral("t")).write(document), again);
        EXPECT_EQ(richtext::documentPlainText(again), c.text);
    }
}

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
    EXPECT_EQ(first.begin().fragment().charFormat().foreground().color(), QColor(0xff, 0, 0));
    const QTextBlock second = first.next();
    bool linked = false;
    for (auto it = second.begin(); !it.atEnd(); ++it)
        linked |= it.fragment().charFormat().anchorHref() == QLatin1String("https://example.org/page");
    EXPECT_TRUE(linked);
}

TEST(HtmlReader, PicturesComeFromTheFilesFolderAndFromDataUris)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("my pics")));
    const QByteArray png = pngBytes(Qt::red);
    const QByteArray jpeg = test::jpegBytes();
    ASSERT_TRUE(test::writeFileBytes(QDir(folder.path()).filePath(QStringLiteral("my pics/red.png")), png));
    QImage gif(2, 2, QImage::Format_RGB32);
    gif.fill(Qt::blue);
    ASSERT_TRUE(gif.save(QDir(folder.path()).filePath(QStringLiteral("blue.bmp")), "BMP"));
    const QByteArray page = "<p>A <img src=\"my%20pics/red.png\" width=\"30\"> B <img src=\"data:image/jpeg;base64," +
                            jpeg.toBase64() + "\"> C <img src=\"blue.bmp\"> D "
                            "<a href=\"https://example.org\"><img src=\"my pics/red.png\"></a>"
                            "<img src=\"https://example.org/remote.png\"></p>";
    const QString path = QDir(folder.path()).filePath(QStringLiteral("page.html"));
    ASSERT_TRUE(test::writeFileBytes(path, page));
    QTextDocument document;
    HtmlReader reader;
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
    EXPECT_TRUE(pictures[2].data.startsWith("\x89PNG"));
    EXPECT_EQ(pictures[3].data, png);
    // The network is not asked.
    EXPECT_TRUE(pictures[4].data.isEmpty());
    // The picture inside a link stays inside it.
    bool linkedPicture = false;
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
    for (const char *writer : {"source", "libreoffice"})
    for (const char *name : {"formatting", "links", "lists", "tables", "unicode", "images"}) {
        SCOPED_TRACE(std::string(name) + "." + writer);
        const QString page = QStringLiteral(BRANCHWISE_FIXTURES "/html/%1.%2.html")
                                 .arg(QLatin1String(name), QLatin1String(writer));
        const QString expected = QStringLiteral(BRANCHWISE_FIXTURES "/html/%1.expected.txt").arg(QLatin1String(name));
        QTextDocument document;
        HtmlReader reader;
        ASSERT_TRUE(reader.readFile(page, document)) << reader.errorString().toStdString();
        QStringList words = test::corpusWords(richtext::documentPlainText(document));
        // LibreOffice writes the page footer (a page number field) after the body.
        if (QLatin1String(name) == QLatin1String("images") && QLatin1String(writer) == QLatin1String("libreoffice"))
            EXPECT_EQ(words.takeLast(), QStringLiteral("1"));
        test::expectSameWords(page, words, test::corpusWords(test::utf8Text(test::readFileBytes(expected))));
        if (QLatin1String(name) == QLatin1String("images"))
            EXPECT_EQ(picturesOf(document).size(), 2u);
    }
}

// A control character in the text (a page or an RTF body can bring one) would make the
// page invalid and read back as other text; it is left out, white space is kept.
TEST(HtmlWriter, LeavesOutControlCharactersHtmlCannotCarry)
{
    QTextDocument document;
    const char16_t text[] = u"a\u0000b\u0001c\u001Fd\u007Fe\tf";
    QTextCursor(&document).insertText(QString::fromUtf16(text, qsizetype(std::size(text)) - 1));
    const QByteArray page = HtmlWriter(QStringLiteral("t")).write(document);
    for (const char control : {'\0', '\x01', '\x1F', '\x7F'})
        EXPECT_FALSE(page.contains(control)) << int(control);
    QTextDocument again;
    HtmlReader().read(page, again);
    EXPECT_EQ(richtext::documentPlainText(again), QStringLiteral("abcde\tf"));
}

// Lists Qt would write wrongly nested, so that items read back out of their lists:
// one list with items before a table, in two of its cells and after it (as an RTF or
// DOCX body has it when numbering goes on through a table), a nested list with a
// paragraph outside any list or a list of a higher level between its items, and a
// nested list going on through a table (Qt closes the outer list inside the cell). The page cuts them into lists that
// nest, each numbered on by its start number, and closes in each cell what the cell
// opened; every item reads back as a list item in its place (Qt's reader takes no
// start numbers, so each cut list counts from 1 again).
TEST(HtmlWriter, ListsQtWouldNestWronglyAreCutAndNumberedOn)
{
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    const auto nestedNumbers = [&](int indent) {
        QTextListFormat format = numbers;
        format.setIndent(indent);
        return format;
    };
    struct Case
    {
        const char *name;
        std::function<void(QTextCursor &)> build;
        QList<QByteArray> startNumbers;
        std::string text;
    };
    const QList<Case> cases{
        {"list going on through table cells",
         [&](QTextCursor &c) {
             QTextList *list = c.createList(numbers);
             c.insertText(QStringLiteral("before"));
             QTextTable *table = c.insertTable(1, 2);
             for (int column = 0; column < 2; ++column) {
                 QTextCursor inCell = table->cellAt(0, column).firstCursorPosition();
                 inCell.insertText(QStringLiteral("cell %1 first").arg(column));
                 list->add(inCell.block());
                 inCell.insertBlock();
                 inCell.insertText(QStringLiteral("cell %1 second").arg(column));
             }
             c.movePosition(QTextCursor::End);
             c.insertText(QStringLiteral("after"));
             list->add(c.block());
         },
         {"<ol start=\"2\" ", "<ol start=\"4\" "},
         "1.\tbefore\n1.\tcell 0 first\n2.\tcell 0 second\n"
         "1.\tcell 1 first\n2.\tcell 1 second\n2.\tafter"},
        {"paragraph between the items of a nested list",
         [&](QTextCursor &c) {
             QTextListFormat bullets;
             bullets.setStyle(QTextListFormat::ListDisc);
             c.createList(bullets);
             c.insertText(QStringLiteral("outer"));
             c.insertBlock(QTextBlockFormat());
             QTextList *nested = c.createList(nestedNumbers(2));
             c.insertText(QStringLiteral("nested one"));
             c.insertBlock(QTextBlockFormat());
             c.insertText(QStringLiteral("between"));
             c.insertBlock(QTextBlockFormat());
             c.createList(nestedNumbers(3));
             c.insertText(QStringLiteral("deeper"));
             c.insertBlock(QTextBlockFormat());
             nested->add(c.block());
             c.insertText(QStringLiteral("nested two"));
         },
         {"<ol start=\"2\" "},
         "\xE2\x80\xA2\touter\n1.\tnested one\nbetween\n1.\tdeeper\n1.\tnested two"},
        {"list of a higher level between the items of a nested list",
         [&](QTextCursor &c) {
             QTextListFormat bullets;
             bullets.setStyle(QTextListFormat::ListDisc);
             c.createList(bullets);
             c.insertText(QStringLiteral("outer"));
             c.insertBlock(QTextBlockFormat());
             QTextList *nested = c.createList(nestedNumbers(2));
             c.insertText(QStringLiteral("nested one"));
             c.insertBlock(QTextBlockFormat());
             c.createList(numbers);
             c.insertText(QStringLiteral("other"));
             c.insertBlock(QTextBlockFormat());
             nested->add(c.block());
             c.insertText(QStringLiteral("nested two"));
         },
         {"<ol start=\"2\" "},
         "\xE2\x80\xA2\touter\n1.\tnested one\n1.\tother\n1.\tnested two"},
        {"nested list going on through a table",
         [&](QTextCursor &c) {
             QTextListFormat bullets;
             bullets.setStyle(QTextListFormat::ListDisc);
             c.createList(bullets);
             c.insertText(QStringLiteral("outer"));
             c.insertBlock(QTextBlockFormat());
             QTextList *nested = c.createList(nestedNumbers(2));
             c.insertText(QStringLiteral("nested one"));
             QTextCursor inCell = c.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition();
             nested->add(inCell.block());
             inCell.insertText(QStringLiteral("in the cell"));
             c.movePosition(QTextCursor::End);
             nested->add(c.block());
             c.insertText(QStringLiteral("nested two"));
         },
         {"<ol start=\"2\" "},
         "\xE2\x80\xA2\touter\n1.\tnested one\n1.\tin the cell\n2.\tnested two"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        auto document = test::editorDocument();
        QTextCursor cursor(document.get());
        test.build(cursor);
        const QByteArray page = HtmlWriter(QStringLiteral("t")).write(*document);
        EXPECT_EQ(page.count("<ol "), page.count("</ol>"));
        for (const QByteArray &start : test.startNumbers)
            EXPECT_TRUE(page.contains(start)) << start.toStdString();
        QTextDocument again;
        HtmlReader().read(page, again);
        QStringList lines = richtext::documentPlainText(again).split(u'\n');
        lines.removeAll(QString());
        EXPECT_EQ(lines.join(u'\n').toStdString(), test.text);
    }
}

// List items the page would lose, marker and all, unless the writer sees to them: an
// empty one that starts a table cell, one that held only control characters, and an
// empty one that starts the document (which Qt's copy of a document makes plain).
TEST(HtmlWriter, EmptyListItemsStayOnThePage)
{
    struct Case
    {
        const char *name;
        std::function<void(QTextCursor &)> build;
        std::string text;
    };
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    const QList<Case> cases{
        {"empty item starting a cell",
         [&](QTextCursor &c) {
             QTextCursor inCell = c.insertTable(1, 1)->cellAt(0, 0).firstCursorPosition();
             inCell.createList(bullets);
             inCell.insertBlock();
             inCell.insertText(QStringLiteral("next"));
         },
         // The item holds a no-break space, which shows as nothing.
         "\xE2\x80\xA2\t \n\xE2\x80\xA2\tnext"},
        {"item of a control character",
         [&](QTextCursor &c) {
             c.createList(bullets);
             c.insertText(QStringLiteral("\a"));
             c.insertBlock();
             c.insertText(QStringLiteral("next"));
         },
         "\xE2\x80\xA2\t\n\xE2\x80\xA2\tnext"},
        {"empty first item, a control character further on",
         [&](QTextCursor &c) {
             c.createList(bullets);
             c.insertBlock(QTextBlockFormat());
             c.insertText(QStringLiteral("a\x01" "b"));
         },
         "\xE2\x80\xA2\t\nab"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        auto document = test::editorDocument();
        QTextCursor cursor(document.get());
        test.build(cursor);
        QTextDocument again;
        HtmlReader().read(HtmlWriter(QStringLiteral("t")).write(*document), again);
        QStringList lines = richtext::documentPlainText(again).split(u'\n');
        lines.removeAll(QString());
        EXPECT_EQ(lines.join(u'\n').toStdString(), test.text);
    }
}

// A paragraph can carry a horizontal rule and text (an import of broken markup gives
// one); Qt would write the rule alone. The page has both, the rule first.
TEST(HtmlWriter, TextOfAParagraphWithARuleIsKept)
{
    auto document = test::editorDocument();
    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("before"));
    QTextBlockFormat rule;
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, 100));
    cursor.insertBlock(rule);
    cursor.insertText(QStringLiteral("beside the rule"));
    const QByteArray page = HtmlWriter(QStringLiteral("t")).write(*document);
    EXPECT_LT(page.indexOf("<hr"), page.indexOf("beside the rule")) << page.toStdString();
    QTextDocument again;
    HtmlReader().read(page, again);
    EXPECT_EQ(again.toPlainText().split(u'\n', Qt::SkipEmptyParts),
              QStringList({QStringLiteral("before"), QStringLiteral("beside the rule")}));
}

// The list tags of a page Qt wrote are balanced cell by cell; a balanced page stays as
// it is.
TEST(HtmlListTags, AreBalancedInEachCell)
{
    const struct
    {
        const char *name;
        QString page;
        QString balanced;
    } cases[] = {
        {"balanced page", "<ul><li>a<ol start=\"2\"><li>b</li></ol></li></ul><p>c</p></body>",
         "<ul><li>a<ol start=\"2\"><li>b</li></ol></li></ul><p>c</p></body>"},
        {"cell closes a list opened before the table",
         "<ul><li>x<table><tr><td><ol><li>d</li></ol></li></ul></td></tr></table></body>",
         "<ul><li>x<table><tr><td><ol><li>d</li></ol></td></tr></table></li></ul></body>"},
        {"cell leaves a list open",
         "<table><tr><td><ol><li>a</td><td>b</td></tr></table></body>",
         "<table><tr><td><ol><li>a</li></ol></td><td>b</td></tr></table></body>"},
        {"closing tag of another kind",
         "<ol><li>a</li></ul></ol></body>", "<ol><li>a</li></ol></body>"},
        {"quoted '>' and escaped text",
         "<p title=\"a>b\">1 &lt;ol&gt; 2</p><ol><li>x</li></ol></body>",
         "<p title=\"a>b\">1 &lt;ol&gt; 2</p><ol><li>x</li></ol></body>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString page = c.page;
        balanceListTagsInCells(page);
        EXPECT_EQ(page.toStdString(), c.balanced.toStdString());
    }
}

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
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].data, png);
    EXPECT_EQ(pictures[1].data, jpeg);
}

} // namespace
} // namespace bw
