#pragma once

// XML access shared by the DOCX parts: elements are matched by a namespace kind and a
// local name, and attributes by their local name.

#include "core/richtext/docx_namespaces.h"
#include "core/richtext/xml_pull_parser.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

namespace bw::docx {

// Element-by-element reading over the pull parser, which refuses documents with a DTD.
// Names and attribute values are views that last until the reader moves on (next,
// readText, skipElement): take what is needed from them first.
class XmlReader
{
public:
    explicit XmlReader(const QByteArray &xml) : m_xml(xml) {}

    // Next start or end element (text is read with readText); false at the end of the
    // document or on an error.
    bool next();
    bool isStart() const { return m_xml.token() == XmlPullParser::Token::StartElement; }
    bool isEnd() const { return m_xml.token() == XmlPullParser::Token::EndElement; }
    bool is(Ns ns, QStringView name) const { return m_xml.ns() == ns && m_xml.name() == name; }
    Ns ns() const { return m_xml.ns(); }
    QStringView name() const { return m_xml.name(); }
    // An attribute by its local name, in any namespace (or `ns` when given).
    std::optional<QStringView> attribute(QStringView name, Ns ns = Ns::Other) const;
    QString attributeString(QStringView name, Ns ns = Ns::Other) const;
    // The element's text (the reader moves to its end).
    QString readText();
    void skipElement();

    // For reading an element that repeats byte for byte only once (see XmlPullParser).
    qsizetype elementStart() const { return m_xml.tagStart(); }
    QByteArrayView sourceFrom(qsizetype offset) const { return m_xml.sourceFrom(offset); }
    bool skipRepeat(QByteArrayView element) { return m_xml.skipRepeat(element); }
    quint64 namespaceState() const { return m_xml.namespaceState(); }

    bool hasError() const { return m_xml.hasError(); }
    QString errorString() const { return m_xml.errorString(); }

private:
    XmlPullParser m_xml;
};

// OOXML on/off values: absent val, "1", "true", "on" are on.
bool onOff(const XmlReader &xml);
// An on/off attribute (w:default="1"); false when absent.
bool onOffAttribute(const XmlReader &xml, QStringView name);
// A measure in twentieths of a point: a plain number, or a number with a unit
// (strict documents may write "2.5cm", "1in", "12pt"). nullopt when unreadable.
std::optional<double> twips(QStringView value);
std::optional<int> integer(QStringView value);

} // namespace bw::docx
