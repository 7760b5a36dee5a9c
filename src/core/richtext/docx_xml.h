#pragma once

// XML access shared by the DOCX parts. Strict and transitional documents use different
// namespace URIs for the same elements, so elements are matched by a namespace kind
// and a local name, and attributes by their local name.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

#include <optional>

namespace bw::docx {

enum class Ns
{
    Other,
    W,   // wordprocessingml main
    R,   // officeDocument relationships (r:id, r:embed)
    WP,  // wordprocessingDrawing (inline, anchor, extent)
    A,   // drawingml main (blip)
    V,   // VML
    MC,  // markup compatibility
    Wps, // Word 2010 shapes (text boxes)
    Package, // package relationships and content types
};

Ns namespaceOf(QStringView uri);

// A reader that refuses documents with a DTD: entity declarations are how XML bombs
// work, and no DOCX part needs one. QXmlStreamReader expands internal entities only
// when they are referenced, which is after the DTD token we stop at.
class XmlReader
{
public:
    explicit XmlReader(const QByteArray &xml) : m_xml(xml) {}

    // Next start or end element (text is read with readText); false at the end of the
    // document or on an error.
    bool next();
    bool isStart() const { return m_xml.isStartElement(); }
    bool isEnd() const { return m_xml.isEndElement(); }
    bool is(Ns ns, QStringView name) const;
    Ns ns() const { return namespaceOf(m_xml.namespaceUri()); }
    QStringView name() const { return m_xml.name(); }
    // An attribute by its local name, in any namespace (or `ns` when given).
    std::optional<QStringView> attribute(QStringView name, Ns ns = Ns::Other) const;
    QString attributeString(QStringView name, Ns ns = Ns::Other) const;
    // The element's text (the reader moves to its end).
    QString readText();
    void skipElement() { m_xml.skipCurrentElement(); }

    bool hasError() const { return m_refused || m_xml.hasError(); }
    QString errorString() const;

private:
    QXmlStreamReader m_xml;
    bool m_refused = false;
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
