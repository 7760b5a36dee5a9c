#include "core/richtext/docx_xml.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace bw::docx {

Ns namespaceOf(QStringView uri)
{
    // Transitional URIs end in ".../2006/main", strict ones in "ooxml/.../main".
    if (uri.endsWith(u"wordprocessingml/2006/main") || uri.endsWith(u"ooxml/wordprocessingml/main"))
        return Ns::W;
    if (uri.endsWith(u"officeDocument/2006/relationships") ||
        uri.endsWith(u"ooxml/officeDocument/relationships"))
        return Ns::R;
    if (uri.endsWith(u"drawingml/2006/wordprocessingDrawing") ||
        uri.endsWith(u"ooxml/drawingml/wordprocessingDrawing"))
        return Ns::WP;
    if (uri.endsWith(u"drawingml/2006/main") || uri.endsWith(u"ooxml/drawingml/main"))
        return Ns::A;
    if (uri == u"urn:schemas-microsoft-com:vml")
        return Ns::V;
    if (uri == u"http://schemas.openxmlformats.org/markup-compatibility/2006")
        return Ns::MC;
    if (uri == u"http://schemas.microsoft.com/office/word/2010/wordprocessingShape")
        return Ns::Wps;
    if (uri.startsWith(u"http://schemas.openxmlformats.org/package/2006/"))
        return Ns::Package;
    return Ns::Other;
}

bool XmlReader::next()
{
    while (!m_refused) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::EndElement:
            return true;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            m_refused = true;
            return false;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            return false;
        default:
            break;
        }
    }
    return false;
}

bool XmlReader::is(Ns ns, QStringView name) const
{
    return m_xml.name() == name && namespaceOf(m_xml.namespaceUri()) == ns;
}

std::optional<QStringView> XmlReader::attribute(QStringView name, Ns ns) const
{
    for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
        if (attribute.name() != name)
            continue;
        if (ns != Ns::Other && namespaceOf(attribute.namespaceUri()) != ns)
            continue;
        return attribute.value();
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
    int depth = 1;
    while (!m_refused && depth > 0) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (depth == 1)
                text += m_xml.text();
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            m_refused = true;
            break;
        case QXmlStreamReader::Invalid:
        case QXmlStreamReader::EndDocument:
            return text;
        default:
            break;
        }
    }
    return text;
}

QString XmlReader::errorString() const
{
    if (m_refused)
        return QCoreApplication::translate("DocxReader",
                                           "The document declares a DTD or entities, which "
                                           "no DOCX part needs; it is refused.");
    return m_xml.errorString();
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
    static constexpr Unit kUnits[] = {{u"mm", 1440.0 / 25.4}, {u"cm", 1440.0 / 2.54},
                                      {u"in", 1440.0},        {u"pt", 20.0},
                                      {u"pc", 240.0},         {u"pi", 240.0}};
    value = value.trimmed();
    double factor = 1.0;
    for (const Unit &unit : kUnits) {
        if (value.endsWith(QStringView(unit.suffix))) {
            value.chop(2);
            factor = unit.twips;
            break;
        }
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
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
    return int(std::clamp<qlonglong>(number, -1000000000LL, 1000000000LL));
}

} // namespace bw::docx
