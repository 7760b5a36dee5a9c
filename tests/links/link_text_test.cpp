// The text rules of addresses: delimiters, where a token ends, what is a web or an
// e-mail address, and which targets were made from their own text.
#include "core/links/link_text.h"
#include "support/test_support.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace bw::links {
namespace {

// The hard delimiters end a token with every switch off. These expectations show FindTokenEnd
// returning the index just past the delimiter: "ab", the delimiter, then "c" gives 3.
TEST(LinkDelimiterTest, HardDelimitersAlwaysAndBracketsDotsAndColonsByTheirSwitches)
{
    const QString hard = QStringLiteral("\"',;<>[\u00AB\u00BB\u2018\u2019\u201C\u201D\u201E");
    for (const QChar ch : hard) {
        EXPECT_TRUE(IsLinkDelimiter(ch, false, false, false)) << int(ch.unicode());
        EXPECT_EQ(FindTokenEnd(QStringLiteral("ab") + ch + QStringLiteral("c")), 3) << int(ch.unicode());
    }
    // One soft delimiter, and which of the three switches (opening, closing, dot) makes it count.
    struct Switched
    {
        char16_t ch;
        bool open, close, dot;
    };
    // "(" and "{" count only under the first switch, ")" and "]" only under the second, and "."
    // and ":" only under the third. Each switch is tried alone.
    for (const Switched &c : {Switched{u'(', true, false, false}, Switched{u'{', true, false, false},
                              Switched{u')', false, true, false}, Switched{u']', false, true, false},
                              Switched{u'.', false, false, true}, Switched{u':', false, false, true}}) {
        const QChar ch(c.ch);
        EXPECT_FALSE(IsLinkDelimiter(ch, false, false, false)) << int(c.ch);
        EXPECT_EQ(IsLinkDelimiter(ch, true, false, false), c.open) << int(c.ch);
        EXPECT_EQ(IsLinkDelimiter(ch, false, true, false), c.close) << int(c.ch);
        EXPECT_EQ(IsLinkDelimiter(ch, false, false, true), c.dot) << int(c.ch);
    }
    // Even with every switch on these never count, among them "}", the space, "/" and "@". The
    // space still ends a token in FindTokenEnd.
    for (const QChar ch : QStringLiteral("}a1 /@-_"))
        EXPECT_FALSE(IsLinkDelimiter(ch, true, true, true)) << int(ch.unicode());
}

TEST(FindTokenEndTest, EndsAtTheFirstSpaceOrHardDelimiterOnly)
{
    EXPECT_EQ(FindTokenEnd(u"www.a.com more"), 10);
    // Soft delimiters do not end a token. With no space or hard delimiter in the text the result
    // is 0, the same as for an empty string.
    EXPECT_EQ(FindTokenEnd(u"a(b).c:d{e}"), 0);
    EXPECT_EQ(FindTokenEnd(u" lead"), 1);
    EXPECT_EQ(FindTokenEnd(u""), 0);
}

TEST(AddressTextTest, PrefixesIgnoreCaseAndNeedMoreAfterThem)
{
    // A text with the expected results of IsUrlText and IsEmailText.
    struct Case
    {
        const char16_t *text;
        bool url;
        bool email;
    };
    const Case cases[] = {
        {u"http://a", true, false},         {u"HTTPS://A.B", true, false},
        {u"ftp://x", true, false},          {u"file:///tmp/a", true, false},
        {u"gopher://x", true, false},       {u"mailto:a", true, false},
        {u"MailTo:me@example.com", true, true},
        {u"news:comp.lang", true, false},   {u"telnet:host", true, false},
        {u"wais:x", true, false},           {u"www.x", true, false},
        {u"ftp.example.com", true, false},  {u"www.", false, false},
        {u"http://", false, false},         {u"example.com", false, false},
        {u"wwwexample.com", false, false},  {u"me@example.com", false, true},
        {u"@example.com", false, true},     {u"me@.", false, true},
        {u"me.x@example", false, false},    {u"a@b@c.d", false, true},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(IsUrlText(text), c.url) << text.toStdString();
        EXPECT_EQ(IsEmailText(text), c.email) << text.toStdString();
    }
}

// The prefixes are compared lower-cased as the user's locale lower-cases, whether
// the text is plain ASCII or not, and in languages where "I" lower-cases to a dotless
// letter too.
TEST(AddressTextTest, PrefixesAreLowerCasedAsTheLocaleDoes)
{
    // setDefault changes the default for the whole process, so the locale is saved here and
    // restored at the end. Without that, later tests would run in Turkish.
    const QLocale before;
    const char16_t *texts[] = {
        u"WWW.EXAMPLE.COM", u"FILE:///tmp/a",  u"File:///tmp/a",        u"HTTP://X",
        u"\u00C9www.x",     u"W\u0345WW.x",    u"Mailto:averyveryverylongname@x.y",
        u"TELNET:host",     u"\u0130tp.x",     u"NEWS:i",               u"ftp.",
    };
    for (const QLocale locale : {QLocale(QLocale::English), QLocale(QLocale::Turkish)}) {
        QLocale::setDefault(locale);
        for (const char16_t *raw : texts) {
            const QString text = QString::fromUtf16(raw);
            // The expectation is computed separately from the code under test. Only the first 16
            // characters are lower-cased, which is more than the longest prefix in the list.
            const QString lowered = locale.toLower(text.left(16));
            bool expected = false;
            for (const char16_t *prefix : {u"http://", u"ftp://", u"file://", u"gopher://", u"mailto:",
                                           u"https://", u"news:", u"telnet:", u"wais:", u"www.", u"ftp."}) {
                const QString p = QString::fromUtf16(prefix);
                // Requiring text longer than the prefix mirrors the rule that a prefix on its own
                // is no address.
                expected = expected || (text.size() > p.size() && lowered.startsWith(p));
            }
            EXPECT_EQ(IsUrlText(text), expected) << text.toStdString() << " in " << locale.name().toStdString();
        }
    }
    QLocale::setDefault(QLocale(QLocale::English));
    EXPECT_TRUE(IsUrlText(u"FILE:///x")) << "in English";
    QLocale::setDefault(QLocale(QLocale::Turkish));
    EXPECT_FALSE(IsUrlText(u"FILE:///x")) << "in Turkish \"FILE\" lower-cases to \"f\u0131le\"";
    QLocale::setDefault(before);
}

TEST(LinkTagTest, EmailAddressesGetMailtoAndOnlyDerivedTargetsCountAsDerived)
{
    // Only a bare e-mail address gets "mailto:" put in front. A text that already has the prefix
    // keeps its own capitals.
    EXPECT_EQ(linkTagFor(u"me@example.com"), QStringLiteral("mailto:me@example.com"));
    EXPECT_EQ(linkTagFor(u"MAILTO:me@example.com"), QStringLiteral("MAILTO:me@example.com"));
    EXPECT_EQ(linkTagFor(u"www.example.com"), QStringLiteral("www.example.com"));
    // Each true case is a target equal to what linkTagFor gives for the text. The false ones
    // differ from it, and an empty target is one of them.
    EXPECT_TRUE(isDerivedLinkTag(u"www.a.com", u"www.a.com"));
    EXPECT_TRUE(isDerivedLinkTag(u"mailto:me@a.b", u"me@a.b"));
    EXPECT_FALSE(isDerivedLinkTag(u"http://a.org", u"click here"));
    EXPECT_FALSE(isDerivedLinkTag(u"mailto:me@a.b", u"you@a.b"));
    EXPECT_FALSE(isDerivedLinkTag(u"", u"www.a.com"));
}

TEST(LinkTagTest, TheDesktopOpensTargetsWithTheSchemeTheyImply)
{
    EXPECT_EQ(urlForLinkTag(QStringLiteral("www.example.com")).toString(),
              QStringLiteral("http://www.example.com"));
    EXPECT_EQ(urlForLinkTag(QStringLiteral("ftp.example.com")).scheme(), QStringLiteral("ftp"));
    EXPECT_EQ(urlForLinkTag(QStringLiteral("mailto:me@example.com")).scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(urlForLinkTag(QStringLiteral("https://example.com/a?b=c")).toString(),
              QStringLiteral("https://example.com/a?b=c"));
}

} // namespace
} // namespace bw::links
