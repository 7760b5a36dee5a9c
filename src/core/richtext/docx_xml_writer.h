#pragma once

#include <QByteArray>
#include <QList>
#include <QStringView>

namespace bw::docx {

// Writes XML as UTF-8 straight into a byte array, with the calls of QXmlStreamWriter
// that the package's parts need. A document body holds hundreds of thousands of
// elements; QXmlStreamWriter pushes every one of them through a device and an encoder,
// which made writing a large body take half as long again as Qt's own HTML export of
// it, where this writer takes about as long. Names are ASCII and
// written as given; text and attribute values are escaped. Nothing is checked: the
// callers write the elements of a known vocabulary.
class XmlWriter
{
public:
    explicit XmlWriter(QByteArray *out) : m_out(*out) {}

    // The declaration, with UTF-8 and standalone="yes" as Word writes it.
    void writeStartDocument();
    void writeStartElement(QStringView name);
    void writeEmptyElement(QStringView name);
    // Belongs to the element started last; call before its content.
    void writeAttribute(QStringView name, QStringView value);
    void writeCharacters(QStringView text);
    void writeTextElement(QStringView name, QStringView text);
    void writeEndElement();
    // Closes every element still open.
    void writeEndDocument();
    // Well-formed XML written before, such as a cached property list.
    void writeRaw(const QByteArray &xml);

private:
    void closeStartTag();
    void appendName(QStringView name);
    void appendEscaped(QStringView text, bool inAttribute);

    struct OpenElement
    {
        qsizetype nameStart; // in m_out
        qsizetype nameSize;
    };

    QByteArray &m_out;
    QList<OpenElement> m_open;
    bool m_startTagOpen = false;
    bool m_emptyElement = false;
};

} // namespace bw::docx
