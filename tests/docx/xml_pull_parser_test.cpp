// The XML scanner under the DOCX reader: what each construct gives, and what it refuses.
#include "core/richtext/xml_pull_parser.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace bw::docx {
namespace {

constexpr const char *kMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char *kStrictMain = "http://purl.oclc.org/ooxml/wordprocessingml/main";
constexpr const char *kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

QString nsName(Ns ns)
{
    switch (ns) {
    case Ns::W:
        return QStringLiteral("W:");
    case Ns::R:
        return QStringLiteral("R:");
    case Ns::Other:
        return QString();
    default:
        return QStringLiteral("?:");
    }
}

// Every token as text: <W:p a=1 R:id=x> </W:p> 'text'.
QString trace(const QByteArray &xml)
{
    XmlPullParser parser(xml);
    QStringList tokens;
    for (;;) {
        switch (parser.next()) {
        case XmlPullParser::Token::StartElement: {
            QString token = "<" + nsName(parser.ns()) + parser.name().toString();
            for (const XmlPullParser::Attribute &attribute : parser.attributes())
                token += " " + nsName(attribute.ns) + attribute.name.toString() + "=" +
                         attribute.value.toString();
            tokens << token + ">";
            break;
        }
        case XmlPullParser::Token::EndElement:
            tokens << "</" + nsName(parser.ns()) + parser.name().toString() + ">";
            break;
        case XmlPullParser::Token::Text:
            tokens << "'" + parser.text().toString() + "'";
            break;
        case XmlPullParser::Token::EndDocument:
            return tokens.join(' ');
        case XmlPullParser::Token::Invalid:
            return "error: " + parser.errorString();
        }
    }
}

QByteArray utf16(const QString &text, bool littleEndian, bool byteOrderMark)
{
    QByteArray bytes;
    if (byteOrderMark)
        bytes += littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes += littleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1}
                              : QByteArray{&high, 1} + QByteArray{&low, 1};
    }
    return bytes;
}

struct ReadCase
{
    const char *what;
    QByteArray xml;
    QString expected;
};

TEST(XmlPullParser, ReadsWhatDocxPartsHold)
{
    const QByteArray main = kMain;
    const std::vector<ReadCase> cases = {
        {"prefixed elements", "<w:document xmlns:w=\"" + main + "\"><w:p/></w:document>",
         "<W:document> <W:p> </W:p> </W:document>"},
        {"the strict namespace", "<w:p xmlns:w=\"" + QByteArray(kStrictMain) + "\"/>",
         "<W:p> </W:p>"},
        {"a default namespace leaves unprefixed attributes in none",
         "<document xmlns=\"" + main + "\" val=\"1\"><p/></document>",
         "<W:document val=1> <W:p> </W:p> </W:document>"},
        {"a prefix bound again inside, then back",
         "<a:x xmlns:a=\"" + main + "\"><a:y xmlns:a=\"urn:other\"/><a:z/></a:x>",
         "<W:x> <y> </y> <W:z> </W:z> </W:x>"},
        {"prefixed attributes", "<w:blip xmlns:w=\"" + main + "\" xmlns:r=\"" +
                                    QByteArray(kRelationships) + "\" r:embed=\"rId1\" w:x='2'/>",
         "<W:blip R:embed=rId1 W:x=2> </W:blip>"},
        {"an unbound prefix reads as no namespace", "<q:p/>", "<p> </p>"},
        {"entities in text and values",
         "<t v=\"a&amp;b&#x41;&#66;\">x &lt; y&gt;&quot;&apos;</t>",
         "<t v=a&bAB> 'x < y>\"'' </t>"},
        {"line ends and tabs in a value are spaces, a character reference is kept",
         "<t v=\"a\tb\r\nc\nd&#10;e\"/>", "<t v=a b c d\ne> </t>"},
        {"line ends in text are one newline", "<t>a\r\nb\rc</t>", "<t> 'a\nb\nc' </t>"},
        {"CDATA is text as written", "<t><![CDATA[<b>&amp;]]></t>", "<t> '<b>&amp;' </t>"},
        {"declaration, comments and instructions are skipped",
         "<?xml version=\"1.0\"?>\n<!-- before --><r><?pi x?><!-- in --></r>\n<!-- after -->",
         "<r> </r>"},
        {"a byte order mark and text beyond ASCII",
         "\xEF\xBB\xBF<r v=\"\xC3\xA7\"><\xC4\x9F>\xC3\xBC</\xC4\x9F></r>",
         QString::fromUtf8("<r v=\xC3\xA7> <\xC4\x9F> '\xC3\xBC' </\xC4\x9F> </r>")},
        {"UTF-16 little endian with its mark", utf16(QString::fromUtf8("<r>\xC3\xA7</r>"), true, true),
         QString::fromUtf8("<r> '\xC3\xA7' </r>")},
        {"UTF-16 big endian without one", utf16(QStringLiteral("<r a=\"1\"/>"), false, false),
         "<r a=1> </r>"},
    };
    for (const ReadCase &test : cases)
        EXPECT_EQ(trace(test.xml), test.expected) << test.what;
}

