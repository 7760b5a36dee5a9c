// Links renewed over a whole document, as when an entry is shown: the derived links
// taken away and made anew from the text, links with targets of their own kept.
#include "core/links/url_scan.h"
#include "core/richtext/content_exchange.h"
#include "core/richtext/rtf_reader.h"
#include "core/richtext/rtf_writer.h"
#include "links/link_notation.h"
#include "support/test_support.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace bw::links {
namespace {

using test::linkLookProblems;
using test::linkNotation;

// An HTML body and the link notation expected once its links are renewed.
struct ScanCase
{
    const char *name;
    const char16_t *html;
    const char16_t *expected; // linkNotation after the links are renewed
};

class RenewLinksTest : public testing::TestWithParam<ScanCase>
{
};

// Going by the rows, a closing parenthesis inside an address is kept along with the final one, and
// a trailing full stop or colon is left out. A <br> becomes U+2028 within the same paragraph.
TEST_P(RenewLinksTest, GivesTheLinksOfTheText)
{
    QTextDocument document;
    document.setHtml(QString::fromUtf16(GetParam().html));
    renewLinks(document);
    EXPECT_EQ(linkNotation(document), QString::fromUtf16(GetParam().expected));
    // After renewal every link must look like one, and no plain text may keep a link's look.
    EXPECT_EQ(linkLookProblems(document), QString());
    // Renewing again finds the same links.
    renewLinks(document);
    // A second renewal must find exactly the same links, so renewal can be repeated whenever an
    // entry is shown.
    EXPECT_EQ(linkNotation(document), QString::fromUtf16(GetParam().expected));
}

// W: a web address beginning with "www."; H: one beginning with "http://"; E: an
// e-mail address.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenewLinksTest,
    testing::Values(
        ScanCase{"WBeforeFullStop", u"<p>See www.example.com.</p>",
                 u"See [www.example.com|www.example.com]."},
        ScanCase{"HInParentheses", u"<p>(http://example.com)</p>",
                 u"([http://example.com|http://example.com])"},
        ScanCase{"HWithParenthesesInPathInParentheses", u"<p>(http://example.org/A_(b))</p>",
                 u"([http://example.org/A_(b))|http://example.org/A_(b))]"},
        ScanCase{"E", u"<p>Write to me@example.com today</p>",
                 u"Write to [me@example.com|mailto:me@example.com] today"},
        ScanCase{"EAfterMailtoInCapitals", u"<p>MAILTO:me@example.com</p>",
                 u"[MAILTO:me@example.com|MAILTO:me@example.com]"},
        ScanCase{"EWithDotRightAfterAt", u"<p>x@.y</p>", u"[x@.y|mailto:x@.y]"},
        ScanCase{"PrefixesAloneAndBareDomainsStayPlain",
                 u"<p>example.com and www. and http:// alone</p>",
                 u"example.com and www. and http:// alone"},
        ScanCase{"FtpHost", u"<p>get ftp.example.com now</p>",
                 u"get [ftp.example.com|ftp.example.com] now"},
        ScanCase{"HWithoutDotStaysPlain", u"<p>http://localhost</p>", u"http://localhost"},
        ScanCase{"HalfBoldAddressStaysPlain", u"<p><b>www.</b>example.com</p>", u"www.example.com"},
        ScanCase{"InsideTableCell",
                 u"<table><tr><td>a</td><td>see www.example.com</td></tr></table>",
                 u"\na\nsee [www.example.com|www.example.com]\n"},
        ScanCase{"AngleBrackets", u"<p>&lt;www.example.com&gt;</p>",
                 u"<[www.example.com|www.example.com]>"},
        ScanCase{"QuotationMarks", u"<p>\u201Ewww.example.com\u201C, \u2018me@example.com\u2019;</p>",
                 u"\u201E[www.example.com|www.example.com]\u201C, "
                 u"\u2018[me@example.com|mailto:me@example.com]\u2019;"},
        ScanCase{"TrailingColon", u"<p>Visit www.example.com: now</p>",
                 u"Visit [www.example.com|www.example.com]: now"},
        ScanCase{"SquareBracketsAndBraces", u"<p>[www.example.com] {www.example.org}</p>",
                 u"[[www.example.com|www.example.com]] {[www.example.org|www.example.org]}"},
        ScanCase{"SeveralInOneRun", u"<p>www.a.com,www.b.com;me@c.org</p>",
                 u"[www.a.com|www.a.com],[www.b.com|www.b.com];[me@c.org|mailto:me@c.org]"},
        ScanCase{"SentencesStayPlain", u"<p>End of it. Next one: done.</p>",
                 u"End of it. Next one: done."},
        ScanCase{"TabAndLineBreakEndAnAddress",
                 u"<p style=\"white-space:pre\">www.example.com&#9;next.one</p>"
                 u"<p>www.example.org<br>x.y</p>",
                 u"[www.example.com|www.example.com]\tnext.one\n"
                 u"[www.example.org|www.example.org]\u2028x.y"},
        ScanCase{"DerivedLinkMadeAnew", u"<p><a href=\"www.example.com\">www.example.com</a></p>",
                 u"[www.example.com|www.example.com]"},
        ScanCase{"DerivedLinkWithoutDotBecomesPlain",
                 u"<p>x <a href=\"http://localhost\">http://localhost</a> y</p>",
                 u"x http://localhost y"},
        ScanCase{"DerivedMailLinkMadeAnew", u"<p><a href=\"mailto:me@x.org\">me@x.org</a></p>",
                 u"[me@x.org|mailto:me@x.org]"},
        ScanCase{"LinkWithATargetOfItsOwnIsKept",
                 u"<p><a href=\"http://example.org/\">click here</a></p>",
                 u"[click here|http://example.org/]"},
        ScanCase{"AddressLinkedElsewhereIsKept",
                 u"<p><a href=\"http://example.org/\">www.example.com</a></p>",
                 u"[www.example.com|http://example.org/]"}),
    [](const testing::TestParamInfo<ScanCase> &info) { return std::string(info.param.name); });

