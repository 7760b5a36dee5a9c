#include "core/richtext/docx_xml_writer.h"

#include <cstring>

namespace bw::docx {

void XmlWriter::writeStartDocument()
{
    m_out.append("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
}

void XmlWriter::writeStartElement(QStringView name)
{
    closeStartTag();
    m_out.append('<');
    // The name is kept as where it stands in the output, which the end tag copies.
    m_open.append(OpenElement{m_out.size(), name.size()});
    appendName(name);
    m_startTagOpen = true;
    m_emptyElement = false;
}

void XmlWriter::writeEmptyElement(QStringView name)
{
    closeStartTag();
    m_out.append('<');
    appendName(name);
    m_startTagOpen = true;
    m_emptyElement = true;
}

void XmlWriter::writeAttribute(QStringView name, QStringView value)
{
    m_out.append(' ');
    appendName(name);
    m_out.append("=\"");
    appendEscaped(value, true);
    m_out.append('"');
}

void XmlWriter::writeCharacters(QStringView text)
{
    closeStartTag();
    appendEscaped(text, false);
}

void XmlWriter::writeTextElement(QStringView name, QStringView text)
{
    writeStartElement(name);
    writeCharacters(text);
    writeEndElement();
}

void XmlWriter::writeEndElement()
{
    if (m_open.isEmpty())
        return;
    const OpenElement element = m_open.takeLast();
    if (m_startTagOpen && !m_emptyElement) {
        m_out.append("/>");
        m_startTagOpen = false;
        return;
    }
    closeStartTag();
    // "</name>" written in one step; the name is copied from the start tag, which
    // stays where it is when the array grows.
    const qsizetype at = m_out.size();
    m_out.resize(at + element.nameSize + 3);
    char *out = m_out.data() + at;
    *out++ = '<';
    *out++ = '/';
    std::memcpy(out, m_out.constData() + element.nameStart, size_t(element.nameSize));
    out[element.nameSize] = '>';
}

void XmlWriter::writeEndDocument()
{
    closeStartTag();
    while (!m_open.isEmpty())
        writeEndElement();
}

void XmlWriter::writeRaw(const QByteArray &xml)
{
    closeStartTag();
    m_out.append(xml);
}

void XmlWriter::closeStartTag()
{
    if (!m_startTagOpen)
        return;
    m_out.append(m_emptyElement ? "/>" : ">");
    m_startTagOpen = false;
    m_emptyElement = false;
}

void XmlWriter::appendName(QStringView name)
{
    const qsizetype at = m_out.size();
    m_out.resize(at + name.size());
    char *out = m_out.data() + at;
    for (const QChar ch : name)
        *out++ = char(ch.unicode());
}

void XmlWriter::appendEscaped(QStringView text, bool inAttribute)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        const char *entity = nullptr;
        switch (ch) {
        case u'&':
            entity = "&amp;";
            break;
        case u'<':
            entity = "&lt;";
            break;
        case u'>':
            entity = "&gt;";
            break;
        case u'"':
            entity = inAttribute ? "&quot;" : nullptr;
            break;
        // Line ends and tabs in an attribute would come back as spaces.
        case u'\n':
            entity = inAttribute ? "&#10;" : nullptr;
            break;
        case u'\r':
            entity = "&#13;";
            break;
        case u'\t':
            entity = inAttribute ? "&#9;" : nullptr;
            break;
        default:
            break;
        }
        if (!entity)
            continue;
        appendUtf8(text.sliced(start, i - start));
        m_out.append(entity);
        start = i + 1;
    }
    appendUtf8(text.sliced(start));
}

void XmlWriter::appendUtf8(QStringView text)
{
    if (text.isEmpty())
        return;
    const qsizetype old = m_out.size();
    m_out.resize(old + m_encoder.requiredSpace(text.size()));
    char *end = m_encoder.appendToBuffer(m_out.data() + old, text);
    m_out.resize(end - m_out.constData());
}

} // namespace bw::docx
