/*
 * Steps the pull parser from one element boundary to the next. next() drops text tokens, while
 * readText and skipElement count depth from the current start element so that they stop at its
 * matching end; both expect the reader to stand on a start element. The free functions turn
 * attribute strings into values: on/off flags, measures in twips with an optional two-letter unit,
 * and clamped integers.
 */
#include "core/richtext/docx_xml.h"

#include <algorithm>
#include <cmath>

namespace bw::docx {

bool XmlReader::next()
{
    // Text between elements is dropped here, and the loop goes on until it reaches an element
    // boundary or the end.
    for (;;) {
        switch (m_xml.next()) {
        case XmlPullParser::Token::StartElement:
        case XmlPullParser::Token::EndElement:
            return true;
        case XmlPullParser::Token::Text:
            break;
        case XmlPullParser::Token::EndDocument:
        case XmlPullParser::Token::Invalid:
            return false;
        }
    }
}

std::optional<QStringView> XmlReader::attribute(QStringView name, Ns ns) const
{
    for (const XmlPullParser::Attribute &attribute : m_xml.attributes()) {
        if (attribute.name == name && (ns == Ns::Other || attribute.ns == ns))
            return attribute.value;
    }
    return std::nullopt;
}

QString XmlReader::attributeString(QStringView name, Ns ns) const
{
    return attribute(name, ns).value_or(QStringView()).toString();
}

QString XmlReader::readText()
{
    QString text;
    // Depth starts at 1 for the element the reader stands on, and its matching end tag brings it
    // to 0.
    int depth = 1;
    while (depth > 0) {
        switch (m_xml.next()) {
        case XmlPullParser::Token::StartElement:
            ++depth;
            break;
        case XmlPullParser::Token::EndElement:
            --depth;
            break;
        case XmlPullParser::Token::Text:
            // Only text directly inside the element counts: for <a>x<b>y</b>z</a> the result is
            // "xz".
            if (depth == 1)
                text += m_xml.text();
            break;
        case XmlPullParser::Token::EndDocument:
        case XmlPullParser::Token::Invalid:
            // On a broken or truncated document the text gathered so far is returned, and hasError
            // reports the failure.
            return text;
        }
    }
    return text;
}

void XmlReader::skipElement()
{
    int depth = 1;
    while (depth > 0) {
        switch (m_xml.next()) {
        case XmlPullParser::Token::StartElement:
            ++depth;
            break;
        case XmlPullParser::Token::EndElement:
            --depth;
            break;
        case XmlPullParser::Token::Text:
            break;
        case XmlPullParser::Token::EndDocument:
        case XmlPullParser::Token::Invalid:
            return;
        }
    }
}

bool onOff(const XmlReader &xml)
{
    const std::optional<QStringView> value = xml.attribute(u"val");
    if (!value)
        return true;
    return *value == u"1" || *value == u"true" || *value == u"on";
}

bool onOffAttribute(const XmlReader &xml, QStringView name)
{
    // An absent attribute becomes an empty view, which matches none of the on values.
    const QStringView value = xml.attribute(name).value_or(QStringView());
    return value == u"1" || value == u"true" || value == u"on";
}

std::optional<double> twips(QStringView value)
{
    struct Unit
    {
        const char16_t *suffix;
        double twips;
    };
    // Each factor converts one unit to twips, at 20 per point and 1440 per inch.
    static constexpr Unit kUnits[] = {{u"mm", 1440.0 / 25.4}, {u"cm", 1440.0 / 2.54},
                                      {u"in", 1440.0},        {u"pt", 20.0},
                                      {u"pc", 240.0},         {u"pi", 240.0}};
    value = value.trimmed();
    double factor = 1.0;
    for (const Unit &unit : kUnits) {
        if (value.endsWith(QStringView(unit.suffix))) {
            // Every suffix is two characters long, so "2.5cm" becomes "2.5", which is multiplied
            // by 1440/2.54 to give about 1417.3 twips.
            value.chop(2);
            factor = unit.twips;
            break;
        }
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Infinite and NaN numbers are refused, so the clamp below always gets a finite value.
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return std::clamp(number * factor, -1.0e7, 1.0e7);
}

std::optional<int> integer(QStringView value)
{
    bool ok = false;
    const qlonglong number = value.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // The clamp keeps the int conversion from overflowing: "99999999999" gives 1000000000.
    return int(std::clamp<qlonglong>(number, -1000000000LL, 1000000000LL));
}

} // namespace bw::docx