TEST(UnlinkDocumentTest, DerivedLinksGoBackToPlainTextThatMergesWithItsNeighbours)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("see www.example.com now"));
    // ASSERT stops the test here, so the unlink checks never run on a document without links. A
    // false result from the second call shows that nothing changed.
    ASSERT_TRUE(LinkifyDocument(document, true));
    EXPECT_FALSE(LinkifyDocument(document, true)) << "a link is not made twice";

    EXPECT_TRUE(UnlinkDocument(document, true));
    EXPECT_EQ(linkNotation(document), QStringLiteral("see www.example.com now"));
    EXPECT_EQ(linkLookProblems(document), QString());
    // The first block ends up as a single fragment only when the unlinked text has the same format
    // as its neighbours, so that they merge.
    int fragments = 0;
    for (auto it = document.begin().begin(); !it.atEnd(); ++it)
        ++fragments;
    EXPECT_EQ(fragments, 1);
    // With no links left there is nothing to undo, and the call reports no change.
    EXPECT_FALSE(UnlinkDocument(document, true));
}

TEST(UnlinkDocumentTest, WithoutClearingTagsTheTargetStays)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("www.example.com"));
    LinkifyDocument(document, true);
    // Passing false clears the anchor flag but leaves the href in the format.
    UnlinkDocument(document, false);
    const QTextCharFormat format = document.begin().begin().fragment().charFormat();
    EXPECT_FALSE(format.isAnchor());
    EXPECT_EQ(format.anchorHref(), QStringLiteral("www.example.com"));
}

TEST(LinkifyDocumentTest, WithoutAssigningTagsLinksHaveNoTarget)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("www.example.com"));
    // With tags not assigned, the anchors get an empty href, which shows as "[text|]".
    EXPECT_TRUE(LinkifyDocument(document, false));
    EXPECT_EQ(linkNotation(document), QStringLiteral("[www.example.com|]"));
}

TEST(LinkifyDocumentTest, KeepsTheRunsOwnFontAndMakesOneUndoStep)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(17);
    // The bold 17-point run lets the test check that linking keeps the run's own font.
    cursor.insertText(QStringLiteral("www.a.com and www.b.com"), bold);
    ASSERT_TRUE(LinkifyDocument(document, true));
    const QTextCharFormat link = document.begin().begin().fragment().charFormat();
    EXPECT_EQ(link.fontWeight(), QFont::Bold);
    EXPECT_EQ(link.fontPointSize(), 17);
    // One undo takes back every link the call made. The inserted text is a separate undo step and
    // stays.
    document.undo();
    EXPECT_EQ(linkNotation(document), QStringLiteral("www.a.com and www.b.com"));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("www.a.com and www.b.com")) << "the typing stays";
}

TEST(LinkifyRangeTest, OnlyTheTextInTheRangeIsScanned)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("www.a.com www.b.com www.c.com"));
    EXPECT_TRUE(linkifyRange(document, 10, 19, true));
    EXPECT_EQ(linkNotation(document), QStringLiteral("www.a.com [www.b.com|www.b.com] www.c.com"));
}

TEST(StoredLinksTest, LinksReachTheStoredRtfAsHyperlinkFieldsAndComeBack)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("web www.example.com, mail me@example.com."));
    LinkifyDocument(document, true);
    // The stored lines are joined only so the fields can be searched for as text.
    const QString stored = editorContentToLines(document).join(QStringLiteral("\r\n"));
    EXPECT_TRUE(stored.contains(QStringLiteral("HYPERLINK \"www.example.com\""))) << stored.toStdString();
    EXPECT_TRUE(stored.contains(QStringLiteral("HYPERLINK \"mailto:me@example.com\""))) << stored.toStdString();

    QTextDocument shown;
    // The links come back as anchors straight from the stored fields, before any renewal. Renewing
    // them afterwards changes nothing.
    loadLinesIntoEditor(editorContentToLines(document), shown);
    const QString expected = QStringLiteral(
        "web [www.example.com|www.example.com], mail [me@example.com|mailto:me@example.com].");
    EXPECT_EQ(linkNotation(shown), expected);
    renewLinks(shown);
    EXPECT_EQ(linkNotation(shown), expected);
    EXPECT_EQ(linkLookProblems(shown), QString());
}

} // namespace
} // namespace bw::links
