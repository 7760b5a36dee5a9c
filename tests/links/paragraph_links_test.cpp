// Links renewed while a body is read: the document must come out exactly as reading it
// and then renewing its links would leave it, fragment by fragment and format by format.
#include "core/links/paragraph_links.h"
#include "core/links/url_scan.h"
#include "core/richtext/rtf_reader.h"
#include "core/richtext/rtf_writer.h"
#include "links/link_notation.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

namespace bw::links {
namespace {

using test::linkNotation;

// Every paragraph's fragments with their formats, or what first differs.
QString differences(const QTextDocument &expected, const QTextDocument &actual)
{
    // Walks both documents' blocks and fragments in lockstep and returns a message for the first
    // difference, or an empty string when all match.
    QTextBlock a = expected.begin();
    QTextBlock b = actual.begin();
    for (; a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
        auto i = a.begin();
        auto j = b.begin();
        for (; !i.atEnd() && !j.atEnd(); ++i, ++j) {
            const QTextFragment x = i.fragment();
            const QTextFragment y = j.fragment();
            // Comparing positions too catches a fragment shifted by text added earlier, even when
            // its own text is the same.
            if (x.text() != y.text() || x.position() != y.position())
                return QStringLiteral("fragment \"%1\" at %2 is \"%3\" at %4")
                    .arg(x.text()).arg(x.position()).arg(y.text()).arg(y.position());
            if (x.charFormat() != y.charFormat())
                return QStringLiteral("fragment \"%1\" has another format").arg(x.text());
        }
        // One paragraph ran out of fragments before the other did.
        if (!i.atEnd() || !j.atEnd())
            return QStringLiteral("paragraph %1 has another number of fragments").arg(a.blockNumber());
    }
    // The walk stopped because one document ran out of blocks first.
    if (a.isValid() || b.isValid())
        return QStringLiteral("another number of paragraphs");
    return {};
}

// The name becomes the gtest parameter name, so it must be unique and made of identifier
// characters.
struct ReadCase
{
    const char *name;
    const char *rtf;
    const char16_t *expected; // linkNotation of the document read
};

class ReadWithLinksTest : public testing::TestWithParam<ReadCase>
{
};

// Each body is read twice: once plainly and then renewed, and once with the link renewal plugged
// into the reader. Both results must match fragment for fragment.
TEST_P(ReadWithLinksTest, GivesWhatRenewingAfterTheReadGives)
{
    const QByteArray rtf(GetParam().rtf);
    QTextDocument renewed;
    RtfReader().read(rtf, renewed);
    renewLinks(renewed);

    QTextDocument read;
    RtfReader reader;
    // The renewal acts on spans while they are read, so no separate pass over the document is
    // needed.
    reader.setSpanRestyler(ParagraphLinkRenewal());
    reader.read(rtf, read);
    // Each body here starts with "{\rtf1", so the reader must take it as RTF.
    EXPECT_TRUE(reader.wasRtf());

    EXPECT_EQ(linkNotation(read), QString::fromUtf16(GetParam().expected));
    EXPECT_EQ(differences(renewed, read), QString());
    // Nothing is left for renewing to do.
    const std::unique_ptr<QTextDocument> again(read.clone());
    renewLinks(*again);
    EXPECT_EQ(differences(*again, read), QString());
}

// Wraps text in a minimal RTF body with one font, Arial, at 10 points (\fs counts half-points).
#define BODY(text) "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " text "}"
// Builds a HYPERLINK field from its target and shown text. Both are pasted in as literals, so they
// cannot hold an unescaped quote.
#define LINK(target, text) "{\\field{\\*\\fldinst HYPERLINK \"" target "\"}{\\fldrslt " text "}}"

// An address split over groups of one format is still linked, while one whose text changes format
// partway stays plain. A derived link is taken apart and rescanned, so "/more" after it joins it.
// In the table case, the expected text begins with an empty line ahead of the cells.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadWithLinksTest,
    testing::Values(
        ReadCase{"NoAddress", BODY("Nothing to link here. Really.\\par"),
                 u"Nothing to link here. Really."},
        ReadCase{"AddressesInPlainText", BODY("See www.example.com, write me@example.org.\\par"),
                 u"See [www.example.com|www.example.com], write [me@example.org|mailto:me@example.org]."},
        ReadCase{"AddressAcrossTwoGroupsOfOneFormat", BODY("see {www.}{example.com} now\\par"),
                 u"see [www.example.com|www.example.com] now"},
        ReadCase{"HalfBoldAddressStaysPlain", BODY("{\\b www.}example.com\\par"), u"www.example.com"},
        ReadCase{"BoldAddressKeepsItsBold", BODY("a {\\b www.example.com} b\\par"),
                 u"a [www.example.com|www.example.com] b"},
        ReadCase{"TabAndLineBreakEndAnAddress", BODY("www.a.com\\tab x.y\\line www.b.com\\par"),
                 u"[www.a.com|www.a.com]\tx.y\u2028[www.b.com|www.b.com]"},
        ReadCase{"TabStartsAnAddress", BODY("a.b\\tab www.c.com\\tab me@d.org\\tab\\par"),
                 u"a.b\t[www.c.com|www.c.com]\t[me@d.org|mailto:me@d.org]\t"},
        ReadCase{"DerivedLinkMadeAnew", BODY("x " LINK("www.example.com", "www.example.com") " y\\par"),
                 u"x [www.example.com|www.example.com] y"},
        ReadCase{"DerivedLinkInTwoGroupsMadeAnew",
                 BODY(LINK("www.example.com", "{www.}{example.com}") "\\par"),
                 u"[www.example.com|www.example.com]"},
        ReadCase{"DerivedLinkGrownByTheTextAfterIt",
                 BODY(LINK("www.example.com", "www.example.com") "/more of it\\par"),
                 u"[www.example.com/more|www.example.com/more] of it"},
        ReadCase{"DerivedLinkWithoutDotBecomesPlain",
                 BODY("x " LINK("http://localhost", "http://localhost") " y\\par"), u"x http://localhost y"},
        ReadCase{"DerivedMailLinkMadeAnew", BODY(LINK("mailto:me@x.org", "me@x.org") "\\par"),
                 u"[me@x.org|mailto:me@x.org]"},
        ReadCase{"LinkWithATargetOfItsOwnIsKept",
                 BODY("go " LINK("http://example.org/", "click here") " or www.b.com\\par"),
                 u"go [click here|http://example.org/] or [www.b.com|www.b.com]"},
        ReadCase{"AddressLinkedElsewhereIsKept",
                 BODY(LINK("http://example.org/", "www.example.com") "\\par"),
                 u"[www.example.com|http://example.org/]"},
        ReadCase{"InsideTableCell",
                 BODY("\\trowd\\cellx2000\\cellx4000 a\\cell see www.example.com\\cell\\row x\\par"),
                 u"\na\nsee [www.example.com|www.example.com]\nx"},
        ReadCase{"FormatsAlternateAcrossParagraphs",
                 BODY("{\\b www.a.com} www.b.com\\par www.c.com {\\i\\b www.d.com} {\\b me@e.org}\\par"),
                 u"[www.a.com|www.a.com] [www.b.com|www.b.com]\n"
                 u"[www.c.com|www.c.com] [www.d.com|www.d.com] [me@e.org|mailto:me@e.org]"},
        ReadCase{"SeveralParagraphs", BODY("one www.a.com\\par two\\par three me@c.org\\par"),
                 u"one [www.a.com|www.a.com]\ntwo\nthree [me@c.org|mailto:me@c.org]"}),
    [](const testing::TestParamInfo<ReadCase> &info) { return std::string(info.param.name); });

// A document renewed and written by RtfWriter must read back with the same links, and the read
// must match a plain read that is renewed afterwards.
TEST(ReadWithLinksTest, OwnRtfRoundTripsWithItsLinks)
{
    QTextDocument written;
    written.setHtml(QStringLiteral("<p>see www.example.com and <b>me@example.org</b></p>"
                                   "<p><a href=\"http://example.org/\">click here</a></p>"));
    // Renewing before the write puts the links into the RTF as fields.
    renewLinks(written);
    const QByteArray rtf = RtfWriter().write(written);

    QTextDocument read;
    RtfReader reader;
    reader.setSpanRestyler(ParagraphLinkRenewal());
    reader.read(rtf, read);
    EXPECT_EQ(linkNotation(read), linkNotation(written));
    QTextDocument renewed;
    RtfReader().read(rtf, renewed);
    renewLinks(renewed);
    EXPECT_EQ(differences(renewed, read), QString());
}

TEST(ReadWithLinksTest, PlainTextBodyIsNotRtf)
{
    QTextDocument read;
    RtfReader reader;
    reader.setSpanRestyler(ParagraphLinkRenewal());
    // Text without an RTF header is reported as not RTF.
    reader.read("just www.example.com", read);
    EXPECT_FALSE(reader.wasRtf()) << "the caller renews such a body itself";
}

} // namespace
} // namespace bw::links