TEST(XmlPullParser, RefusesWhatIsNotWellFormed)
{
    const std::vector<ReadCase> cases = {
        {"tags that cross", "<a><b></a></b>", "mismatch"},
        {"an entity nobody declared", "<a>&nbsp;</a>", "Entity"},
        {"a numeric reference to nothing", "<a v=\"&#0;\"/>", "Entity"},
        {"a document type declaration", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", "DTD"},
        {"an element left open", "<a><b>", "Premature"},
        {"nothing at all", "", "Premature"},
        {"text before the root", "x<a/>", "Start tag"},
        {"a second root", "<a/><b/>", "Extra content"},
        {"an unquoted value", "<a b=c/>", "attribute"},
        {"a value never closed", "<a b=\"c/>", "attribute"},
        {"a closing tag never closed", "<a></a", "Premature"},
    };
    for (const ReadCase &test : cases) {
        const QString result = trace(test.xml);
        EXPECT_TRUE(result.startsWith("error: ") && result.contains(test.expected))
            << test.what << ": " << result.toStdString();
    }
}

TEST(XmlPullParser, SkipsAnElementThatRepeatsOneReadBefore)
{
    XmlPullParser parser("<r><p><b/></p><p><b/></p><p><i/></p></r>");
    ASSERT_EQ(parser.next(), XmlPullParser::Token::StartElement); // r
    ASSERT_EQ(parser.next(), XmlPullParser::Token::StartElement); // first p
    const qsizetype start = parser.tagStart();
    while (parser.next() != XmlPullParser::Token::EndElement || parser.name() != u"p") {
    }
    const QByteArray first = parser.sourceFrom(start).toByteArray();
    EXPECT_EQ(first, "<p><b/></p>");

    ASSERT_EQ(parser.next(), XmlPullParser::Token::StartElement); // second p, the same bytes
    ASSERT_TRUE(parser.skipRepeat(first));
    EXPECT_EQ(parser.token(), XmlPullParser::Token::EndElement);
    EXPECT_EQ(parser.name(), u"p");

    ASSERT_EQ(parser.next(), XmlPullParser::Token::StartElement); // third p differs
    EXPECT_FALSE(parser.skipRepeat(first));
    ASSERT_EQ(parser.next(), XmlPullParser::Token::StartElement);
    EXPECT_EQ(parser.name(), u"i");
    EXPECT_EQ(parser.next(), XmlPullParser::Token::EndElement);
    EXPECT_EQ(parser.next(), XmlPullParser::Token::EndElement);
    EXPECT_EQ(parser.next(), XmlPullParser::Token::EndElement); // r
    EXPECT_EQ(parser.next(), XmlPullParser::Token::EndDocument);
}

TEST(XmlPullParser, NamespaceStateChangesWithTheDeclarationsInForce)
{
    XmlPullParser parser("<r xmlns:a=\"urn:1\"><x xmlns:a=\"urn:2\"/><y/></r>");
    parser.next();
    const quint64 outer = parser.namespaceState();
    parser.next();
    const quint64 inner = parser.namespaceState();
    EXPECT_NE(inner, outer);
    parser.next(); // </x> takes its declaration away
    EXPECT_NE(parser.namespaceState(), inner);
    const quint64 after = parser.namespaceState();
    parser.next(); // <y> declares nothing
    EXPECT_EQ(parser.namespaceState(), after);
}

} // namespace
} // namespace bw::docx
